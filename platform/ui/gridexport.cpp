/*
 * Writes a DataGrid to a workbook in the order the grid shows, leaving out hidden columns.
 * exportGridToWorkbook collects captions and cells, writes them and returns one note for each cell
 * the writer reports as adjusted. exportGridWithDialog wraps it with the choice of path, a warning
 * on ExcelError and a message listing the notes.
 */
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

namespace {

QString adjustedCellText(const qexcel::AdjustedCell& cell, const QString& caption) {
  const QString where = u"第%1行“%2”的文字"_s.arg(cell.row + 1).arg(caption);
  if (cell.why == qexcel::AdjustedCell::Why::Nul) return where + u"含有空字符，已去掉"_s;
  return where + u"超过%1个字符，只导出了前%1个字符"_s.arg(qexcel::kMaxCellText);
}

}  // namespace

QStringList exportGridToWorkbook(const DataGrid& grid, const QString& path, const QString& sheetName) {
  QList<qexcel::SheetColumn> columns;
  QList<int> shown;  // model columns in the order the grid shows them
  const QHeaderView* header = grid.horizontalHeader();
  QAbstractItemModel* model = grid.model();
  // A grid without a model counts as zero columns and zero rows; addSheet is then still called,
  // with empty lists.
  const int columnCount = model ? model->columnCount() : 0;
  for (int visual = 0; visual < columnCount; ++visual) {
    // Visual positions are turned into model columns, so columns the operator has moved are
    // written in their order on screen.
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
  const QList<qexcel::AdjustedCell> adjusted = writer.addSheet(sheetName.isEmpty() ? u"Sheet1"_s : sheetName, columns,
                                                               rows);
  writer.close();
  QStringList notes;
  // cell.column is looked up among the exported columns, not the model's, which differ once a
  // column is hidden or moved.
  for (const qexcel::AdjustedCell& cell : adjusted) notes << adjustedCellText(cell, columns.value(cell.column).caption);
  return notes;
}

QString exportGridWithDialog(const DataGrid& grid, const QString& proposedName) {
  QString path = chooseSaveFile(u"导出"_s, proposedName, u"Excel 文件 (*.xlsx)"_s);
  // Cancelling and a failed write both return an empty path; only the failure shows a message.
  if (path.isEmpty()) return {};
  if (QFileInfo(path).suffix().isEmpty()) path += u".xlsx"_s;
  QStringList notes;
  try {
    notes = exportGridToWorkbook(grid, path);
  } catch (const qexcel::ExcelError& e) {
    warning(u"导出失败！\r\n\r\n"_s + e.message());
    return {};
  }
  // A long list is told by its first cells and their count.
  constexpr int kShown = 10;
  if (!notes.isEmpty()) {
    // With 12 notes, the first 10 are listed, followed by a line giving the total of 12.
    QStringList shown = notes.mid(0, kShown);
    if (notes.size() > kShown) shown << u"……共%1个单元格"_s.arg(notes.size());
    info(u"导出完成，以下单元格的文字不能原样写入表格文件：\r\n\r\n"_s + shown.join(u"\r\n"_s));
  }
  return path;
}

}  // namespace qui
