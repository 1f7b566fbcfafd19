#pragma once
// Goods purchase statistics 商品采购统计 (TF_Spcgtj): the purchase receipts and returns of a
// period as lines (商品采购明细表), per goods (商品采购汇总表), per goods class
// (商品采购分类统计表) and as a chart of the classes' purchase amounts. "高级查找" narrows the
// next statistic of the lines or goods by warehouse, kind, buyer and supplier; every statistic
// after it is unfiltered again.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"
#include "statistics/ledgerfilterdialog.h"
#include "statistics/spcgtjqueries.h"

class QChartView;
class QDateEdit;
class QRadioButton;
class QTabWidget;

namespace statistics {
// The goods of the purchases as their grids show them (商品采购汇总表, 商品汇总表 of the
// salesman purchase statistics): the goods' texts, then the sums.
queries::QueryView purchaseGoodsView();
}  // namespace statistics

class TF_Spcgtj_Cx : public statistics::LedgerFilterDialog {
  Q_OBJECT
 public:
  explicit TF_Spcgtj_Cx(QWidget* parent = nullptr);
};

class TF_Spcgtj : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Spcgtj(QWidget* parent = nullptr);

  // The statistic of the page in view; the dialog's filters are spent by it.
  void runStatistic();
  // "高级查找": the dialog, then the statistic with its filters.
  void findWithDialog();
  void viewDocument();
  // The terms the next statistic takes.
  statistics::PurchaseTerms currentTerms() const;

  QPushButton* btn_Gjcz;
  QPushButton* btn_Ckdj;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* tName;
  queries::ClassPicker* classPicker;
  QLineEdit* tsplb;
  QTabWidget* cxPage;
  qui::DataGrid* cxGrid1;  // Q_GList10
  qui::DataGrid* cxGrid2;  // Q_GHZ
  qui::DataGrid* cxGrid3;  // Q_GHZ2
  QRadioButton* rBar;
  QRadioButton* rPie;
  QChartView* chart;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void followPage();
  void drawChart();
  void applyRights();
  void printView();

  // The dialog's filters for the next statistic.
  statistics::PurchaseTerms once_;
};

QUI_FORM_INSTANCE(TF_Spcgtj_Cx, F_Spcgtj_Cx)
QUI_FORM_INSTANCE(TF_Spcgtj, F_Spcgtj)
