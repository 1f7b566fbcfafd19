#pragma once
// Goods sales ranking 商品销售排行 (TF_Spxsph): five pages, each with its own period and goods
// text — goods by net quantity sold with a chart (商品基本排行); the goods of the class chosen
// in the tree (商品分类排行); one goods' sales by customer type, region and name (商品明细排行);
// goods and customer pairs with a pie chart (商品销售客户排行); and the slow sellers, slowest
// turnover first (滞销商品排行). A goods panel under each goods text offers the goods in use.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"
#include "statistics/spxsphqueries.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace statistics {

// The goods panel of the ranking: the goods in use, narrowed as the goods text is typed;
// "确定(F5)", Enter in the list or a double click take the current goods.
class RankGoodsPanel : public QFrame {
  Q_OBJECT
 public:
  explicit RankGoodsPanel(QWidget* form);
  void showUnder(QLineEdit* box, const QString& text);
  void take();
  bool handleKey(QKeyEvent* event);
  QLineEdit* box() const { return box_; }

  qui::DataGrid* grid;
  QPushButton* btnOK;
  QPushButton* btnExit;

 signals:
  void taken();

 private:
  QLineEdit* box_ = nullptr;
};

}  // namespace statistics

class TF_Spxsph : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Spxsph(QWidget* parent = nullptr);

  // The search of the page in view.
  void runSearch();
  // The terms of a page (0 to 4) as its filters stand.
  statistics::RankTerms termsOf(int page) const;

  // A page's own filters.
  struct Filters {
    QDateEdit* from;
    QDateEdit* to;
    QLineEdit* goods;
    QComboBox* warehouse = nullptr;
  };
  Filters filters[5];
  QTabWidget* cxPage;
  statistics::RankGoodsPanel* goodsPanel;
  // 商品基本排行
  QTabWidget* subPage1;
  qui::DataGrid* cxGrid1;  // Q_Xsph1
  QComboBox* comNr1;
  QRadioButton* rBar1;
  QRadioButton* rPie1;
  QChartView* chart1;
  // 商品分类排行
  QTreeWidget* classTree;
  qui::DataGrid* cxGrid2;  // Q_Xsph2
  // 商品明细排行
  QLabel* lblGsn;
  QLabel* lblGname;
  QLabel* lblDw;
  QLabel* lblGg;
  QTabWidget* subPage3;
  qui::DataGrid* cxGrid3;  // Q_Xsph3
  qui::DataGrid* cxGrid4;  // Q_Xsph4
  qui::DataGrid* cxGrid5;  // Q_Xsph5
  // 商品销售客户排行
  QTabWidget* subPage4;
  qui::DataGrid* cxGrid6;  // Q_Xsph6
  QComboBox* comNr4;
  QChartView* chart4;
  // 滞销商品排行
  qui::DataGrid* cxGrid7;  // Q_Xsph7

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  QWidget* filterPage(int page, bool warehouse, const QString& goodsCaption);
  QWidget* buildGoodsPage();
  QWidget* buildClassPage();
  QWidget* buildGoodsDetailPage();
  QWidget* buildCustomersPage();
  QWidget* buildSlowPage();
  void enterPage(int page);
  void takeGoods();
  void searchGoodsDetail();
  void drawGoodsChart();
  void drawCustomersChart();
  void followView();
  void applyRights();
  void printView();
};

QUI_FORM_INSTANCE(TF_Spxsph, F_Spxsph)
