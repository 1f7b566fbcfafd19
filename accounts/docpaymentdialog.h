#pragma once
// The dialog of a payment or receipt against one audited document, opened with the
// document's number in passDjh and returnValue cleared by the opener. Saving registers the
// amount (or only clears the document's debt), posts it when documents are audited on save
// and records it on the document; returnValue then holds the amount, and stays empty when
// the dialog is closed without saving. TF_Yfkgl_Fk and TF_Yskgl_Sk are this one dialog
// over the two sides of docpaymentside.h.
#include "accounts/docpaymentside.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_DocPayment : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_DocPayment(const DocPaymentSide& side, QWidget* parent = nullptr);

  // "保存(F5)": false when a refusal kept the dialog open.
  bool btnSaveClick();

  QLabel* gldjh;
  QDateEdit* dateCg;
  QLabel* partnerName;
  QLabel* partnerBalance;
  QLineEdit* tyfje;
  QLineEdit* tsfje;
  QLineEdit* thkje;
  QDoubleSpinBox* tje;
  QComboBox* comUser;
  QComboBox* comYhzh;
  QLineEdit* tnote;
  QCheckBox* chkQk;
  QPushButton* btnSave;
  QPushButton* btnExit;

 protected:
  void formActivate() override;

 private:
  void loadDocument();
  void fillLists();

  const DocPaymentSide& side_;
  QString docNo_;
  DocumentMoney doc_;
};

// Payment of a purchase receipt ("CJ") or purchase return ("CT").
class TF_Yfkgl_Fk : public TF_DocPayment {
  Q_OBJECT
 public:
  explicit TF_Yfkgl_Fk(QWidget* parent = nullptr) : TF_DocPayment(supplierPaymentSide(), parent) {}
};

// Receipt on a sale ("XS", an exchange "XH") or a customer return ("XT").
class TF_Yskgl_Sk : public TF_DocPayment {
  Q_OBJECT
 public:
  explicit TF_Yskgl_Sk(QWidget* parent = nullptr) : TF_DocPayment(customerReceiptSide(), parent) {}
};

QUI_FORM_INSTANCE(TF_Yfkgl_Fk, F_Yfkgl_Fk)
QUI_FORM_INSTANCE(TF_Yskgl_Sk, F_Yskgl_Sk)
