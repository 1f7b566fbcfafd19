#pragma once
// The supplier accounts "往来账务(供货商)": read-only views of what the shop owes its
// suppliers and what they supplied. The first tab lists the audited purchase receipts and
// returns of a period with what is owed on each (or the freight and packing per supplier),
// the lines of the chosen document, the supplier statement print and the payment of one
// document; the second the supply history per goods or line by line; the third how a
// supplier's goods sold. Its only writes are through the payment dialog TF_Yfkgl_Fk.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/wlzwghsqueries.h"

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
namespace qui {
class DataGrid;
}

class TF_WlzwGhs : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_WlzwGhs(QWidget* parent = nullptr);

  // The active tab's query (F2, "查询(F2)").
  void search();
  void searchDocuments();
  void searchSupply();
  void searchSupplierSales();
  // Grid filters of the document table.
  void setDocFilter(wlzw::DocFilter filter);
  // The supplier statement (document table) or the expense summary, previewed.
  void printFirstTab();
  // "采购付款": the payment dialog on the current document.
  void payCurrentDocument();
  // "查看单据": the current document's own print, previewed.
  void viewCurrentDocument();
  // "高级查询" of the second and third tabs.
  void advancedSearch();
  // The supplier panel over the active tab, filtered by the text.
  void showSupplierPanel(const QString& filter);
  void takePanelSupplier();
  QString currentDocNo() const;

  QTabWidget* PageControl1;
  // First tab.
  QLineEdit* tGhs;
  QLineEdit* tDjh;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QRadioButton* rDjb;
  QRadioButton* rFyhzb;
  QRadioButton* rSx;
  QRadioButton* rDx;
  QPushButton* btnSearch2;
  QPushButton* btn_ChaKan;
  QPushButton* btn_Filter;
  QPushButton* btn_Fukuan;
  QPushButton* btn_Export;
  QPushButton* btn_Prin;
  QStackedWidget* firstStack;
  qui::DataGrid* cxGridDj;
  qui::DataGrid* cxGridFy;
  qui::DataGrid* cxGridMx;
  QLabel* lblDjInfo;
  // The document's label and lines under the table: 230 pixels high up to a form of 650,
  // above that half of what the form has beyond 270; the lines 36 pixels less.
  QWidget* detailArea;
  static int detailAreaHeight(int formHeight);
  // Second tab.
  QLineEdit* tGhs2;
  QDateEdit* tdate3;
  QDateEdit* tdate4;
  QRadioButton* rHzb2;
  QRadioButton* rLsb2;
  QPushButton* btnSearch11;
  QPushButton* btnGjcx2;
  QPushButton* btn_Export2;
  QPushButton* btn_Prin2;
  QStackedWidget* secondStack;
  qui::DataGrid* cxGridGh;
  qui::DataGrid* cxGridGhLs;
  // Third tab.
  QLineEdit* tGhs3;
  QDateEdit* tdate5;
  QDateEdit* tdate6;
  QRadioButton* rHzb3;
  QRadioButton* rLsb3;
  QPushButton* btnSearch3;
  QPushButton* btnGjcx3;
  QPushButton* btn_Export3;
  QPushButton* btn_Prin3;
  QStackedWidget* thirdStack;
  qui::DataGrid* cxGridXs;
  qui::DataGrid* cxGridXsLs;
  // The supplier panel.
  QFrame* RzPanelGhs;
  qui::DataGrid* cxGridGhs;
  QPushButton* btnGhsOK;
  QPushButton* btnGhsExit;

  const QString& goodsKey() const { return goodsKey_; }

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildFirstTab();
  QWidget* buildSecondTab();
  QWidget* buildThirdTab();
  void buildSupplierPanel();
  void enterTab(int index);
  void refreshDetails();
  void fitDetailArea();
  void applyColumnRights();
  void hideSupplierPanel();
  QLineEdit* activeSupplierBox() const;
  void exportShown(qui::DataGrid* summary, qui::DataGrid* journal, QStackedWidget* stack);
  wlzw::DocumentSearch documentSearch() const;
  bool expenseShown() const;

  wlzw::DocFilter docFilter_ = wlzw::DocFilter::All;
  QString goodsKey_;  // of the advanced search; kept until the next one or the third tab
  bool freshShow_ = false;
};

QUI_FORM_INSTANCE(TF_WlzwGhs, F_WlzwGhs)
