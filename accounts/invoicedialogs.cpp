/*
 * Shows and saves the invoice fields of a register row, with a shared base that lays out the
 * widgets and runs the confirmation. The caller must prepare a dialog before showing it, because
 * formActivate fills the widgets from row_. On confirmation btnOKClick checks the amount and the
 * handler, then calls the subclass's save. The side is held by reference and must outlive its
 * dialogs. The recompute dialog shares none of this: it only passes texts and a callback to its
 * own base.
 */
#include "accounts/invoicedialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/docpaymentside.h"
#include "accounts/handlerbox.h"
#include "accounts/invoicequeries.h"
#include "core/amounts.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/invoiceregister.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

const QString kDay = u"yyyy-MM-dd"_s;

// Keeps only the first ten characters, so a time after the day does no harm: "2024-03-05 10:20:00"
// gives 5 March 2024. Text that is no such day gives an invalid QDate.
QDate dayOf(const QString& date) { return QDate::fromString(date.left(10), kDay); }

}  // namespace

TF_InvoiceDialog::TF_InvoiceDialog(const InvoiceSide& side, bool registration, QWidget* parent)
    : qui::BaseForm(parent), side_(side) {
  setConfirmButton(u"btnOK"_s);
  const QString word = side.partner.word;
  gldjh = qui::named(new QLabel, u"gldjh"_s);
  gldjh->setStyleSheet(u"color: red; font-weight: bold;"_s);
  lblName = qui::named(new QLabel, u"lblName"_s);
  lblYkje = qui::named(new QLabel, u"lblYkje"_s);
  tfpno = qui::named(new QLineEdit, u"tfpno"_s);
  tfpno->setMaxLength(32);
  tkpje = qui::named(new QDoubleSpinBox, u"tkpje"_s);
  tkpje->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tkpje->setRange(-99999.99, 999999.99);  // at most 9 characters
  tkpje->setAlignment(Qt::AlignRight);
  tkpje->setStyleSheet(u"color: red; font-weight: bold;"_s);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  dateCg = qui::dateEdit(u"dateCg"_s);
  tnote = qui::named(new QLineEdit, u"tnote"_s);
  tnote->setMaxLength(64);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"退出(Esc)"_s);

  auto* partnerBox = qui::named(new QGroupBox(word + u"信息"_s), u"gbPartner"_s);
  auto* pg = new QGridLayout(partnerBox);
  pg->addWidget(new QLabel(registration ? side.registerNumber : u"单据编号："_s), 0, 0);
  pg->addWidget(gldjh, 0, 1);
  pg->addWidget(new QLabel(word + u"名称："_s), 1, 0);
  pg->addWidget(lblName, 1, 1);
  pg->addWidget(new QLabel(u"应开金额："_s), 2, 0);
  pg->addWidget(lblYkje, 2, 1);
  // lblCgrq stays null in a free entry, so code shared by both dialogs must not use it.
  if (registration) {
    lblCgrq = qui::named(new QLabel, u"lblCgrq"_s);
    pg->addWidget(new QLabel(side.registerDate), 3, 0);
    pg->addWidget(lblCgrq, 3, 1);
  }
  pg->setColumnStretch(1, 1);

  auto* g = new QGridLayout;
  int row = 0;
  g->addWidget(new QLabel(u"发票号码："_s), row, 0);
  g->addWidget(tfpno, row++, 1, 1, 2);
  g->addWidget(new QLabel(u"开票金额："_s), row, 0);
  g->addWidget(tkpje, row, 1);
  g->addWidget(new QLabel(u"元"_s), row++, 2);
  g->addWidget(new QLabel(u"经办人："_s), row, 0);
  g->addWidget(comUser, row++, 1);
  g->addWidget(new QLabel(u"开票日期："_s), row, 0);
  g->addWidget(dateCg, row++, 1);
  g->addWidget(new QLabel(u"备注："_s), row, 0);
  g->addWidget(tnote, row++, 1, 1, 2);
  g->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnCancel);
  auto* main = new QVBoxLayout(this);
  main->addWidget(partnerBox);
  main->addLayout(g);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  resize(420, 320);
}

void TF_InvoiceDialog::fillHandlers(const QString& handlerName, bool firstWhenNone) {
  fillComboKeyedWhere(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s, u"ifnull(u_jy, 0) = 0"_s, {});
  // When adding, the first handler is taken. Otherwise a name missing from the list, such as a
  // user whose u_jy has since been set, gives index -1: nothing is selected and the operator has
  // to choose before saving.
  comUser->setCurrentIndex(firstWhenNone && comUser->count() > 0 ? 0 : comUser->findText(handlerName));
}

QString TF_InvoiceDialog::logText(const QString& words, double amount) const {
  return words + side_.partner.word + u"："_s + lblName->text() + u"，金额："_s + plainAmount(amount);
}

void TF_InvoiceDialog::focusInvoiceNumber() {
  setMoneyEditFormat(tkpje);
  tfpno->setFocus();
}

// Nothing is written until both the amount and the handler pass. A refusal leaves the dialog open
// with its fields intact, so the operator can correct them and confirm again.
bool TF_InvoiceDialog::btnOKClick() {
  // Takes over text still being edited, so value() matches what the operator sees even when the
  // focus never left the box.
  tkpje->interpretText();
  const double amount = tkpje->value();
  if (const QString refusal = amountRefusal(amount); !refusal.isEmpty()) {
    qui::info(refusal);
    tkpje->setFocus();
    return false;
  }
  const QString handler = chosenHandler(comUser);
  if (handler.isEmpty()) return false;
  try {
    saved_ = save(amount, handler);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
    return false;
  }
  accept();
  return true;
}

TF_InvoiceEntry::TF_InvoiceEntry(const InvoiceSide& side, QWidget* parent) : TF_InvoiceDialog(side, false, parent) {
  setWindowTitle(side.entryWord + u"发票设置 "_s);
  // While adding, another date brings another number for display. It is not handed to
  // addFreeInvoice, whose return value is the number that counts.
  connect(dateCg, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    // A modified entry keeps its number, whatever its date.
    if (adding_) gldjh->setText(nextDocNoForDate(u"jxc_fpdjb"_s, u"gl_djh"_s, side_.prefix, date.toString(kDay)));
  });
}

void TF_InvoiceEntry::prepareAdd(const QString& partnerSn) {
  adding_ = true;
  // Resets the whole row first, so the id, note, amount and invoice number of an earlier
  // modification do not show up in the new entry.
  row_ = {};
  row_.partnerSn = partnerSn;
  row_.partnerName = queryValue(
      u"select %1 from %2 where %3 = :p"_s.arg(side_.partner.name, side_.partner.table, side_.partner.key),
      {{u"p"_s, partnerSn}});
}

void TF_InvoiceEntry::prepareModify(const InvoiceRowView& row) {
  adding_ = false;
  row_ = row;
}

void TF_InvoiceEntry::formActivate() {
  if (!takeShowing()) return;
  saved_.clear();
  setWindowTitle((adding_ ? u"增加"_s : u"修改"_s) + side_.entryWord + u"发票"_s);
  fillHandlers(row_.handlerName, adding_);
  lblYkje->setText(latestInvoiceBalance(side_, row_.partnerSn));
  lblName->setText(row_.partnerName);
  tnote->setText(row_.note);
  tfpno->setText(row_.invoiceNo);
  tkpje->setValue(row_.invoiced);
  {
    // Silences the dateChanged handler, which would otherwise look up a number for the date just
    // before the one set below replaces it.
    const QSignalBlocker quiet(dateCg);
    dateCg->setDate(adding_ ? qos::Clock::today() : dayOf(row_.date));
  }
  gldjh->setText(adding_ ? nextDocNo(u"jxc_fpdjb"_s, u"gl_djh"_s, side_.prefix) : row_.docNo);
  focusInvoiceNumber();
}

// Only zero is refused, so a free invoice may be negative; the registration does the reverse,
// taking zero and refusing amounts below it.
QString TF_InvoiceEntry::amountRefusal(double amount) const {
  return isZeroMoney(amount) ? u"开票金额不能为0！"_s : QString();
}

QString TF_InvoiceEntry::save(double amount, const QString& handlerSn) {
  FreeInvoice e;
  e.kind = side_.kind();
  e.prefix = side_.prefix;
  e.partnerSn = row_.partnerSn;
  e.handlerSn = handlerSn;
  e.amount = amount;
  e.invoiceNo = tfpno->text().trimmed();
  e.note = safeName(tnote->text().trimmed());
  e.date = dateCg->date().toString(kDay);
  e.logText = logText(adding_ ? u"增加开票，"_s : u"修改开票，"_s, amount);
  if (adding_) return addFreeInvoice(e, strToBool(csShdj));
  // No number is passed or returned here: the id tells which row to change, and the caller gets
  // back the number it already had.
  modifyFreeInvoice(row_.id, e);
  return row_.docNo;
}

TF_InvoiceRegistration::TF_InvoiceRegistration(const InvoiceSide& side, QWidget* parent)
    : TF_InvoiceDialog(side, true, parent) {
  setWindowTitle(side.registerCaption);
}

void TF_InvoiceRegistration::prepare(const InvoiceRowView& row) { row_ = row; }

void TF_InvoiceRegistration::formActivate() {
  if (!takeShowing()) return;
  saved_.clear();
  fillHandlers(row_.handlerName, false);
  lblName->setText(row_.partnerName);
  gldjh->setText(row_.docNo);
  dateCg->setDate(dayOf(row_.date));
  lblCgrq->setText(row_.date);
  lblYkje->setText(moneyText(row_.due));
  tnote->clear();
  tfpno->clear();
  // The amount due is offered as the invoiced amount, so a full invoice needs no typing here: a
  // row with 1200 due opens with 1200 entered.
  tkpje->setValue(row_.due);
  focusInvoiceNumber();
}

QString TF_InvoiceRegistration::amountRefusal(double amount) const {
  return amount < 0 ? u"开票金额不能为负数！"_s : QString();
}

// Unlike a free entry, this passes no partner, kind or prefix: the document's register row exists
// already and is addressed by its id.
QString TF_InvoiceRegistration::save(double amount, const QString& handlerSn) {
  DocumentInvoice invoice;
  invoice.id = row_.id;
  invoice.handlerSn = handlerSn;
  invoice.amount = amount;
  invoice.invoiceNo = tfpno->text().trimmed();
  invoice.note = safeName(tnote->text().trimmed());
  invoice.invoiceDate = dateCg->date().toString(kDay);
  invoice.logText = logText(u"发票登记，"_s, amount);
  registerDocumentInvoice(invoice);
  return row_.docNo;
}

TF_InvoiceRecompute::TF_InvoiceRecompute(const InvoiceSide& side, QWidget* parent)
    : TF_RecomputeDialog(
          {u"重新计算发票数据"_s,
           u"通常情况下不需要重新计算发票金额，由于未知原因出现期末\n"
           "发票金额与应开票金额、已开发票金额之间的计算值不一致时，\n"
           "可以使用本功能重新计算期末应开发票金额。\n"
           "此功能只用于期末应开发票金额与应开票金额、已开票金额之\n"
           "间的计算值不一致的情况。"_s,
           u"重新计算可能会修改期末应开发票金额，\r\n\r\n并且不可恢复。现在是否重新计算？"_s, side.partner.word},
          [&side](const QString& partnerSn, const QString& fromDate, const qos::Progress& progress) {
            // The callback runs after the constructor has returned, so it relies on the captured
            // side still existing.
            recomputeInvoices(side.kind(), partnerSn, fromDate, progress);
          },
          parent) {}

TF_InvoiceEntry& invoiceEntryDialog(const InvoiceSide& side) {
  // Sides are told apart by address, not content. An object other than the one from
  // salesInvoices(), even a copy of it, gets the purchase dialog. The two functions below choose
  // the same way.
  if (&side == &salesInvoices()) return *F_Fpxs_Sele();
  return *F_Fpcg_Sele();
}

TF_InvoiceRegistration& invoiceRegistrationDialog(const InvoiceSide& side) {
  if (&side == &salesInvoices()) return *F_Fpxs_Sele2();
  return *F_Fpcg_Sele2();
}

TF_InvoiceRecompute& invoiceRecomputeDialog(const InvoiceSide& side) {
  if (&side == &salesInvoices()) return *F_Fpxs_Js();
  return *F_Fpcg_Js();
}
