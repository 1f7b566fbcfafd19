#pragma once
// The pay-in 进款 (TF_Xjyh_Jk) and pay-out 出款 (TF_Xjyh_Ck) dialogs of the cash and bank
// journal: one dialog over the kind. The journal sets openMode to "add", or to "modi" for its
// pending list's current row; after a save openMode holds the new number (empty after a
// modification). "打印(F4)" prints the voucher of what is entered, unsaved, while printing
// before saving is allowed (csBcqdy off).
#include "core/posting/cashjournal.h"
#include "finance/cashdialog.h"
#include "platform/ui/forminstance.h"

class CashEntryDialog : public finance::CashDialog {
  Q_OBJECT
 public:
  CashEntryDialog(CashEntryKind kind, QWidget* parent = nullptr);

  void printVoucher();

  QComboBox* comYhzh;
  QPushButton* btnPrint;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool save() override;

 private:
  bool payIn() const { return kind_ == CashEntryKind::PayIn; }

  CashEntryKind kind_;
  bool modifying_ = false;
  qint64 rowId_ = 0;
};

class TF_Xjyh_Jk : public CashEntryDialog {
  Q_OBJECT
 public:
  explicit TF_Xjyh_Jk(QWidget* parent = nullptr) : CashEntryDialog(CashEntryKind::PayIn, parent) {}
};

class TF_Xjyh_Ck : public CashEntryDialog {
  Q_OBJECT
 public:
  explicit TF_Xjyh_Ck(QWidget* parent = nullptr) : CashEntryDialog(CashEntryKind::PayOut, parent) {}
};

QUI_FORM_INSTANCE(TF_Xjyh_Jk, F_Xjyh_Jk)
QUI_FORM_INSTANCE(TF_Xjyh_Ck, F_Xjyh_Ck)
