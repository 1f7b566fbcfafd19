#pragma once
// The financial reports 财务报表管理 (TF_Cwbb), a member of the query frame with four tabs:
// "应收应付表" the customers and suppliers with an open balance and the ledger rows of the
// chosen one; "经营情况表" the operating statement of a period and of all time with the records
// behind its chosen row; "资产负债表" the balance sheet at the end of a day; "财务图表" the
// income and expenditure pies and the monthly profit and expenses, each beside the rows it is
// drawn from. The statement, the balance sheet and the pies are the operator's work rows of
// jxc_tempspxf (finance/cwbbstatements), rebuilt each time and removed when the form closes.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class TF_Cwbb : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Cwbb(QWidget* parent = nullptr);

  enum Tab { PartiesTab, StatementTab, BalanceTab, ChartsTab };
  enum ChartItem { IncomePie, ExpenditurePie, MonthlyProfit, MonthlyExpenses };

  // The parties of the key and the entries of the current one; the entries alone.
  void searchParties();
  void showEntries();
  void computeStatement();
  void showStatementDetail();
  void computeBalanceSheet();
  // The chart of the chosen item; "统计(F2)" of the monthly ones.
  void showChartItem(int item);
  void chartMonths();

  QTabWidget* cxPage;
  // 应收应付表
  QLineEdit* tKey;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid1;  // parties
  QWidget* lowerPanel1;
  QLabel* lblDwName;
  qui::PeriodPicker period1;  // tdate11, tdate12
  QComboBox* comFilter;
  QPushButton* btnSearch2;
  QPushButton* btnPrinMx;
  qui::DataGrid* cxGrid2;  // the party's ledger rows
  // 经营情况表
  qui::PeriodPicker period2;  // tdate21, tdate22
  QPushButton* btnSearch3;
  qui::DataGrid* cxGrid3;  // the statement
  QWidget* lowerPanel2;
  qui::DataGrid* cxGrid4;  // the records behind its row
  // 资产负债表
  QLabel* lblDay;
  QDateEdit* tdate31;
  QPushButton* btnSearch4;
  qui::DataGrid* cxGrid5;
  // 财务图表
  QListWidget* chartList;
  QWidget* monthBar;
  queries::MonthPicker months;
  QPushButton* btnChart;
  QRadioButton* rBar;
  QRadioButton* rLine;
  QChartView* chart;
  QStackedWidget* chartRows;
  qui::DataGrid* cxGrid6;  // the pie's rows
  qui::DataGrid* cxGrid7;  // the months' figures

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildPartiesTab();
  QWidget* buildStatementTab();
  QWidget* buildBalanceTab();
  QWidget* buildChartsTab();
  void enterTab(int tab);
  void drawMonths();
  void printView();
  void printEntries();

  // The period the statement was computed for, which its rows' records are listed in.
  queries::PeriodBounds statementPeriod_;
  QString balanceDay_;
};

QUI_FORM_INSTANCE(TF_Cwbb, F_Cwbb)
