#pragma once
// Business analysis 营业分析 (TF_Yyfx): one page of key figures for a period and a warehouse
// (综合分析: purchases, sales, transfers, loss and overflow, the stock now, payments and
// receipts, sales cost and margin) whose section captions open the detailed forms, and the
// ledger's purchases and sales per day (按日分析) and per month of the monthly stock rows
// (按月分析), each as a table or a bar chart of a sales measure.
#include <QMap>

#include "platform/ui/forminstance.h"
#include "queries/chartpart.h"
#include "queries/queryframe.h"
#include "statistics/yyfxqueries.h"

class QDateEdit;
class QLabel;
class QTabWidget;

class TF_Yyfx : public queries::QueryFrame {
  Q_OBJECT
 public:
  enum Page { OverviewPage, DailyPage, MonthlyPage };
  explicit TF_Yyfx(QWidget* parent = nullptr);

  // The statistic of the page in view.
  void runStatistic();
  // "今日统计(F3)": the overview of today.
  void today();
  // The figure shown under its print variable's name ("cgds", "xsje" …).
  QString figureText(const QString& name) const;

  QTabWidget* cxPage;
  // 综合分析
  QDateEdit* tdate11;
  QDateEdit* tdate12;
  QComboBox* comCk;
  QPushButton* btnToday;
  QLabel* lblPeriod;
  QLabel* lblNow;
  QLabel* lblWeek;
  QMap<QString, QLabel*> figures;
  QMap<QString, QPushButton*> links;  // by the section's caption
  // 按日分析
  QDateEdit* tdate21;
  QDateEdit* tdate22;
  QTabWidget* dayViews;
  qui::DataGrid* cxGrid1;  // Q_Yyfx1
  queries::ChartPage dayChart;
  // 按月分析
  queries::MonthPicker months;
  QTabWidget* monthViews;
  qui::DataGrid* cxGrid2;  // Q_Yyfx2
  queries::ChartPage monthChart;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  QWidget* buildOverviewPage();
  QWidget* buildDailyPage();
  QWidget* buildMonthlyPage();
  void enterPage(int page);
  void showFigures(const statistics::BusinessFigures& f);
  void searchOverview();
  void searchDays();
  void searchMonths();
  void drawChart(Page page);
  void openSection(const QString& caption);
  void applyRights();
  bool mayPrint(int page) const;
  void printView();
};

QUI_FORM_INSTANCE(TF_Yyfx, F_Yyfx)
