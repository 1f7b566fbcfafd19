/*
 * Builds a one-page template with three bands in memory, ready to be edited, and reads nothing
 * from disk.
 */
#include "platform/report/designer/blanktemplate.h"

#include <cmath>

namespace qreport {

ReportTemplate blankTemplate(const QString& datasetName, const QString& title) {
  ReportTemplate t;
  t.datasets.append(datasetName);
  ReportPage page;  // A4 portrait, 10 mm margins
  // Memos span the space between the margins: 210 - 10 - 10 = 190 mm, turned into layout units and
  // rounded down so that they do not pass the right margin.
  const double width = std::floor((page.sheetWidth() - page.leftMargin - page.rightMargin) * kUnitsPerMm);

  auto memo = [&](const QString& name, double height, const QString& text) {
    ReportObject o;
    o.kind = ObjectKind::Memo;
    o.name = name;
    o.width = width;
    o.height = height;
    o.text = text;
    o.hAlign = HAlign::Center;
    o.vAlign = VAlign::Center;
    return o;
  };

  Band head;
  head.kind = BandKind::ReportTitle;
  head.name = QStringLiteral("ReportTitle1");
  head.top = 0;
  head.height = 40;
  ReportObject heading = memo(QStringLiteral("Memo1"), 36, title);
  heading.fontSize = 16;
  heading.bold = true;
  head.objects.append(heading);

  Band rows;
  rows.kind = BandKind::MasterData;
  rows.name = QStringLiteral("MasterData1");
  // The tops leave 20 units between bands: the title ends at 40, the rows run from 60 to 82, and
  // the footer starts at 102.
  rows.top = 60;
  rows.height = 22;
  rows.dataset = datasetName;

  Band foot;
  foot.kind = BandKind::PageFooter;
  foot.name = QStringLiteral("PageFooter1");
  foot.top = 102;
  foot.height = 22;
  foot.objects.append(memo(QStringLiteral("Memo2"), 22, QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页")));

  page.bands = {head, rows, foot};
  t.pages.append(page);
  return t;
}

}  // namespace qreport
