/*
 * Collects one amount owed, receipt or payment and saves it through the registration functions,
 * with captions and fields chosen by the RegistrationKind. The list calls prepareAdd() or
 * prepareModify() first, which only store data; the widgets are filled when the dialog is
 * activated for a showing. btnOKClick() then checks the input, saves, and records the number that
 * savedNumber() returns. The kind is held by reference, so it must outlive the dialog.
 */
#include "accounts/registrationdialog.h"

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
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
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

namespace {}  // namespace

TF_RegistrationEntry::TF_RegistrationEntry(const RegistrationKind& kind, QWidget* parent)
    : qui::BaseForm(parent), kind_(kind) {
  setConfirmButton(u"btnOK"_s);
  const QString word = kind.partner.word;
  gldjh = qui::named(new QLabel, u"gldjh"_s);
  gldjh->setStyleSheet(u"color: red; font-weight: bold;"_s);
  dateCg = qui::dateEdit(u"dateCg"_s);
  partnerName = qui::named(new QLabel, kind.partner.name);
  partnerBalance = qui::named(new QLabel, u"lblBalance"_s);
  tgsj = qui::named(new QDoubleSpinBox, u"tgsj"_s);
  tgsj->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tgsj->setRange(-99999.99, 999999.99);  // at most 9 characters
  tgsj->setAlignment(Qt::AlignRight);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  tnote = qui::named(new QLineEdit, u"tnote"_s);
  tnote->setMaxLength(64);
  chkDy = qui::named(new QCheckBox(u"保存后打印"_s), u"chkDy"_s);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(nullptr, u"btnExit"_s, u"退出(Esc)"_s);

  auto* partnerBox = qui::named(new QGroupBox(word + u"信息"_s), u"gbPartner"_s);
  auto* pg = new QGridLayout(partnerBox);
  pg->addWidget(new QLabel(u"单据编号："_s), 0, 0);
  pg->addWidget(gldjh, 0, 1);
  pg->addWidget(new QLabel(u"开单日期："_s), 0, 2);
  pg->addWidget(dateCg, 0, 3);
  pg->addWidget(new QLabel(word + u"名称："_s), 1, 0);
  pg->addWidget(partnerName, 1, 1);
  pg->addWidget(new QLabel(kind.partner.kind == u"kh"_s ? u"应收金额："_s : u"应付金额："_s), 1, 2);
  pg->addWidget(partnerBalance, 1, 3);
  pg->setColumnStretch(1, 1);

  auto* g = new QGridLayout;
  // Each row's last widget advances the counter, so the optional account row needs no fixed
  // positions. The note lands in row 3 when the account combo exists and in row 2 otherwise.
  int row = 0;
  g->addWidget(new QLabel(kind.amountCaption + u"："_s), row, 0);
  g->addWidget(tgsj, row, 1);
  g->addWidget(new QLabel(u"元"_s), row++, 2);
  g->addWidget(new QLabel(u"经办人："_s), row, 0);
  g->addWidget(comUser, row++, 1);
  // Other kinds leave comYhzh null, which is why each later use tests it first.
  if (kind.receipt) {
    comYhzh = qui::named(new QComboBox, u"comYhzh"_s);
    g->addWidget(new QLabel(kind.accountField), row, 0);
    g->addWidget(comYhzh, row++, 1);
  }
  g->addWidget(new QLabel(u"备注："_s), row, 0);
  g->addWidget(tnote, row++, 1, 1, 2);
  g->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkDy);
  qui::addDialogButtons(buttons, btnOK, btnExit);

  auto* main = new QVBoxLayout(this);
  main->addWidget(partnerBox);
  main->addLayout(g);
  main->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  // The document number depends on the date, so a new entry is renumbered when the date changes.
  // An entry being modified keeps its number.
  connect(dateCg, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (adding_)
      gldjh->setText(nextDocNoForDate(u"jxc_ysyfk"_s, u"gl_djh"_s, kind_.docKind, date.toString(u"yyyy-MM-dd"_s)));
  });
  resize(460, 260);
}

// Resetting the whole entry keeps the number, amount, note and account of an earlier modification
// out of the new one.
void TF_RegistrationEntry::prepareAdd(const QString& partnerSn, const QString& name) {
  adding_ = true;
  entry_ = {};
  entry_.partnerSn = partnerSn;
  entry_.partnerName = name;
  handlerName_.clear();
}

void TF_RegistrationEntry::prepareModify(const RegistrationEntry& entry, const QString& handlerName) {
  adding_ = false;
  entry_ = entry;
  handlerName_ = handlerName;
}

bool TF_RegistrationEntry::printAfterSave() const { return chkDy->isChecked(); }

// A second fill() would overwrite what the user has typed, so it runs only when takeShowing()
// returns true.
void TF_RegistrationEntry::formActivate() {
  if (takeShowing()) fill();
}

void TF_RegistrationEntry::fill() {
  // Cleared at the start of the showing, so closing without saving leaves savedNumber() empty
  // instead of returning the previous entry's number.
  saved_.clear();
  setWindowTitle(adding_ ? kind_.addCaption : kind_.modifyCaption);
  // A null u_jy counts as 0, so such users are listed too. The combos must be filled before the
  // selections below, which search their items.
  fillComboKeyedWhere(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s, u"ifnull(u_jy, 0) = 0"_s, {});
  if (comYhzh) fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  partnerName->setText(entry_.partnerName);
  partnerBalance->setText(moneyText(currentBalance(entry_.partnerSn, kind_.partner.kind).toDouble()));
  setMoneyEditFormat(tgsj);
  if (adding_) {
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    if (comYhzh) comYhzh->setCurrentIndex(comYhzh->count() > 0 ? 0 : -1);
    tnote->clear();
    tgsj->setValue(0);
    // Without the blocker, setting the date could fire dateChanged and fetch a number that the
    // next line fetches anyway.
    const QSignalBlocker quiet(dateCg);
    dateCg->setDate(qos::Clock::today());
    gldjh->setText(nextDocNo(u"jxc_ysyfk"_s, u"gl_djh"_s, kind_.docKind));
  } else {
    // findText() gives -1 for a name that is not in the list, which leaves the combo without a
    // selection.
    comUser->setCurrentIndex(comUser->findText(handlerName_));
    if (comYhzh) comYhzh->setCurrentIndex(comYhzh->findText(entry_.account));
    tnote->setText(entry_.note);
    tgsj->setValue(entry_.amount);
    const QSignalBlocker quiet(dateCg);
    // The first ten characters drop any time part, which the date format would not accept.
    dateCg->setDate(QDate::fromString(entry_.date.left(10), u"yyyy-MM-dd"_s));
    gldjh->setText(entry_.docNo);
  }
  tgsj->setFocus();
  tgsj->selectAll();
}

bool TF_RegistrationEntry::btnOKClick() {
  // Takes over text still being typed, so that value() below is current.
  tgsj->interpretText();
  if (isZeroMoney(tgsj->value())) {
    qui::info(kind_.zeroRefusal);
    tgsj->setFocus();
    return false;
  }
  const QString handler = chosenHandler(comUser);
  if (handler.isEmpty()) return false;
  // Works on a copy, so a refused save leaves entry_ as it was prepared for the next try.
  RegistrationEntry e = entry_;
  e.amount = tgsj->value();
  e.handlerSn = handler;
  e.account = comYhzh && comYhzh->currentIndex() >= 0 ? comYhzh->currentText() : QString();
  e.note = safeName(tnote->text().trimmed());
  e.date = dateCg->date().toString(u"yyyy-MM-dd"_s);
  try {
    // For a new entry the number shown in gldjh is only a preview: it is not passed on, and the
    // number returned by addRegistration() is the one that counts.
    if (adding_) {
      saved_ = addRegistration(kind_, e, strToBool(csShdj));
    } else {
      modifyRegistration(kind_, e);
      saved_ = e.docNo;
    }
  } catch (const PostingRefused& refused) {
    // A refusal keeps the dialog open with its input, and saved_ stays empty because the
    // assignment was never reached. Other exceptions pass through to the caller.
    qui::info(refused.message());
    return false;
  }
  accept();
  return true;
}

// Kinds are compared by address, which works because each kind function returns one static object.
// A copy of a kind would match none of the tests and get the supplier payment dialog.
TF_RegistrationEntry& registrationDialog(const RegistrationKind& kind) {
  if (&kind == &customerAmountsOwed()) return *F_Yskdj_Sele();
  if (&kind == &supplierAmountsOwed()) return *F_Yfkdj_Sele();
  if (&kind == &customerReceipts()) return *F_Ysksk_Sele();
  return *F_Yfkfk_Sele();
}
