/*
 * Loads one member's card, takes an amount to pay in and derives from it the amount credited to
 * the card. Saving runs in a fixed order: payment window, booking, text message, receipt. A
 * cancelled payment, a failed booking or a refused one ends the save early and leaves this dialog
 * open with its entries. The globals openMode and callerForm carry the member key in and the
 * results between the windows, so the points where they are read and cleared matter.
 */
#include "members/cards/hyxf.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "members/cards/hyglsf.h"
#include "members/cards/memberwidgets.h"
#include "members/cards/storedvaluereceipt.h"
#include "members/cards/topup.h"
#include "platform/db/field.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hyxf, F_Hyxf)

TF_Hyxf::TF_Hyxf(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hyxf"_s);
  setWindowTitle(u"储值续费"_s);
  setConfirmButton(u"btnSave"_s);
  auto* page = new QVBoxLayout(this);
  auto* card = new QGroupBox(u"会员卡信息"_s, this);
  auto* cardGrid = new QGridLayout(card);
  hy_bh = qui::namedLabel(this, u"hy_bh"_s);
  hy_name = qui::namedLabel(this, u"hy_name"_s);
  hh_name = qui::namedLabel(this, u"hh_name"_s);
  hy_ye = qui::namedLabel(this, u"hy_ye"_s);
  const QList<QPair<QString, QLabel*>> labels{
      {u"会员卡号："_s, hy_bh}, {u"会员姓名："_s, hy_name}, {u"优惠方式："_s, hh_name}, {u"卡内余额："_s, hy_ye}};
  int row = 0;
  for (const auto& [caption, label] : labels) {
    cardGrid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    label->setMinimumWidth(200);
    cardGrid->addWidget(label, row++, 1);
  }
  page->addWidget(card);

  auto* entry = new QGridLayout;
  tje = members::amountBox(this, u"tje"_s, 99999.99);
  tsjje = members::amountBox(this, u"tsjje"_s, 99999.99);
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(64);
  entry->addWidget(new QLabel(u"续费金额："_s, this), 0, 0, Qt::AlignRight);
  entry->addWidget(tje, 0, 1);
  entry->addWidget(new QLabel(u"实际续费："_s, this), 1, 0, Qt::AlignRight);
  entry->addWidget(tsjje, 1, 1);
  entry->addWidget(new QLabel(u"备注信息："_s, this), 2, 0, Qt::AlignRight);
  entry->addWidget(tnote, 2, 1);
  page->addLayout(entry);
  chkXp = qui::named(new QCheckBox(u"保存后打印小票(F4)"_s, this), u"chkXp"_s);
  page->addWidget(chkXp);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &TF_Hyxf::btnSaveClick);
  connect(tje, &QDoubleSpinBox::valueChanged, this, &TF_Hyxf::amountChanged);
}

void TF_Hyxf::formActivate() {
  // Filled once per showing: back from the payment window, what was typed stays.
  if (!takeShowing()) return;
  // The key is copied at once because btnSaveClick empties openMode for the payment window.
  memberSn_ = openMode;
  // The left join keeps a member whose hh_sn matches no scheme; hh_name and hh_yh1 are then null.
  openSelect(
      u"select a.hy_bh, a.hy_name, a.hy_zhje, b.hh_name, b.hh_yh1 from jxc_hyxx a left join jxc_hyyh b "
      "on b.hh_sn = a.hh_sn where a.hy_sn = :sn"_s,
      {{u"sn"_s, memberSn_}});
  qdb::Query& q = F_DataModule->QuerySelect;
  const bool found = !q.eof();
  hy_bh->setText(found ? q.field(0).asText() : QString());
  hy_name->setText(found ? q.field(1).asText() : QString());
  hy_ye->setText(found ? QString::number(q.field(2).asNumber(), 'f', 2) : QString());
  hh_name->setText(found ? q.field(3).asText() : QString());
  // A missing member, a missing scheme or a null hh_yh1 all give factor 1, so the amount credited
  // equals the amount paid.
  factor_ = found && !q.field(4).isNull() ? q.field(4).asNumber() : 1;
  q.close();
  tje->setValue(0);
  // Reset on its own: if tje already stood at 0, setting it to 0 emits no signal and amountChanged
  // does not run.
  tsjje->setValue(0);
  tnote->clear();
  tje->setFocus(Qt::OtherFocusReason);
  tje->selectAll();
}

// With factor 1.2, entering 100 puts 120 into tsjje. Any change of tje overwrites what tsjje held
// before.
void TF_Hyxf::amountChanged() { tsjje->setValue(tje->value() * factor_); }

bool TF_Hyxf::formKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_F4) return false;
  chkXp->setChecked(true);
  return true;
}

void TF_Hyxf::btnSaveClick() {
  const double paid = tje->value();
  if (isZeroMoney(paid)) {
    qui::info(u"储值金额不能为零！"_s);
    tje->setFocus(Qt::OtherFocusReason);
    tje->selectAll();
    return;
  }
  passKey.clear();
  openParam.clear();
  // Cancelling leaves openMode as it was, so a "1" left over from earlier would pass for a
  // confirmation.
  openMode.clear();
  TF_Hygl_Sf& payment = *F_Hygl_Sf();
  // The amount due goes in before the cash, so that the change is worked out against this payment
  // and not the last one.
  payment.setAmountDue(paid);
  payment.tfkje->setValue(paid);
  for (QWidget* w : std::initializer_list<QWidget*>{payment.chkXp, payment.txp, payment.Lxp}) w->setVisible(false);
  qui::runModal(payment);
  passKey.clear();
  openParam.clear();
  // The answer is read before openMode is emptied again for whoever uses it next.
  const bool confirmed = openMode == u"1"_s;
  openMode.clear();
  if (!confirmed) return;
  members::TopUpBooking done;
  // At factor 1.2 a payment of 100 is booked as paid 100 and credited 120, while the tender covers
  // only the 100. The credited amount is read from its box, not calculated again.
  const members::MemberTopUp topUp{.memberSn = memberSn_,
                                   .paid = paid,
                                   .credited = tsjje->value(),
                                   .note = tnote->text(),
                                   .tender = payment.tender()};
  if (!runGuarded([&] { done = members::topUpMember(topUp); })) return;
  if (!done.refusal.isEmpty()) {
    qui::info(done.refusal);
    return;
  }
  // Set as soon as the booking stands, so that trouble with the message or the receipt cannot hide
  // it from the caller.
  callerForm = u"ok"_s;
  members::SmsOutcome message;
  // Guarded separately from the booking, and its result is not checked: if it throws, message
  // stays Skipped and tellSmsFailures says nothing about it.
  runGuarded([&] { message = members::sendTopUpMessage(memberSn_, paid, done.points); });
  members::tellSmsFailures({message});
  if (chkXp->isChecked()) members::printStoredValueReceipt(done.docNo, 1);
  accept();
}
