#pragma once
// The list print of a grid (the document frame's pending and query lists, the query frame's
// views): the grid's shown columns under their captions, one framed row per record, the print
// date and time, line numbers, the row "合计" with the sums the grid's footer shows under
// their columns, and "记录数："; and the preview of a layout under report/ over a query.
// Variables are set as plain text.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;
namespace qdb {
class Query;
}
namespace qui {
class DataGrid;
}
namespace qreport {
struct ReportTemplate;
}

namespace coreui {

// A total printed as a line of its own under a list, in place of the row "合计": the
// caption, the grid's sum of the column, the unit ("应付金额合计：" … "元"). The total of a
// column the grid withholds is left out.
struct ListTotalLine {
  QString column;
  QString caption;
  QString unit;
};

// What a list print shows of its grid: these columns in this order (empty: the grid's shown
// columns; a withheld or unknown one is left out), the total lines, and "查询日期：" with the
// period (the variables date1 and date2) under the title.
struct ListPrintShape {
  QStringList columns{};
  QList<ListTotalLine> totalLines{};
  bool period = false;
  // A printed caption other than the grid's, by column; the captions of the date lines.
  QMap<QString, QString> captions{};
  QString periodCaption = QStringLiteral("查询日期：");
  QString printTimeCaption = QStringLiteral("打印时间：");
};

// The layout of the grid's list under the title.
qreport::ReportTemplate gridListTemplate(const qui::DataGrid& grid, const QString& title,
                                         const ListPrintShape& shape = {});
// Previews the grid's list; the variables (period dates …) are set as given, and a period in
// date1 and date2 is printed under the title. Nothing when the grid has no rows.
void previewGridList(const qui::DataGrid& grid, const QString& title, const QVariantMap& variables = {},
                     ListPrintShape shape = {});
// Previews a layout under report/ with each of its datasets over the rows (a layout naming
// none reads them as "frxDBDataset1") and the variables set; a layout that cannot be read is
// a warning naming the file.
void previewTemplate(const QString& file, qdb::Query* rows, const QVariantMap& variables, QWidget* parent);

}  // namespace coreui
