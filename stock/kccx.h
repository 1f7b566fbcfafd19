#pragma once
// The stock query 当前库存查询 (TF_Kccx): the current stock of every goods in one warehouse or
// over all of them, with quantities, average cost and value; the stock of each goods in one
// warehouse as it stood at the end of a day (from the movement ledger, through the operator's
// scratch rows); and the plain goods list by class. It only reads, apart from those scratch
// rows. It keeps whatever caption its caller set.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"
#include "stock/kccxqueries.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QTabWidget;
class QTreeWidget;

class TF_Kccx : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Kccx(QWidget* parent = nullptr);

  // The current-stock list over the filters of the first tab.
  void runList();
  // The history of the second tab: scratch rows, then the list.
  void runHistory();
  // The goods list of the third tab over its class and text.
  void runGoodsInfo();
  // "查找": the search dialog, then the list with its conditions once.
  void searchWithDialog();
  // "全部": the filters reset and the list again.
  void showAll();
  // "查看明细": the movement statistics of the current goods.
  void showDetails();
  // "修改均价": the average-cost dialog on the current goods, then the list again on it.
  void changeAverageCost();
  // A header click on the first tab's list: sorts by that column when it is on the list.
  void sortListBy(const QString& column);
  // The terms the list last ran with.
  const stock::StockListTerms& listTerms() const { return lastTerms_; }

  QTabWidget* cxPage;
  // First tab.
  QPushButton* btn_Cz;
  QPushButton* btn_All;
  QPushButton* btn_Ckmx;
  QPushButton* btnKchd;
  QPushButton* btn_Xgjj;
  QPushButton* btnCx1;
  QComboBox* comCk;
  queries::ClassPicker* classPicker1;
  QLineEdit* tsplb;
  QLineEdit* tkey;
  QCheckBox* chk0;
  QCheckBox* chkJy;
  qui::DataGrid* cxGrid1;
  QMenu* listMenu;
  QAction* mnuXgjj;
  QAction* mnuCkmx;
  QAction* mnuCopyName;
  QAction* mnuCopySn;
  QAction* mnuExport;
  // Second tab.
  QComboBox* comCk2;
  queries::ClassPicker* classPicker2;
  QLineEdit* tsplb2;
  QLineEdit* tName;
  QDateEdit* tdate1;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid2;
  // Third tab.
  QTreeWidget* classTree3;
  QLineEdit* tlb;
  QLineEdit* tbm;
  QCheckBox* chkDisp;
  qui::DataGrid* cxGrid3;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  QWidget* buildListTab();
  QWidget* buildHistoryTab();
  QWidget* buildGoodsTab();
  void enterTab(int index);
  stock::StockListTerms listTermsFromFilters() const;
  void runListWith(const stock::StockListTerms& terms);
  void printList();
  void lookUpClass();
  void applyViews();
  void setButtonRights();

  stock::StockListTerms lastTerms_;
  QString goodsSortColumn_;
  bool goodsSortDescending_ = false;
  bool settingControls_ = false;
};

QUI_FORM_INSTANCE(TF_Kccx, F_Kccx)
