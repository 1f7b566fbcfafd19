/*
 * Shows the money of one document and takes a payment or receipt against it, with the wording and
 * tables of the supplier or customer supplied by side_. A fresh showing fills the two lists and
 * then reads the document into doc_. Saving checks the input, packs it into a DocPaymentEntry and
 * passes it with that same doc_ to saveDocPayment, which does the database work. A refusal leaves
 * the dialog open with its input; success puts the amount into returnValue and accepts.
 */
#include "accounts/docpaymentdialog.h"

#include <QCheckBox>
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

#include "accounts/handlerbox.h"
#include "core/amounts.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// The read-only amounts of the document always show two decimals.

QLineEdit* readOnlyAmount(const QString& name) {
  auto* edit = qui::named(new QLineEdit, name);
  edit->setReadOnly(true);
  // Neither Tab nor a click can bring the focus here, so the keyboard moves only through the
  // fields that take input.
  edit->setFocusPolicy(Qt::NoFocus);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

}  // namespace

// Only a reference to the side is kept, so it must outlive the dialog; the two descriptors are
// function-local statics, which do.
TF_DocPayment::TF_DocPayment(const DocPaymentSide& side, QWidget* parent) : qui::BaseForm(parent), side_(side) {
  setWindowTitle(side.caption);
  // Given by object name because the button itself is created only further down; the two names
  // must stay the same.
  setConfirmButton(u"btnSave"_s);

  gldjh = qui::named(new QLabel, u"gldjh"_s);
  gldjh->setStyleSheet(u"color: red; font-weight: bold;"_s);
  dateCg = qui::named(new QDateEdit, u"dateCg"_s);
  dateCg->setDisplayFormat(u"yyyy-MM-dd"_s);
  dateCg->setCalendarPopup(true);
  partnerName = qui::named(new QLabel, side.partnerName);
  partnerBalance = qui::named(new QLabel, side.balanceLabel);
  tyfje = readOnlyAmount(u"tyfje"_s);
  tsfje = readOnlyAmount(u"tsfje"_s);
  thkje = readOnlyAmount(u"thkje"_s);
  tje = qui::named(new QDoubleSpinBox, u"tje"_s);
  tje->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tje->setRange(-99999.99, 999999.99);  // at most 9 characters
  tje->setAlignment(Qt::AlignRight);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  comYhzh = qui::named(new QComboBox, u"comYhzh"_s);
  tnote = qui::named(new QLineEdit, u"tnote"_s);
  // Limits only what is typed: saveDocPayment puts the document number or the date and amount in
  // front of it, so the stored notes are longer.
  tnote->setMaxLength(64);
  chkQk = qui::named(new QCheckBox(side.clearOnlyCaption), u"chkQk"_s);
  btnSave = qui::named(new QPushButton(u"保存(F5)"_s), u"btnSave"_s);
  btnExit = qui::named(new QPushButton(u"退出(Esc)"_s), u"btnExit"_s);
  // The side's text marks its line break with \r, which becomes \n for the label.
  auto* hint = qui::named(new QLabel(QString(side.hint).replace(u'\r', u'\n')), u"lblHint"_s);
  hint->setStyleSheet(u"color: red;"_s);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"单据编号："_s));
  top->addWidget(gldjh, 1);
  top->addWidget(new QLabel(side.dateCaption));
  top->addWidget(dateCg);

  auto* partnerBox = qui::named(new QGroupBox(side.groupCaption), u"gbPartner"_s);
  auto* pg = new QGridLayout(partnerBox);
  pg->addWidget(new QLabel(side.nameCaption), 0, 0);
  pg->addWidget(partnerName, 0, 1);
  pg->addWidget(new QLabel(side.dueCaption), 0, 2);
  pg->addWidget(partnerBalance, 0, 3);
  pg->setColumnStretch(1, 1);

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(side.dueCaption), 0, 0);
  g->addWidget(tyfje, 0, 1);
  g->addWidget(new QLabel(side.paidCaption), 0, 2);
  g->addWidget(tsfje, 0, 3);
  g->addWidget(new QLabel(side.laterCaption), 1, 0);
  g->addWidget(thkje, 1, 1);
  g->addWidget(new QLabel(side.amountCaption), 1, 2);
  g->addWidget(tje, 1, 3);
  g->addWidget(new QLabel(u"经办人："_s), 2, 0);
  g->addWidget(comUser, 2, 1);
  g->addWidget(new QLabel(side.accountCaption), 2, 2);
  g->addWidget(comYhzh, 2, 3);
  g->addWidget(new QLabel(u"备注："_s), 3, 0);
  g->addWidget(tnote, 3, 1, 1, 3);
  g->addWidget(chkQk, 4, 0, 1, 4);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSave);
  buttons->addWidget(btnExit);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(partnerBox);
  main->addLayout(g);
  main->addLayout(buttons);
  main->addWidget(hint);

  setTabOrder(dateCg, tje);
  setTabOrder(tje, comUser);
  setTabOrder(comUser, comYhzh);
  setTabOrder(comYhzh, tnote);
  setTabOrder(tnote, chkQk);
  setTabOrder(chkQk, btnSave);
  setTabOrder(btnSave, btnExit);

  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  // Ticking and unticking both put the open amount back, dropping a typed one. The signal is
  // clicked, not toggled, so the setChecked(false) in loadDocument does not run this.
  connect(chkQk, &QCheckBox::clicked, this, [this] { tje->setValue(doc_.open()); });
  resize(560, 330);
}

// The dialog is refilled each time it is shown; coming back to it from another window while
// it is open keeps what the operator typed.
void TF_DocPayment::formActivate() {
  if (!takeShowing()) return;
  // The lists come first because loadDocument looks up the document's handler and account in them.
  fillLists();
  loadDocument();
}

void TF_DocPayment::fillLists() {
  // Only users whose u_jy is 0 or null are offered, so the handler of an old document may be
  // absent from the list.
  fillComboKeyedWhere(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s, u"ifnull(u_jy, 0) = 0"_s, {});
  fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
}

void TF_DocPayment::loadDocument() {
  // A copy of the global, so that saving still goes to the document loaded here if passDjh changes
  // while the dialog is open.
  docNo_ = passDjh;
  doc_ = readDocumentMoney(side_, docNo_);
  if (side_.partnerIntoCurGhsSn) curGhsSn = doc_.partnerSn;

  gldjh->setText(docNo_);
  chkQk->setChecked(false);
  tnote->clear();
  dateCg->setDate(qos::Clock::today());
  partnerName->setText(doc_.partnerName);

  const int handler = comUser->findText(doc_.handlerName);
  // A handler missing from the list falls back to the first entry, and an empty list to no
  // selection: findText gives -1, so the index becomes 0 with three users and stays -1 with none.
  comUser->setCurrentIndex(handler >= 0 ? handler : (comUser->count() > 0 ? 0 : -1));
  // An account name that is not in the list leaves no account chosen.
  comYhzh->setCurrentIndex(comYhzh->findText(doc_.account));

  tyfje->setText(formatByMask(doc_.due, moneyDisplayFormat(moneyDecimals)));
  tsfje->setText(formatByMask(doc_.paid, moneyDisplayFormat(moneyDecimals)));
  thkje->setText(formatByMask(doc_.paidLater, moneyDisplayFormat(moneyDecimals)));
  // The format is set before the value because a QDoubleSpinBox rounds a value to the decimals it
  // has at that moment.
  setMoneyEditFormat(tje);
  tje->setValue(doc_.open());
  // The partner's whole balance, queried separately; the other amounts belong to this document
  // alone.
  partnerBalance->setText(moneyText(currentBalance(doc_.partnerSn, side_.partnerKind).toDouble()));
  // Without this right the date stays at today, set above, and the entry is saved under it.
  dateCg->setEnabled(checkRight(u"wlzk"_s, 11));
  tje->setFocus();
  tje->selectAll();
}

bool TF_DocPayment::btnSaveClick() {
  // Takes in text still being edited, so that value() agrees with the field even when saving
  // starts with the focus in it.
  tje->interpretText();
  const double amount = tje->value();
  // Only zero is refused here; negative amounts pass, and the field's range allows them.
  if (isZeroMoney(amount)) {
    qui::info(side_.zeroRefusal());
    tje->setFocus();
    return false;
  }
  const QString handler = chosenHandler(comUser);
  if (handler.isEmpty()) return false;
  // A number that names no document (or one whose partner or handler is gone) has nobody to
  // register the money for and no document to record it on.
  if (!doc_.found) {
    qui::info(u"单据【"_s + docNo_ + u"】不存在，不能"_s + side_.verb + u"！"_s);
    return false;
  }

  DocPaymentEntry entry;
  entry.docNo = docNo_;
  entry.amount = amount;
  entry.handlerSn = handler;
  entry.account = comYhzh->currentIndex() >= 0 ? comYhzh->currentText() : QString();
  entry.note = safeName(tnote->text().trimmed());
  entry.date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  entry.clearOnly = chkQk->isChecked();
  // Only PostingRefused is turned into a message. Any other exception leaves this method before
  // returnValue is set or the dialog accepted.
  try {
    saveDocPayment(side_, entry, doc_);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
    return false;
  }
  // Set before accept() so that the amount is there when the opener regains control; 12.50 is
  // handed over as "12.5".
  returnValue = plainAmount(amount);
  accept();
  return true;
}

QUARROW_COMMAND_FORM(TF_Yfkgl_Fk, F_Yfkgl_Fk)
QUARROW_COMMAND_FORM(TF_Yskgl_Sk, F_Yskgl_Sk)
