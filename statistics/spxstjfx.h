#pragma once
// Single-goods analysis 单品分析 (TF_Spxstj_Fx): the goods handed over in passDjh, this
// year, this month and today — its net sales, its shares in the sales of all goods and of its
// class, its cost, profit and margin (表格显示); and its posted sales quantity per day or per
// month as a line chart (图表显示). The goods sales statistics open it; its rows live in the
// operator's jxc_tempspxf while it is open.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QChartView;
class QDateEdit;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class TF_Spxstj_Fx : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Spxstj_Fx(QWidget* parent = nullptr);

  // The name shown after "商品名称：".
  void setGoodsName(const QString& name);
  // The day chart over its pickers, the month chart over its months.
  void chartDays();
  void chartMonths();

  QLabel* lblGoods;
  QTabWidget* cxPage;
  qui::DataGrid* cxGrid1;  // Q_Tjfx
  QRadioButton* rDay;
  QRadioButton* rMonth;
  QStackedWidget* panels;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QPushButton* btnDay;
  queries::MonthPicker months;
  QPushButton* btnMonth;
  QChartView* chart;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void enterChart();
  void showDayPanel();
  void showMonthPanel();
};

QUI_FORM_INSTANCE(TF_Spxstj_Fx, F_Spxstj_Fx)
