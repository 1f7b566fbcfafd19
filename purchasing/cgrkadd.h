#pragma once
// The picker of the warehousing-in form "增加商品(商品入库)": open lines of audited receipts of
// the document's supplier into its warehouse. Lines are staged by receipt line (id2), with
// the open quantity or through the line dialog TF_Cgrk_Sele, and written into the document on
// confirm; "整单入库" takes every open line of one receipt straight into a new document.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace qdb {
class Query;
}
namespace qui {
class DataGrid;
}

class TF_Cgrk_Add : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cgrk_Add(QWidget* parent = nullptr);

  QLineEdit* tkey;
  QTabWidget* cxPageControl;
  qui::DataGrid* cxGrid1;  // open receipt lines ("商品清单")
  QTreeWidget* DBTreeView;
  qui::DataGrid* cxGrid3;  // open receipt lines of the class chosen in the tree ("商品列表")
  QWidget* stagedHalf;
  qui::DataGrid* cxGrid2;  // staged rows
  QPushButton* btnSele;
  QPushButton* btnZdrk;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;

 private:
  // Refills the active tab's list with the filter typed (and the class on the second tab).
  void refill();
  qui::DataGrid* activeGrid() const;
  qdb::Query& activeQuery() const;
  void save();
  void add();
  // Stages the list row with its open quantity; false when it was taken already.
  bool stageDirectly(int row);
  void takeWholeReceipt();
  void modifyStaged();
  void deleteStaged();
  void setZdrk();
  void duplicateMessage();

  QString docNo_, warehouseSn_, supplierSn_;
  bool entryMode_ = true;
  bool duplicateShown_ = false;
  bool freshShow_ = false;
};

QUI_FORM_INSTANCE(TF_Cgrk_Add, F_Cgrk_Add)
