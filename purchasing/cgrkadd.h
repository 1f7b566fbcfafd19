#pragma once
// The picker of the warehousing-in form "增加商品(商品入库)": open lines of audited receipts of
// the document's supplier into its warehouse. Lines are staged by receipt line (id2), with
// the open quantity or through the line dialog TF_Cgrk_Sele, and written into the document on
// confirm; "整单入库" takes every open line of one receipt straight into a new document.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_Cgrk_Add : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cgrk_Add(QWidget* parent = nullptr);

  QLineEdit* tkey;
  qui::DataGrid* cxGrid1;  // open receipt lines
  qui::DataGrid* cxGrid2;  // staged rows
  QPushButton* btnSele;
  QPushButton* btnZdrk;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;

 private:
  void refill();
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
