#pragma once
// Goods sales statistics 商品销售统计 (TF_Spxstj): what was sold in a period, net of customer
// returns, from the movement ledger. Its first page lists the sales lines, sums them per goods
// and per goods class and charts the classes' sales; its filter dialog narrows the page by
// warehouse, kind, salesman and customer until it is confirmed again. The page 按供货商统计
// puts what was bought from each supplier beside what was sold of the goods it supplies, with
// the chosen supplier's lines below; 按客户统计 sums the sales per customer (or per customer and
// class) with the chosen customer's lines, goods or pie chart beside. A goods of the lines or
// goods lists opens the single-goods analysis.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"
#include "statistics/spxstjqueries.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

class TF_Spxstj : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Spxstj(QWidget* parent = nullptr);

  // The search of the page in view.
  void runSearch();
  // "过滤": the filter dialog, then the first page's search.
  void filterWithDialog();
  // "高级查询" of the supplier or customer page: region and type, then its search.
  void chooseRegionAndType();
  // "查看单据": the document of the current line in the preview (sales, returns, exchanges).
  void viewDocument();
  // "单品分析": the analysis of the goods of the current line or goods row.
  void analyseGoods();
  // The chosen supplier's lines; the chosen customer's panel.
  void showSupplierLines();
  void showCustomerPanel();

  // The terms the pages search with now.
  statistics::SalesTerms salesTerms() const;
  // Those of the supplier page, or of the customer page.
  statistics::PartnerTerms partnerTerms(bool customers) const;

  QTabWidget* cxPage;
  QPushButton* btn_Gl;
  QPushButton* btn_Ckdj;
  QPushButton* btn_Dpfx;
  // 商品销售统计表
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  queries::ClassPicker* classPicker1;
  QComboBox* comCk;
  QLineEdit* tname;
  QTabWidget* subPage;
  qui::DataGrid* cxGrid1;  // 销售商品明细表, Q_Sptj1
  qui::DataGrid* cxGrid2;  // 销售商品汇总表, Q_Sptj2
  qui::DataGrid* cxGrid3;  // 销售商品分类统计表, Q_Sptj3
  QChartView* chart1;      // 分类销售额图表显示
  QRadioButton* rBar;
  QRadioButton* rPie;
  // 按供货商统计
  QDateEdit* tdate3;
  QDateEdit* tdate4;
  queries::ClassPicker* classPicker2;
  queries::PartyPicker* supplierPicker;
  QLineEdit* tGhs;
  QPushButton* btnGjcx2;
  qui::DataGrid* cxGrid5;  // suppliers, Q_Sptj5
  QLabel* lblGhs;
  qui::DataGrid* cxGrid6;  // the supplier's lines, Q_Sptj6
  QPushButton* btnExport6;
  // 按客户统计
  QDateEdit* tdate5;
  QDateEdit* tdate6;
  queries::PartyPicker* customerPicker;
  QLineEdit* tKh;
  queries::ClassPicker* classPicker3;
  QPushButton* btnGjcx3;
  QRadioButton* rKh;
  QRadioButton* rLb;
  QStackedWidget* customerModes;
  qui::DataGrid* cxGrid4;  // customers, Q_Sptj4
  QLabel* lblKh;
  QRadioButton* rMx;
  QRadioButton* rHz;
  QRadioButton* rTb;
  QStackedWidget* customerViews;
  qui::DataGrid* cxGrid7;  // the customer's lines, Q_Sptj7
  qui::DataGrid* cxGrid8;  // the customer's goods, Q_Sptj8
  QComboBox* comNr;
  QChartView* chart2;
  qui::DataGrid* cxGrid9;  // customers by class, Q_GoodsPrice

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildSalesPage();
  QWidget* buildSupplierPage();
  QWidget* buildCustomerPage();
  void enterPage(int page);
  void enterSupplierPage();
  void enterCustomerPage();
  void searchSales();
  void searchSuppliers();
  void searchCustomers();
  void drawClassChart();
  void drawCustomerChart();
  void followView();
  void applyRights();
  void printView();
  QMenu* linesMenu(qui::DataGrid* grid);
  void exportOnRightClick(qui::DataGrid* grid);

  // The filter dialog's conditions, kept until it is confirmed again.
  QString filterWarehouse_, filterDocKind_, filterHandler_;
  // The customer of the first page's dialog or of the customer page's last search.
  QString partnerSn_;
  // The region and type of the supplier or customer page's choice.
  QString filterRegion_, filterType_;
};

QUI_FORM_INSTANCE(TF_Spxstj, F_Spxstj)
