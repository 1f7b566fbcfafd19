#pragma once
// The entry dialog of the registration lists (TF_Yskdj_Sele, TF_Yfkdj_Sele, TF_Ysksk_Sele,
// TF_Yfkfk_Sele): one dialog over a RegistrationKind. The list prepares it for adding (the
// partner it picked) or modifying (the entry of its current row) and shows it; "确定(F5)"
// checks and saves, and the number saved is then savedNumber().
#include "accounts/registrations.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct RegistrationKind;

class TF_RegistrationEntry : public qui::BaseForm {
  Q_OBJECT
 public:
  TF_RegistrationEntry(const RegistrationKind& kind, QWidget* parent = nullptr);

  void prepareAdd(const QString& partnerSn, const QString& partnerName);
  // The entry as the list shows it: number, date, partner, handler's name, account, note, amount.
  void prepareModify(const RegistrationEntry& entry, const QString& handlerName);
  // The number of the entry saved by the last showing; empty when it was closed unsaved.
  const QString& savedNumber() const { return saved_; }
  bool printAfterSave() const;

  bool btnOKClick();

  QLabel* gldjh;
  QDateEdit* dateCg;
  QLabel* partnerName;
  QLabel* partnerBalance;
  QDoubleSpinBox* tgsj;
  QComboBox* comUser;
  QComboBox* comYhzh = nullptr;  // receipts and payments
  QLineEdit* tnote;
  QCheckBox* chkDy;
  QPushButton* btnOK;
  QPushButton* btnExit;

 protected:
  void formActivate() override;

 private:
  void fill();

  const RegistrationKind& kind_;
  bool adding_ = true;
  RegistrationEntry entry_;
  QString handlerName_;
  QString saved_;
};

#include "accounts/registrationkind.h"

class TF_Yskdj_Sele : public TF_RegistrationEntry {
  Q_OBJECT
 public:
  explicit TF_Yskdj_Sele(QWidget* parent = nullptr) : TF_RegistrationEntry(customerAmountsOwed(), parent) {}
};
class TF_Yfkdj_Sele : public TF_RegistrationEntry {
  Q_OBJECT
 public:
  explicit TF_Yfkdj_Sele(QWidget* parent = nullptr) : TF_RegistrationEntry(supplierAmountsOwed(), parent) {}
};
class TF_Ysksk_Sele : public TF_RegistrationEntry {
  Q_OBJECT
 public:
  explicit TF_Ysksk_Sele(QWidget* parent = nullptr) : TF_RegistrationEntry(customerReceipts(), parent) {}
};
class TF_Yfkfk_Sele : public TF_RegistrationEntry {
  Q_OBJECT
 public:
  explicit TF_Yfkfk_Sele(QWidget* parent = nullptr) : TF_RegistrationEntry(supplierPayments(), parent) {}
};

QUI_FORM_INSTANCE(TF_Yskdj_Sele, F_Yskdj_Sele)
QUI_FORM_INSTANCE(TF_Yfkdj_Sele, F_Yfkdj_Sele)
QUI_FORM_INSTANCE(TF_Ysksk_Sele, F_Ysksk_Sele)
QUI_FORM_INSTANCE(TF_Yfkfk_Sele, F_Yfkfk_Sele)

// The dialog of the kind's list.
TF_RegistrationEntry& registrationDialog(const RegistrationKind& kind);
