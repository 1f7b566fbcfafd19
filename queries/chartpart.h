#pragma once
// The chart of a statistics view (Qt Charts): rebuilt at each search from a name column and
// an amount column of a query, as bars labelled with their values, a pie labelled with name
// and share (or, with its legend naming the slices, with their values), or a line; titled
// "<measure>(<from>至<to>)" unless the view names its own title, the value axis titled with the
// measure and its unit (the measure alone without one), no legend unless asked, each point in
// its own colour (many bars in two colours by turns).
#include <QString>
#include <QStringList>

class QChartView;
class QComboBox;
class QRadioButton;
class QWidget;
namespace qdb {
class Query;
}

namespace queries {

enum class ChartKind { Bars, Pie, Line };

struct ChartData {
  QString measure;   // "采购额"
  QString unit;      // "元"
  QString from, to;  // "yyyy-MM-dd"
  QString nameColumn, valueColumn;
  QString title{};      // empty: "<measure>(<from>至<to>)"
  QString axisTitle{};  // the value axis' title; empty: the measure with its unit, if any
  // A pie's legend names its slices, and each slice is marked with its value instead.
  bool pieLegend = false;
};

// The chart page of a statistics view: above the chart the measure box (captioned "显示内容："
// unless another caption is given) when measures are given, and the choice "柱状显示" /
// "饼状显示" when its two names are given (bars chosen); each under its name.
struct ChartPage {
  QWidget* page;
  QChartView* view;
  QComboBox* measure = nullptr;
  QRadioButton* bars = nullptr;
  QRadioButton* pie = nullptr;
};
ChartPage chartPage(const QString& viewName, const QString& measureName = {}, const QStringList& measures = {},
                    const QString& barsName = {}, const QString& pieName = {},
                    const QString& measureCaption = QStringLiteral("显示内容："));

void showChart(QChartView* view, ChartKind kind, const qdb::Query& rows, const ChartData& data);
// Whether the chart holds a point to print or save.
bool chartHasPoints(const QChartView* view);
// Prints the chart, scaled to the page, on the printer the print dialog sets up.
void printChart(QChartView* view);
// Saves the chart as a PNG picture under the name the save chooser gives; one that cannot
// be written is told to the operator.
void saveChartPicture(QChartView* view, const QString& proposedName);

}  // namespace queries
