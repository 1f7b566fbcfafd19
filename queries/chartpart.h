#pragma once
// The chart of a statistics view (Qt Charts): rebuilt at each search from a name column and
// an amount column of a query, as bars labelled with their values, a pie labelled with name
// and share, or a line; titled "<measure>(<from>至<to>)", the value axis titled with the
// measure and its unit, no legend, each point in its own colour.
#include <QString>

class QChartView;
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
  QString axisTitle{};  // the value axis' title; empty: "<measure>(<unit>)"
};

void showChart(QChartView* view, ChartKind kind, const qdb::Query& rows, const ChartData& data);
// Whether the chart holds a point to print or save.
bool chartHasPoints(const QChartView* view);
// Prints the chart, scaled to the page, on the printer the print dialog sets up.
void printChart(QChartView* view);
// Saves the chart as a PNG picture under the name the save chooser gives; one that cannot
// be written is told to the operator.
void saveChartPicture(QChartView* view, const QString& proposedName);

}  // namespace queries
