#pragma once
// The customer accounts "往来账务(客户)": the accounts frame on the customer side (documents
// tab: sales and customer returns, receipt through TF_Yskgl_Sk, the statement khdzd.fr3)
// with two tabs of its own: what customers bought (per goods with its lines, line by line
// with the profit, and a monthly chart), and the consumption analysis per customer type and
// per region (tables or bar charts drawn from the same rows) with the customers lost for a
// number of days.
#include "accounts/customeraccountqueries.h"
#include "accounts/partyaccounts.h"
#include "platform/ui/forminstance.h"

class QChartView;
class QComboBox;
class QSpinBox;

// One sub-tab of the analysis by customer type or region: the period, the filter, table or
// chart, what the chart shows, the groups and the customers of the current one.
struct GroupAnalysisPage {
  accounts::CustomerGroup group;
  QWidget* page;
  QDateEdit* from;
  QDateEdit* to;
  QComboBox* filter;
  QRadioButton* table;
  QRadioButton* chart;
  QComboBox* content;
  QPushButton* search;
  QStackedWidget* stack;
  qui::DataGrid* groups;
  QLabel* label;
  qui::DataGrid* customers;
  QWidget* detail;
  QChartView* chartView;
};

class TF_WlzwKh : public TF_PartyAccounts {
  Q_OBJECT
 public:
  explicit TF_WlzwKh(QWidget* parent = nullptr);

  void searchConsumption();
  void showGoodsLines();
  void drawMonthChart();
  void advancedSearch();
  void printConsumption();
  void exportConsumption();
  void searchGroups(GroupAnalysisPage& page);
  void showGroupCustomers(GroupAnalysisPage& page);
  void drawGroupChart(GroupAnalysisPage& page);
  void searchLostCustomers();
  void showCustomerHistory();
  void printAnalysis();
  void exportAnalysis();

  // Second tab.
  QLineEdit* tKhName2;
  QDateEdit* tdate21;
  QDateEdit* tdate22;
  QRadioButton* rHzb;
  QRadioButton* rLsb;
  QRadioButton* rTjt;
  QRadioButton* rZxt;
  QRadioButton* rQxt;
  QComboBox* comNr;
  QPushButton* btnSearch21;
  QPushButton* btn_Search1;
  QPushButton* btn_Prin1;
  QPushButton* btn_Export1;
  QStackedWidget* secondStack;
  qui::DataGrid* cxGrid21;
  QLabel* gname;
  qui::DataGrid* cxGrid22;
  qui::DataGrid* cxGrid23;
  QWidget* goodsArea;
  QChartView* DBChart_Tjh;
  // Third tab.
  QTabWidget* cxPage6;
  GroupAnalysisPage types;
  GroupAnalysisPage regions;
  QSpinBox* tlsts;
  QPushButton* btnSearch63;
  qui::DataGrid* cxGrid631;
  QLabel* lMsg;
  qui::DataGrid* cxGrid632;
  QWidget* historyArea;
  QPushButton* btn_Prin6;
  QPushButton* btn_Export6;

  const QString& goodsKey() const { return goodsKey_; }

 protected:
  void resetMemberTabs() override;
  void enterMemberTab(int index) override;
  void applyMemberRights() override;
  void fitMemberAreas(int formHeight) override;
  QList<qdb::Query*> memberQueries() const override;
  void formClose() override;

 private:
  QWidget* buildConsumptionTab();
  QWidget* buildAnalysisTab();
  GroupAnalysisPage buildGroupPage(accounts::CustomerGroup group, int n);
  QWidget* buildLostPage();
  void enterAnalysisPage(int index);
  accounts::ConsumptionSearch consumptionSearch() const;

  QString goodsKey_;  // of the advanced search; cleared at every fresh showing
};

QUI_FORM_INSTANCE(TF_WlzwKh, F_WlzwKh)
