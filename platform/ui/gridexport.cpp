#include "platform/ui/gridexport.h"

#include <QFileInfo>
#include <QHeaderView>

#include "platform/db/query.h"
#include "platform/excel/workbookwriter.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/prompt.h"

namespace qui {

using namespace Qt::StringLiterals;

void exportGridToWorkbook(const DataGrid& grid, const QString& path, const QString& sheetName) {
  QList<qexcel::SheetColumn> columns;
  QList<int> shown;  // model columns in the order the grid shows them
  const QHeaderView* header = grid.horizontalHeader();
  QAbstractItemModel* model = grid.model();
  const int columnCount = model ? model->columnCount() : 0;
  for (int visual = 0; visual < columnCount; ++visual) {
    const int column = header->logicalIndex(visual);
    if (grid.isColumnHidden(column)) continue;
    shown << column;
    const std::optional<int> decimals = grid.columnDecimals(grid.columnName(column));
    columns << qexcel::SheetColumn{model->headerData(column, Qt::Horizontal).toString(),
                                   decimals ? qexcel::excelNumberFormat(*decimals, true) : QString(), 0};
  }

  QList<QVariantList> rows;
  const int rowCount = model ? model->rowCount() : 0;
  rows.reserve(rowCount);
  for (int r = 0; r < rowCount; ++r) {
    QVariantList row;
    for (int column : shown) {
      const QModelIndex index = model->index(r, column);
      const QVariant raw = model->data(index, Qt::EditRole);
      // Numbers stay numbers; everything else is written as the grid shows it.
      const bool number = raw.typeId() == QMetaType::Double || raw.typeId() == QMetaType::LongLong ||
                          raw.typeId() == QMetaType::Int;
      row << (number ? raw : model->data(index, Qt::DisplayRole));
    }
    rows << row;
  }

  qexcel::WorkbookWriter writer(path);
  writer.addSheet(sheetName.isEmpty() ? u"Sheet1"_s : sheetName, columns, rows);
  writer.close();
}

QString exportGridWithDialog(const DataGrid& grid, const QString& proposedName) {
  QString path = chooseSaveFile(u"导出"_s, proposedName, u"Excel 文件 (*.xlsx)"_s);
  if (path.isEmpty()) return {};
  if (QFileInfo(path).suffix().isEmpty()) path += u".xlsx"_s;
  try {
    exportGridToWorkbook(grid, path);
  } catch (const qexcel::ExcelError& e) {
    warning(u"导出失败！\r\n\r\n"_s + e.message());
    return {};
  }
  return path;
}

}  // namespace qui
