/*
 * Turns a grid into a printable list and opens its preview. gridListTemplate builds the template
 * in memory from the grid's columns, widths, captions and footer sums; previewGridList then sets
 * the variables, binds the grid's query and shows the result. previewTemplate follows the same
 * path with a template loaded from a file. The two previews show a ReportError as a warning, while
 * other exceptions pass through to the caller.
 */
#include "coreui/listprint.h"

#include <QFontMetricsF>
#include <QHeaderView>

#include "platform/db/query.h"
#include "platform/os/programdir.h"
#include "platform/report/objectdrawing.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace coreui {

namespace {

// The data cells, the template's dataset list and bindDataset must agree on this name, or the
// cells would find no rows.
const QString kDataset = u"frxDBDataset1"_s;
constexpr double kRowHeight = 22;
constexpr double kNumberWidth = 40;
// The memo's padding on both sides plus 4 units to spare.
constexpr double kCellMargins = 2 * qreport::kMemoPadX + 4;
// The least share of their screen width the other columns keep beside the fitted ones.
constexpr double kNarrowestShare = 0.5;

qreport::Band band(qreport::BandKind kind, const QString& name, double height) {
  qreport::Band b;
  b.kind = kind;
  b.name = name;
  b.height = height;
  return b;
}

// A one-line cell in 9 point type, centred vertically. It sets no top, so callers that stack
// several memos in one band set that themselves.
qreport::ReportObject memo(const QString& text, double left, double width, double height, bool framed,
                           bool bold = false) {
  qreport::ReportObject o;
  o.text = text;
  o.left = left;
  o.width = width;
  o.height = height;
  o.frame = framed ? qreport::FrameAll : 0;
  o.bold = bold;
  o.fontSize = 9;
  o.wordWrap = false;
  o.vAlign = qreport::VAlign::Center;
  return o;
}

// The print width of a column that fits its contents: its bold caption and its widest value
// in the list font, with the cell's margins.
double contentWidth(const qui::DataGrid& grid, int gridColumn, const QString& column) {
  // Measures with the fonts the memos will use, on the report's measuring device, so the result
  // can serve directly as a memo width.
  auto* device = const_cast<QImage*>(&qreport::measureDevice());
  const QFontMetricsF caption(qreport::memoFont(memo({}, 0, 0, 0, true, true), qreport::kUnitsPerInch), device);
  const QFontMetricsF cells(qreport::memoFont(memo({}, 0, 0, 0, true), qreport::kUnitsPerInch), device);
  double widest = caption.horizontalAdvance(grid.model()->headerData(gridColumn, Qt::Horizontal).toString());
  const qdb::Query* q = grid.query();
  const int c = q->columnIndex(column);
  // Reads the column's value in each row of the query, so the time grows with the list. The grid
  // must have a query here.
  for (int row = 0; row < q->recordCount(); ++row)
    widest = std::max(widest, cells.horizontalAdvance(q->value(row, c).toString()));
  return widest + kCellMargins;
}

}  // namespace

qreport::ReportTemplate gridListTemplate(const qui::DataGrid& grid, const QString& title, const ListPrintShape& shape) {
  const QList<ListTotalLine>& totalLines = shape.totalLines;
  QList<int> printed;
  // With no columns named, the visible ones are printed. A given list sets its own order and is
  // not checked for hidden columns, but names the grid does not know and columns it withholds are
  // left out.
  if (shape.columns.isEmpty()) {
    // In the order the grid shows them.
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
      if (const int c = header->logicalIndex(visual); !grid.isColumnHidden(c)) printed << c;
  } else {
    for (const QString& name : shape.columns) {
      const int c = grid.columnOf(name);
      if (c >= 0 && !grid.isColumnWithheld(name)) printed << c;
    }
  }
  QStringList columns;
  QList<double> widths;
  QList<bool> fitted;
  double fittedWidth = 0;
  double scaledWidth = 0;
  for (const int c : printed) {
    columns << grid.columnName(c);
    fitted << grid.columnFitsContents(columns.last());
    // Columns not fitted to their contents start from their screen width, with 40 as the least, so
    // a very narrow one still gets a share.
    widths << (fitted.last() ? contentWidth(grid, c, columns.last()) : std::max(40, grid.columnWidth(c)));
    (fitted.last() ? fittedWidth : scaledWidth) += widths.last();
  }
  qreport::ReportPage page;
  // Eight or more columns turn the sheet to landscape; the row number column is not counted.
  page.landscape = columns.size() > 7;
  const double printable = (page.sheetWidth() - page.leftMargin - page.rightMargin) * qreport::kUnitsPerMm;
  // Columns that fit their contents keep their width; the others share what is left. Only
  // when even that does not hold them is every column narrowed alike.
  const double room = printable - kNumberWidth;
  double fittedScale = 1;
  // With room 700, fitted columns of 200 and others of 800, the scale is 500 / 800 = 0.625, and a
  // column 100 wide prints at 62.5. The scale can exceed 1, which widens the other columns to fill
  // the page.
  double scale = scaledWidth > 0 ? (room - fittedWidth) / scaledWidth : 1;
  // With room 700, fitted columns of 400 and others of 800, the least need is 400 + 400 = 800,
  // which is too much, so both scales become 700 / 1200, about 0.58. With no columns at all the
  // scale stays 1 instead of dividing by zero.
  if (fittedWidth + scaledWidth * kNarrowestShare > room || scale <= 0) {
    fittedScale = scale = (fittedWidth + scaledWidth) > 0 ? room / (fittedWidth + scaledWidth) : 1;
  }
  for (int i = 0; i < widths.size(); ++i) widths[i] *= fitted[i] ? fittedScale : scale;

  qreport::Band titleBand = band(qreport::BandKind::ReportTitle, u"ReportTitle1"_s, 60);
  qreport::ReportObject heading = memo(title, 0, printable, 30, false, true);
  heading.fontSize = 14;
  heading.hAlign = qreport::HAlign::Center;
  titleBand.objects << heading;
  // The bracketed names are filled in by the report when it runs. This line sits at 34, below the
  // heading's 30, and ends at 58, inside the band's 60.
  titleBand.objects << memo(shape.printTimeCaption + u"[Date] [Time]"_s, 0, printable, 24, false);
  titleBand.objects.last().top = 34;
  // Shares its line with the print time: that one stands at the left, this one at the right.
  if (shape.period) {
    titleBand.objects << memo(shape.periodCaption + u"[date1] 至 [date2]"_s, 0, printable, 24, false);
    titleBand.objects.last().top = 34;
    titleBand.objects.last().hAlign = qreport::HAlign::Right;
  }

  qreport::Band header = band(qreport::BandKind::Header, u"Header1"_s, kRowHeight);
  qreport::Band data = band(qreport::BandKind::MasterData, u"MasterData1"_s, kRowHeight);
  data.dataset = kDataset;
  header.objects << memo(u"序号"_s, 0, kNumberWidth, kRowHeight, true, true);
  data.objects << memo(u"[Line#]"_s, 0, kNumberWidth, kRowHeight, true);
  // The row "合计" carries the footer's sums, as the grid shows them, under their columns.
  QList<qreport::ReportObject> totals{memo(u"合计"_s, 0, kNumberWidth, kRowHeight, true, true)};
  // Turns true once a printed column has a sum text; otherwise the totals row is dropped.
  bool summed = false;
  double left = kNumberWidth;
  for (int i = 0; i < columns.size(); ++i) {
    const int gridColumn = grid.columnOf(columns[i]);
    // A caption given in the shape takes precedence over the grid's own heading.
    const QString caption = shape.captions.value(columns[i],
                                                 grid.model()->headerData(gridColumn, Qt::Horizontal).toString());
    const double width = widths[i];
    header.objects << memo(caption, left, width, kRowHeight, true, true);
    // For a column qty this gives [frxDBDataset1."qty"]. The heading, value and sum use the same
    // left and width, so they line up.
    data.objects << memo(u"[%1.\"%2\"]"_s.arg(kDataset, columns[i]), left, width, kRowHeight, true);
    const QString sum = grid.sumText(columns[i]);
    summed = summed || !sum.isEmpty();
    totals << memo(sum, left, width, kRowHeight, true, true);
    left += width;
  }
  qreport::Band summary = band(qreport::BandKind::ReportSummary, u"ReportSummary1"_s, kRowHeight);
  double top = 0;
  // Total lines given by the caller replace the row of sums, even when the grid has sums to show.
  if (!totalLines.isEmpty()) {
    for (const ListTotalLine& line : totalLines) {
      // What the grid withholds from the operator is not printed as a total either.
      if (grid.isColumnWithheld(line.column)) continue;
      summary.objects << memo(line.caption + grid.sumText(line.column) + line.unit, 0, printable, kRowHeight, false,
                              true);
      summary.objects.last().top = top;
      top += kRowHeight;
    }
  } else if (summed) {
    summary.objects << totals;
    top = kRowHeight;
  }
  // The count refers to the data band by name, so it must match the name given to that band above.
  summary.objects << memo(u"记录数：[COUNT(MasterData1)]"_s, 0, printable, kRowHeight, false);
  summary.objects.last().top = top;
  // The count line comes last: after two total lines it stands at 44 and the band is 66 high.
  summary.height = top + kRowHeight;
  page.bands = {titleBand, header, data, summary};

  qreport::ReportTemplate templ;
  templ.datasets << kDataset;
  templ.pages << page;
  return templ;
}

void previewGridList(const qui::DataGrid& grid, const QString& title, const QVariantMap& variables,
                     ListPrintShape shape) {
  // An empty list opens no preview and shows no message.
  if (!grid.query() || grid.query()->recordCount() == 0) return;
  // The period also appears without being asked for when both dates are among the variables; one
  // date alone is not enough.
  shape.period = shape.period || (variables.contains(u"date1"_s) && variables.contains(u"date2"_s));
  try {
    qreport::Report report;
    report.setTemplate(gridListTemplate(grid, title, shape));
    for (auto it = variables.begin(); it != variables.end(); ++it) report.setVariable(it.key(), it.value().toString());
    report.bindDataset(kDataset, grid.query());
    report.preview(grid.window());
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}

void previewTemplate(const QString& file, qdb::Query* rows, const QVariantMap& variables, QWidget* parent) {
  try {
    qreport::Report report;
    report.load(qos::reportFile(file));
    QStringList datasets = report.templ().datasets;
    // A template that names no dataset is given the usual name, so the rows are bound in that case
    // too.
    if (datasets.isEmpty()) datasets << u"frxDBDataset1"_s;
    // Where a template names several datasets, they are all bound to the same rows.
    for (const QString& name : datasets) report.bindDataset(name, rows);
    for (auto it = variables.begin(); it != variables.end(); ++it) report.setVariable(it.key(), it.value().toString());
    report.preview(parent);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}

}  // namespace coreui
