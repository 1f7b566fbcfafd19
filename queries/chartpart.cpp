#include "queries/chartpart.h"

#include <algorithm>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/numeric/decimalround.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace queries {

namespace {

QColor pointColour(int i) { return QColor::fromHsv((i * 67) % 360, 160, 220); }

// Up to this many names lie level under the points.
constexpr int kLevelNames = 8;
// A bar's label reads its whole figure to the cent: six digits would write a stock value as
// 4.27082e+08, fifteen a year's sales summed as 551734071.480003.
constexpr int kLabelDigits = 12;
// About as many characters of bar labels as a row of bars holds level side by side.
constexpr qsizetype kLevelLabelChars = 56;
// Up to this many bars each take a colour of their own.
constexpr int kColours = 16;

}  // namespace

ChartPage chartPage(const QString& viewName, const QString& measureName, const QStringList& measures,
                    const QString& barsName, const QString& pieName, const QString& measureCaption) {
  ChartPage p;
  p.page = new QWidget;
  auto* layout = new QVBoxLayout(p.page);
  auto* top = new QHBoxLayout;
  if (!measures.isEmpty()) {
    top->addWidget(new QLabel(measureCaption));
    p.measure = new QComboBox;
    p.measure->setObjectName(measureName);
    p.measure->addItems(measures);
    top->addWidget(p.measure);
  }
  if (!barsName.isEmpty()) {
    p.bars = new QRadioButton(u"柱状显示"_s);
    p.bars->setObjectName(barsName);
    p.bars->setChecked(true);
    p.pie = new QRadioButton(u"饼状显示"_s);
    p.pie->setObjectName(pieName);
    top->addWidget(p.bars);
    top->addWidget(p.pie);
  }
  top->addStretch();
  layout->addLayout(top);
  p.view = new QChartView;
  p.view->setObjectName(viewName);
  layout->addWidget(p.view, 1);
  return p;
}

void showChart(QChartView* view, ChartKind kind, const qdb::Query& rows, const ChartData& data) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setTitle(data.title.isEmpty() ? data.measure + u"("_s + data.from + u"至"_s + data.to + u")"_s : data.title);
  const int nameColumn = rows.columnIndex(data.nameColumn);
  const int valueColumn = rows.columnIndex(data.valueColumn);
  QStringList names;
  QList<double> values;
  for (int r = 0; rows.isOpen() && r < rows.recordCount(); ++r) {
    names << rows.value(r, nameColumn).toString();
    // To the cent: a sum's float noise (745888.149999999) would show in the bar's label.
    values << qnum::roundHalfAway(rows.value(r, valueColumn).toDouble(), 2);
  }
  if (kind == ChartKind::Pie) {
    auto* pie = new QPieSeries;
    for (int i = 0; i < names.size(); ++i) {
      QPieSlice* slice = pie->append(names[i], values[i]);
      slice->setBrush(pointColour(i));
      slice->setLabelVisible(true);
    }
    chart->addSeries(pie);
    if (data.pieLegend) {
      chart->legend()->show();
      chart->legend()->setAlignment(Qt::AlignRight);
      const QList<QLegendMarker*> markers = chart->legend()->markers(pie);
      // The slices' labels first: a marker takes its slice's label until it has one of its own.
      for (int i = 0; i < pie->count(); ++i) pie->slices()[i]->setLabel(formatByMask(values[i], moneySummaryFormat(2)));
      for (int i = 0; i < pie->count() && i < markers.size(); ++i) markers[i]->setLabel(names[i]);
    } else {
      for (QPieSlice* slice : pie->slices())
        slice->setLabel(slice->label() + u" "_s + QString::number(slice->percentage() * 100, 'f', 1) + u"%"_s);
    }
  } else {
    auto* namesAxis = new QBarCategoryAxis;
    namesAxis->append(names);
    // Many names (the days of a month) stand upright, so each shows whole under its point.
    if (names.size() > kLevelNames) namesAxis->setLabelsAngle(-90);
    auto* valueAxis = new QValueAxis;
    valueAxis->setTitleText(!data.axisTitle.isEmpty() ? data.axisTitle
                            : data.unit.isEmpty()     ? data.measure
                                                      : data.measure + u"("_s + data.unit + u")"_s);
    chart->addAxis(namesAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    if (kind == ChartKind::Bars) {
      auto* bars = new QStackedBarSeries;
      if (names.size() <= kColours) {
        // One set per point, so each bar takes its own colour.
        for (int i = 0; i < names.size(); ++i) {
          auto* set = new QBarSet(names[i]);
          for (int j = 0; j < names.size(); ++j) *set << (i == j ? values[i] : 0);
          set->setColor(pointColour(i));
          bars->append(set);
        }
      } else {
        // Many points (a year of days) are one set, every other bar in the second colour: a
        // set per point would be the square of the points in bars.
        auto* set = new QBarSet(QString());
        for (int j = 0; j < names.size(); ++j) *set << values[j];
        set->setColor(pointColour(0));
        set->setSelectedColor(pointColour(1));
        for (int j = 1; j < names.size(); j += 2) set->selectBar(j);
        bars->append(set);
      }
      bars->setLabelsVisible(true);
      bars->setLabelsPrecision(kLabelDigits);
      // Figures too wide for their bars (a year of stock values) stand upright along them,
      // where they show whole instead of cut to the bar's width.
      qsizetype widest = 0;
      for (double v : values) widest = std::max(widest, QString::number(v, 'g', kLabelDigits).size());
      if (widest * names.size() > kLevelLabelChars) bars->setLabelsAngle(-90);
      chart->addSeries(bars);
      bars->attachAxis(namesAxis);
      bars->attachAxis(valueAxis);
      valueAxis->applyNiceNumbers();
    } else {
      auto* line = new QLineSeries;
      for (int i = 0; i < values.size(); ++i) line->append(i, values[i]);
      line->setPointLabelsVisible(true);
      line->setPointLabelsFormat(u"@yPoint"_s);
      chart->addSeries(line);
      // Point i stands over the i-th name, as a bar would.
      line->attachAxis(namesAxis);
      line->attachAxis(valueAxis);
      // Room beyond the highest and lowest points, so their labels show whole.
      if (!values.isEmpty()) {
        const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
        const double room = *high > *low ? (*high - *low) / 10 : std::max(1.0, std::abs(*high) / 10);
        valueAxis->setRange(*low - room, *high + room);
        valueAxis->applyNiceNumbers();
      }
    }
  }
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

bool chartHasPoints(const QChartView* view) {
  const QChart* chart = view->chart();
  if (!chart) return false;
  for (const QAbstractSeries* series : chart->series()) {
    if (const auto* pie = qobject_cast<const QPieSeries*>(series); pie && pie->count() > 0) return true;
    if (const auto* bars = qobject_cast<const QAbstractBarSeries*>(series); bars && bars->count() > 0) return true;
    if (const auto* line = qobject_cast<const QXYSeries*>(series); line && line->count() > 0) return true;
  }
  return false;
}

void printChart(QChartView* view) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, view->window());
  dialog.setOptions(QAbstractPrintDialog::PrintToFile);
  if (qui::runModal(dialog) != QDialog::Accepted) return;
  QPainter painter;
  if (!painter.begin(&printer)) return qui::warning(u"打印机不能使用，图表未打印！"_s);
  // The view's scene as it shows, scaled to the page.
  view->render(&painter, QRectF(painter.viewport()), view->viewport()->rect(), Qt::KeepAspectRatio);
}

void saveChartPicture(QChartView* view, const QString& proposedName) {
  const QString filter = u"PNG 图片 (*.png)"_s;
  QString path = qui::chooseSaveFile(u"保存图表"_s, proposedName, filter);
  if (path.isEmpty()) return;
  path = qui::withFilterSuffix(path, filter);
  if (!view->grab().save(path, "PNG")) qui::warning(u"图片文件不能写入：%1"_s.arg(path));
}

}  // namespace queries
