/*
 * Splits the amount due of a sale over cash, cards, voucher and mobile payments, posts the sale
 * and sees to its receipt. FormActivate takes the total from the till form and the card balance
 * from passKey, and fills in a split that pays exactly. Each edit leads to computeChange, whose
 * result refusal() checks before btnSaveClick posts through till::completeTillSale. finishSale
 * then closes the form, sends the member's message, prints and resets the till. holdChange_
 * suspends the calculation while several fields are set, and passValue with the state of btnSave
 * guards against a second save.
 */
#include "till/posxsfk.h"

#include <cmath>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "coreui/application.h"
#include "coreui/displayformat.h"
#include "members/cards/salemessage.h"
#include "platform/db/dberror.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "till/posmainform.h"
#include "till/posreceipt.h"
#include "till/tenderedit.h"
#include "till/tillsale.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Fk, F_Posxs_Fk)

namespace {

// The ceiling applies only to cash beyond the amount due, see refusal().
constexpr double kFkHighestCash = 99999;
const QString kFkMoneyMask = u"￥,0.00;-￥,0.00"_s;

QString fkPlainDecimal(double v) { return QString::number(v, 'g', 15); }

}  // namespace

namespace till {

// Cuts the total to the given places without rounding: "104.867" gives 104.86 with "2" or an empty
// setting, 104.8 with "1" and 104 with "0". Working on the text avoids binary error; 1.15 * 100
// truncated would give 114. A text with fewer places than asked for is taken whole.
double amountDueOfTotal(const QString& totalText, const QString& decimals) {
  const QString total = totalText.trimmed();
  const QString places = decimals.trimmed().isEmpty() ? u"2"_s : decimals.trimmed();
  if (places == u"0"_s) return std::trunc(total.toDouble());
  const qsizetype point = total.indexOf(u'.');
  return (point < 0 ? total : total.left(point + 1 + places.toInt())).toDouble();
}

}  // namespace till

TF_Posxs_Fk::TF_Posxs_Fk(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Fk"_s);
  setWindowTitle(u"付款"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  yfje = till::amountLabel(this, u"yfje"_s);
  zhje = qui::namedLabel(this, u"zhje"_s);
  zlje = till::amountLabel(this, u"zlje"_s);
  zhje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  tfkje = till::tenderEdit(this, u"tfkje"_s, 9999999.99);
  tczk = till::tenderEdit(this, u"tczk"_s, 9999999.99);
  tyhk = till::tenderEdit(this, u"tyhk"_s, 9999999.99);
  tdjq = till::tenderEdit(this, u"tdjq"_s, 9999999.99);
  twxje = till::tenderEdit(this, u"twxje"_s, 9999999.99);
  tzfbje = till::tenderEdit(this, u"tzfbje"_s, 9999999.99);
  tmlje = till::tenderEdit(this, u"tmlje"_s, 999.99);
  // Holds the cashier's highest round-off, loaded by FormActivate and read by tmljeKeyUp and
  // refusal(); it is kept hidden.
  tmlje2 = till::tenderEdit(this, u"tmlje2"_s, 9999999.99);
  tmlje2->hide();
  tfkje->setFont(till::tenderFont(font()));
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(32);

  int row = 0;
  auto add = [&](const QString& caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    grid->addWidget(w, row, 1);
    ++row;
  };
  add(u"应付金额："_s, yfje);
  add(u"现金金额："_s, tfkje);
  add(u"储值卡："_s, tczk);
  add(u"银行卡："_s, tyhk);
  add(u"代金券："_s, tdjq);
  add(u"微信："_s, twxje);
  add(u"支付宝："_s, tzfbje);
  add(u"抹零金额："_s, tmlje);
  add(u"单据备注："_s, tnote);
  add(u"找零金额："_s, zlje);
  auto* balance = new QHBoxLayout;
  balance->addWidget(new QLabel(u"账户余额："_s, this));
  balance->addWidget(zhje);
  // Row 2 is that of the stored-value field added above, so the balance stands beside it; a row
  // inserted before it must move this number too.
  grid->addLayout(balance, 2, 2);
  page->addLayout(grid);

  auto* printRow = new QHBoxLayout;
  chkXp = qui::named(new QCheckBox(u"打印小票(F4)"_s, this), u"chkXp"_s);
  txp = qui::named(new QLineEdit(this), u"txp"_s);
  txp->setMaxLength(1);
  txp->setFixedWidth(30);
  // One digit allows 0 to 9 copies; an emptied field counts as 0 when finishSale converts it.
  txp->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]"_s), txp));
  printRow->addWidget(chkXp);
  printRow->addWidget(txp);
  printRow->addWidget(new QLabel(u"份"_s, this));
  printRow->addStretch();
  page->addLayout(printRow);

  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &TF_Posxs_Fk::btnSaveClick);
  connect(btnExit, &QPushButton::clicked, this, &TF_Posxs_Fk::btnExitClick);

  for (QDoubleSpinBox* e : tenders())
    connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
      // The stored value taken never passes the card's balance.
      if (e == tczk && tczk->value() > balance_) {
        // Blocking the signal keeps the correction from entering this handler again; the change is
        // computed once below. With a balance of 50, typing 80 leaves 50.
        const QSignalBlocker quiet(tczk);
        tczk->setValue(balance_);
      }
      computeChange();
    });
  tmlje->installEventFilter(this);
  // Enter is handled in formKeyDown, which walks enterOrder() and skips disabled fields, so the
  // widgets' own Enter handling is switched off.
  for (QWidget* w : enterOrder()) setEnterMovesFocus(w, false);
}

QList<QWidget*> TF_Posxs_Fk::enterOrder() const {
  return {tfkje, tczk, tyhk, tdjq, twxje, tzfbje, tmlje, tnote, btnSave, btnExit, chkXp, txp};
}

void TF_Posxs_Fk::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Fk::FormActivate() {
  // The fields are filled one after another, and the half-filled states must not reach the change
  // display.
  holdChange_ = true;
  // A successful save leaves the button disabled, so each showing has to enable it again.
  btnSave->setEnabled(true);
  TF_PosMainForm& till = *F_PosMainForm();
  due_ = till::amountDueOfTotal(till.saleTotal(), csPosfkws);
  // The fields show at least two decimals even when the setting cuts the amount due to fewer: "0"
  // gives a whole due_ but two decimals here, and "4" gives four.
  const int decimals = std::clamp(csPosfkws.trimmed().isEmpty() ? 2 : csPosfkws.toInt(), 2, 6);
  for (QDoubleSpinBox* e : tenders()) e->setDecimals(decimals);
  yfje->setText(
      formatByMask(due_, moneyDisplayFormat(decimals).isEmpty() ? kFkMoneyMask : moneyDisplayFormat(decimals)));
  tmlje->setValue(0);
  showChange(0);
  for (QDoubleSpinBox* e : tenders()) e->setValue(0);
  tnote->clear();
  tfkje->setValue(due_);
  const QString balanceText = passKey.isEmpty() ? u"0"_s : passKey;
  // Must be set before tczk is filled below: its handler still runs while holdChange_ is on and
  // caps the value at balance_.
  balance_ = balanceText.toDouble();
  zhje->setText(moneyText(balance_));
  // The comparison is with the text "0", which also stands in for an empty passKey; then there is
  // no card to pay from.
  tczk->setEnabled(balanceText != u"0"_s);
  const double balance = balance_;
  // The card pays first and cash covers the rest. For 104.80 due, a balance of 200 gives card
  // 104.80 and cash 0; a balance of 50 gives card 50 and cash 54.80.
  if (balance >= due_) {
    tfkje->setValue(0);
    tczk->setValue(due_);
  } else if (balance > 0) {
    tczk->setValue(balance);
    tfkje->setValue(due_ - balance);
  }
  // A cashier without a row or a value gets 0, which permits no round-off.
  tmlje2->setValue(
      queryValue(u"select a_zreoje from jxc_admin where a_name = :a order by id limit 1"_s, {{u"a"_s, curOperatorName}})
          .toDouble());
  const till::ReceiptSettings receipt = till::readReceiptSettings();
  chkXp->setChecked(receipt.printAfterSale);
  txp->setText(receipt.copies);
  tfkje->setFocus(Qt::OtherFocusReason);
  tfkje->selectAll();
  holdChange_ = false;
}

void TF_Posxs_Fk::computeChange() {
  if (holdChange_ || yfje->text().isEmpty()) return;
  double sum = tmlje->value();
  for (QDoubleSpinBox* e : tenders()) sum += e->value();
  // The round-off counts like a payment: 104 in cash and 0.80 rounded off settle 104.80. Rounding
  // to cents removes binary remainders, since a tiny negative one would make refusal() reject an
  // exact payment.
  showChange(qnum::roundHalfAway(sum - due_, 2));
}

void TF_Posxs_Fk::showChange(double change) {
  change_ = change;
  zlje->setText(moneyText(change));
}

// Caps the round-off at the cashier's limit, then sets the first positive tender to what remains
// after it and the others. With 104.80 due and all in cash, a round-off of 0.80 makes the cash
// 104.00. Anything the customer paid beyond the due is overwritten in that field, so this must run
// only after a real edit of the round-off.
void TF_Posxs_Fk::tmljeKeyUp() {
  holdChange_ = true;
  if (tmlje->value() > tmlje2->value()) tmlje->setValue(tmlje2->value());
  const auto all = tenders();
  for (QDoubleSpinBox* first : all) {
    if (!(first->value() > 0)) continue;
    double others = 0;
    for (QDoubleSpinBox* e : all)
      if (e != first) others += e->value();
    const QSignalBlocker quiet(first);
    first->setValue(due_ - tmlje->value() - others);
    break;
  }
  holdChange_ = false;
  computeChange();
}

// Returns the first reason against saving, or an empty text. It reads change_ as last computed, so
// computeChange() has to run before it, as in btnSaveClick.
QString TF_Posxs_Fk::refusal() const {
  for (const QDoubleSpinBox* e : tenders())
    if (e->value() < 0) return u"付款金额不能为负数，不能保存！"_s;
  if (change_ < 0) return u"付款金额不足，不能保存！"_s;
  // Checked again because a value pasted or turned by the mouse wheel causes no key release and so
  // passes by tmljeKeyUp.
  if (tmlje->value() > tmlje2->value())
    return u"您的最大抹零金额为："_s + fkPlainDecimal(tmlje2->value()) + u"元，不能超过这一数值！"_s;
  // Both conditions must hold: 120000 in cash for a sale of 120000 passes, while 100000 for a sale
  // of 50 is refused.
  if (tfkje->value() > due_ && tfkje->value() > kFkHighestCash) return u"付款金额太高，不能保存！"_s;
  return {};
}

void TF_Posxs_Fk::btnSaveClick() {
  // F5 arrives here without going through the button, so its disabled state has to be tested
  // explicitly.
  if (passValue.isEmpty() || !btnSave->isEnabled()) return;
  computeChange();
  if (const QString refused = refusal(); !refused.isEmpty()) {
    qui::info(refused);
    return;
  }
  TF_PosMainForm& till = *F_PosMainForm();
  // Asked before anything is locked, so a cashier who declines can simply change the amounts.
  if (tczk->isEnabled() && !till.hy_bh->text().isEmpty() && balance_ < due_ &&
      !qui::question(u"该会员卡余额不足，请收取现金，\n\n或使用联合结账完成结算。\n\n确认结账吗？"_s))
    return;
  // Both marks are set before posting, so a further F5 or click handled meanwhile ends at the
  // first test.
  btnSave->setEnabled(false);
  if (passValue == u"1"_s) passValue.clear();
  const till::TillPayment payment{.saleNo = till.gldjh->text(),
                                  .cardNo = till.hy_bh->text(),
                                  .warehouseSn = qui::currentKey(till.comCk),
                                  .salespersonSn = qui::currentKey(till.comUser),
                                  .due = due_,
                                  .roundOff = tmlje->value(),
                                  .cash = tfkje->value(),
                                  .storedValue = tczk->value(),
                                  .bankCard = tyhk->value(),
                                  .voucher = tdjq->value(),
                                  .wechat = twxje->value(),
                                  .alipay = tzfbje->value(),
                                  .change = change_,
                                  .note = tnote->text()};
  // A refusal of the posting is the cashier's to read as written; any other failure goes to
  // the program's error notice. A save cut off from the server may have been made there all
  // the same: the till finds out at its next action (paying again here finds it too).
  QString postingRefusal;
  QString savedNo;
  // A refusal is caught inside the guarded call, which therefore ends normally and reports
  // success; that is why saved is set to false below.
  bool saved = runGuarded([&] {
    try {
      savedNo = till::completeTillSale(payment);
    } catch (const PostingRefused& e) {
      postingRefusal = e.message();
    } catch (const qdb::DbError& e) {
      if (e.cause() == qdb::DbError::Cause::Unreachable) till.noteUnsureSave();
      throw;
    }
  });
  if (!postingRefusal.isEmpty()) {
    saved = false;
    qui::info(postingRefusal);
  }
  if (!saved) {
    // Nothing of the sale was written: the cashier may pay again or cancel.
    passValue = u"1"_s;
    // Goes with restoring passValue: with only one of the two undone, the next attempt would stop
    // at the first test of this method.
    btnSave->setEnabled(true);
    return;
  }
  // A number other lines held meanwhile was left for a fresh one: the receipt and the message
  // name the number saved.
  finishSale(savedNo.isEmpty() ? payment.saleNo : savedNo);
}

void TF_Posxs_Fk::finishSale(const QString& saleNo) {
  // The cashier's print choices are read before accept() ends the dialog.
  const bool print = chkXp->isChecked();
  const int copies = txp->text().toInt();
  accept();
  // The member's consumption message goes out once the sale is saved.
  members::SmsOutcome message;
  // Guarded on its own, so a failed message does not keep the receipt from printing or the till
  // from being reset.
  runGuarded([&] { message = members::sendSaleMessage(saleNo); });
  members::tellSmsFailures({message});
  if (print) till::printPosReceipt(frxReport1, saleNo, copies);
  F_PosMainForm()->setInitValue({});
}

bool TF_Posxs_Fk::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      btnExitClick();
      return true;
    case Qt::Key_F5:
      btnSaveClick();
      return true;
    case Qt::Key_F4:
      chkXp->toggle();
      txp->setFocus(Qt::OtherFocusReason);
      txp->selectAll();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QList<QWidget*> order = enterOrder();
      const qsizetype at = order.indexOf(focusWidget());
      if (at < 0) return false;
      // Starts after the focused field and wraps round: from txp, the last, it goes to tfkje.
      // Disabled or hidden widgets are passed over, such as tczk when there is no balance.
      for (qsizetype i = 1; i <= order.size(); ++i) {
        QWidget* next = order.at((at + i) % order.size());
        if (next->isEnabled() && next->isVisible()) {
          next->setFocus(Qt::TabFocusReason);
          if (auto* spin = qobject_cast<QDoubleSpinBox*>(next)) spin->selectAll();
          break;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool TF_Posxs_Fk::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tmlje && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter pressed in the field before moves the focus here, and its release then arrives at
    // tmlje. Acting on it would overwrite the first tender, for example 200 in cash with the
    // amount due, although no round-off was typed.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape) tmljeKeyUp();
  }
  return qui::BaseForm::eventFilter(watched, event);
}
