#pragma once
// The dialogs of the invoice registers, each one class over an InvoiceSide:
// - the free entry (TF_Fpcg_Sele, TF_Fpxs_Sele): an invoice of the picked partner tied to no
//   document, added under a number of its own ("CP" / "XP") or modified while pending;
// - the registration (TF_Fpcg_Sele2, TF_Fpxs_Sele2): the invoice of one purchase receipt or
//   sale, written on that document's register row;
// - the recompute (TF_Fpcg_Js, TF_Fpxs_Js): the running balances of the partner, or of every
//   partner, from the statistics page's start date.
// The register prepares a dialog with the row or partner it acts on and shows it; the writes
// are core/posting/invoiceregister's.
#include "accounts/invoiceside.h"
#include "accounts/recomputedialog.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A register row as the lists show it.
struct InvoiceRowView {
  qint64 id = 0;
  QString docNo, partnerSn, partnerName;
  QString date;  // fp_rq
  QString handlerName, note, invoiceNo;
  double due = 0;       // fp_yfje
  double invoiced = 0;  // fp_kpje
};

// The fields both invoice dialogs share: the partner group (number, name, the amount due), the
// invoice number, amount, handler, date and note, "确定(F5)" and "退出(Esc)".
class TF_InvoiceDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  TF_InvoiceDialog(const InvoiceSide& side, bool registration, QWidget* parent = nullptr);

  // The number of the row saved by the last showing; empty when it was closed unsaved.
  const QString& savedNumber() const { return saved_; }
  bool btnOKClick();

  QLabel* gldjh;
  QLabel* lblName;
  QLabel* lblYkje;
  QLabel* lblCgrq = nullptr;  // the registration's document date
  QLineEdit* tfpno;
  QDoubleSpinBox* tkpje;
  QComboBox* comUser;
  QDateEdit* dateCg;
  QLineEdit* tnote;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  // The refusal of the amount, empty when it may be saved.
  virtual QString amountRefusal(double amount) const = 0;
  // Writes the row; returns its number.
  virtual QString save(double amount, const QString& handlerSn) = 0;
  // The handler list refilled, the handler of that name chosen (the first without a name).
  void fillHandlers(const QString& handlerName, bool firstWhenNone);
  QString logText(const QString& words, double amount) const;
  void focusInvoiceNumber();

  const InvoiceSide& side_;
  QString saved_;
};

class TF_InvoiceEntry : public TF_InvoiceDialog {
  Q_OBJECT
 public:
  explicit TF_InvoiceEntry(const InvoiceSide& side, QWidget* parent = nullptr);
  void prepareAdd(const QString& partnerSn);
  void prepareModify(const InvoiceRowView& row);

 protected:
  void formActivate() override;
  QString amountRefusal(double amount) const override;
  QString save(double amount, const QString& handlerSn) override;

 private:
  bool adding_ = true;
  InvoiceRowView row_;
};

class TF_InvoiceRegistration : public TF_InvoiceDialog {
  Q_OBJECT
 public:
  explicit TF_InvoiceRegistration(const InvoiceSide& side, QWidget* parent = nullptr);
  void prepare(const InvoiceRowView& row);

 protected:
  void formActivate() override;
  QString amountRefusal(double amount) const override;
  QString save(double amount, const QString& handlerSn) override;

 private:
  InvoiceRowView row_;
};

// The recompute of the register's running balances.
class TF_InvoiceRecompute : public TF_RecomputeDialog {
  Q_OBJECT
 public:
  explicit TF_InvoiceRecompute(const InvoiceSide& side, QWidget* parent = nullptr);
};

class TF_Fpcg_Sele : public TF_InvoiceEntry {
  Q_OBJECT
 public:
  explicit TF_Fpcg_Sele(QWidget* parent = nullptr) : TF_InvoiceEntry(purchaseInvoices(), parent) {}
};
class TF_Fpxs_Sele : public TF_InvoiceEntry {
  Q_OBJECT
 public:
  explicit TF_Fpxs_Sele(QWidget* parent = nullptr) : TF_InvoiceEntry(salesInvoices(), parent) {}
};
class TF_Fpcg_Sele2 : public TF_InvoiceRegistration {
  Q_OBJECT
 public:
  explicit TF_Fpcg_Sele2(QWidget* parent = nullptr) : TF_InvoiceRegistration(purchaseInvoices(), parent) {}
};
class TF_Fpxs_Sele2 : public TF_InvoiceRegistration {
  Q_OBJECT
 public:
  explicit TF_Fpxs_Sele2(QWidget* parent = nullptr) : TF_InvoiceRegistration(salesInvoices(), parent) {}
};
class TF_Fpcg_Js : public TF_InvoiceRecompute {
  Q_OBJECT
 public:
  explicit TF_Fpcg_Js(QWidget* parent = nullptr) : TF_InvoiceRecompute(purchaseInvoices(), parent) {}
};
class TF_Fpxs_Js : public TF_InvoiceRecompute {
  Q_OBJECT
 public:
  explicit TF_Fpxs_Js(QWidget* parent = nullptr) : TF_InvoiceRecompute(salesInvoices(), parent) {}
};

QUI_FORM_INSTANCE(TF_Fpcg_Sele, F_Fpcg_Sele)
QUI_FORM_INSTANCE(TF_Fpxs_Sele, F_Fpxs_Sele)
QUI_FORM_INSTANCE(TF_Fpcg_Sele2, F_Fpcg_Sele2)
QUI_FORM_INSTANCE(TF_Fpxs_Sele2, F_Fpxs_Sele2)
QUI_FORM_INSTANCE(TF_Fpcg_Js, F_Fpcg_Js)
QUI_FORM_INSTANCE(TF_Fpxs_Js, F_Fpxs_Js)

// The side's dialogs.
TF_InvoiceEntry& invoiceEntryDialog(const InvoiceSide& side);
TF_InvoiceRegistration& invoiceRegistrationDialog(const InvoiceSide& side);
TF_InvoiceRecompute& invoiceRecomputeDialog(const InvoiceSide& side);
