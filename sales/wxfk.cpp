/*
 * Takes a phone-wallet payment in a modal dialog and reports to its caller whether it was paid and
 * how much. takeMobilePayment hands the order over in globals, formActivate copies it into the
 * inputs, and the pay and query handlers check those inputs, build a signed body and give it to
 * exchange. The parsed answer goes to evaluate, which turns it into a message, a database row and
 * outcome_. When the gateway asks for a query, pendingOrder_ and pendingAmount_ tie the later
 * query to that payment. Input is held during the exchange, so evaluate reads the same order
 * number, code and amount that were sent.
 */
#include "sales/wxfk.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/company.h"
#include "core/globals.h"
#include "core/requestfiles.h"
#include "core/sysparams.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "sales/wxfkgateway.h"
#include "sales/wxfkmessages.h"
#include "sales/wxfkrecord.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Wxfk, F_Wxfk)

namespace {

// While installed, no key, click, wheel or close reaches any window: the dialog waiting for
// the gateway keeps painting but takes no input, and a scanner's keys meanwhile are dropped
// rather than typed into the next payment.
class WxfkInputHold : public QObject {
 public:
  WxfkInputHold() { qApp->installEventFilter(this); }
  ~WxfkInputHold() override { qApp->removeEventFilter(this); }

 protected:
  // Returning true swallows the event before its receiver sees it. Both widgets and windows are
  // matched because Qt delivers input to the QWindow first and then to a widget; other objects,
  // such as timers, keep their events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return watched->isWidgetType() || watched->isWindowType();
      case QEvent::Close:
        // Swallowing a close event is not enough to refuse it: it starts out accepted, and Qt
        // would go on to close the window unless it is ignored here.
        event->ignore();
        return true;
      default:
        return false;
    }
  }
};

QString amountText(double yuan) { return QString::number(yuan, 'f', 2); }

// What the operator calls a request field that comes from the settings or the workstation.
QString fieldCaption(const QString& name) {
  static const QHash<QString, QString> captions{{u"body"_s, u"公司简称"_s},
                                                {u"mch_id"_s, u"商户号"_s},
                                                {u"mch_create_ip"_s, u"本机IP地址"_s},
                                                {u"auth_code"_s, u"授权码"_s},
                                                {u"out_trade_no"_s, u"销售单号"_s}};
  // A field missing from the table, such as nonce_str, is shown under its own name.
  return captions.value(name, name);
}

// Refuses, naming it, a field whose value XML cannot carry: such a request is never built.
bool fieldsCanGo(const wxfk::Fields& fields) {
  const QString field = wxfk::fieldXmlCannotCarry(fields);
  if (field.isEmpty()) return true;
  qui::info(fieldCaption(field) + u"中含有不能发送的字符（如空字符），请修改后再试！"_s);
  return false;
}

}  // namespace

MobilePaymentResult takeMobilePayment(const QString& docNo, double amount, const QString& caller) {
  // formActivate reads the first two globals when the dialog opens, but evaluate reads passFlag as
  // late as the moment a row is written. All three must therefore stay set until runModal has
  // returned.
  payDjh = docNo;
  returnValue = amountText(amount);
  passFlag = caller;
  TF_Wxfk& dialog = *F_Wxfk();
  qui::runModal(dialog);
  payDjh.clear();
  returnValue.clear();
  passFlag.clear();
  return dialog.outcome();
}

TF_Wxfk::TF_Wxfk(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Wxfk"_s);
  setWindowTitle(u"微信支付宝付款"_s);
  auto* main = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setVerticalSpacing(10);

  tsqm = qui::named(new QLineEdit(this), u"tsqm"_s);
  tsqm->setMaxLength(64);
  // The validator lets blanks through so that a code with spaces around it can be entered;
  // btnFkClick trims it. A blank in the middle, as in "1345 678", passes here but is refused by
  // isPaymentCode.
  tsqm->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9 ]*"_s), tsqm));
  tsqm->setMinimumWidth(320);
  auto* hint = new QLabel(u"手机微信钱包或支付宝付款的二维码"_s, this);
  hint->setStyleSheet(u"color: gray"_s);
  tddh = qui::named(new QLineEdit(this), u"tddh"_s);
  tddh->setMaxLength(32);
  // This restrains typing only. Text put in by setText is not held back by a validator, and an
  // empty field satisfies the pattern, so orderNumberOk checks the number again before a request
  // is built.
  tddh->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9]*"_s), tddh));
  tzje = qui::named(new QDoubleSpinBox(this), u"tzje"_s);
  tzje->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tzje->setDecimals(2);
  // The range admits 0, which btnFkClick refuses, so an amount of zero can be displayed but not
  // sent.
  tzje->setRange(0, 9999999.99);
  tzje->setAlignment(Qt::AlignRight);
  tzje->setMinimumWidth(140);
  auto* amountRow = new QHBoxLayout;
  amountRow->addWidget(tzje);
  amountRow->addWidget(new QLabel(u"元"_s, this));
  amountRow->addStretch(1);
  rfk = qui::named(new QPlainTextEdit(this), u"rfk"_s);
  rfk->setReadOnly(true);
  rfk->setFocusPolicy(Qt::ClickFocus);
  rfk->setFixedHeight(110);

  form->addRow(u"授权码："_s, tsqm);
  form->addRow(QString(), hint);
  form->addRow(u"销售单号："_s, tddh);
  form->addRow(u"付款金额："_s, amountRow);
  form->addRow(u"返回信息："_s, rfk);
  main->addLayout(form);

  lblWait = qui::named(new QLabel(u"正在等待支付网关应答，请稍候……"_s, this), u"lblWait"_s);
  lblWait->setStyleSheet(u"color: #b00000; font-weight: bold"_s);
  lblWait->setAlignment(Qt::AlignCenter);
  lblWait->hide();
  main->addWidget(lblWait);

  auto* buttons = new QHBoxLayout;
  const QList<QPushButton*> row = qui::addButtons(
      buttons, {{u"付款(F5)"_s, u"btnFk"_s}, {u"付款查询(F6)"_s, u"btnFkcx"_s}, {u"退出(Esc)"_s, u"btnCancel"_s}});
  btnFk = row[0];
  btnFkcx = row[1];
  btnCancel = row[2];
  // An auto-default button in a dialog answers Enter when it has the focus. With that off, Enter
  // cannot start a query or leave the dialog just because one of those buttons was used last.
  for (QPushButton* b : row) b->setAutoDefault(false);
  main->addLayout(buttons);
  setConfirmButton(u"btnFk"_s);
  connect(btnFk, &QPushButton::clicked, this, [this] { btnFkClick(); });
  connect(btnFkcx, &QPushButton::clicked, this, [this] { btnFkcxClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Prepares the inputs for the order in the hand-over globals. outcome_ is reset first, so closing
// the dialog without paying reports unpaid instead of the result of an earlier showing.
// pendingOrder_ outlives a showing: opening the dialog again for the same order brings the query
// button back.
void TF_Wxfk::formActivate() {
  if (!takeShowing()) return;
  outcome_ = {};
  // A payment waiting for its query belongs to its order: another sale starts without it.
  if (pendingOrder_ != payDjh) pendingOrder_.clear();
  rfk->clear();
  btnFkcx->setVisible(!pendingOrder_.isEmpty());
  tsqm->clear();
  tddh->setText(payDjh);
  tzje->setValue(returnValue.toDouble());
  tsqm->setFocus();
}

// F6 counts only while the query button is shown, which is to say when a payment was left pending.
// Going through click() also respects a disabled button, which a direct call to btnFkcxClick would
// not.
bool TF_Wxfk::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F6 && btnFkcx->isVisible()) {
    btnFkcx->click();
    return true;
  }
  return false;
}

bool TF_Wxfk::orderNumberOk(const QString& number) {
  if (wxfk::isOrderNumber(number)) return true;
  qui::info(number.isEmpty() ? u"销售单号不能为空！"_s : u"销售单号只能由字母和数字组成！"_s);
  tddh->setFocus();
  return false;
}

// Checks code, amount and order number in turn; the first that fails is named in a message, and
// nothing is sent. The checks run on trimmed text, and the same trimmed values go into the
// request.
void TF_Wxfk::btnFkClick() {
  pendingOrder_.clear();
  btnFkcx->hide();
  const QString code = tsqm->text().trimmed();
  if (code.isEmpty()) {
    qui::info(u"授权码不能为空！"_s);
    tsqm->setFocus();
    return;
  }
  if (!wxfk::isPaymentCode(code)) {
    qui::info(u"授权码只能由数字组成！"_s);
    tsqm->setFocus();
    return;
  }
  const double amount = tzje->value();
  if (amount <= 0) {
    qui::info(u"付款金额必须大于0！"_s);
    tzje->setFocus();
    return;
  }
  const QString orderNo = tddh->text().trimmed();
  if (!orderNumberOk(orderNo)) return;

  // PayFields is filled by position and its members are all strings, so two values swapped here
  // would still compile. The order is code, merchant number, nonce, body, order number, fee in
  // fen, local IP.
  const wxfk::Fields fields = wxfk::payFields(
      {code, csMchid, randomNonce(), ownCompany().shortName, orderNo, wxfk::feeText(amount), localIp});
  if (!fieldsCanGo(fields)) return;
  const std::optional<wxfk::Answer> answer = exchange(wxfk::requestBody(fields, csKey));
  if (answer) evaluate(*answer, Flag::Pay);
}

// Asks for the state of the order number now in the field, which may have been edited since the
// payment. The answer can still be shown then, but evaluate compares the number with pendingOrder_
// before it counts anything as paid.
void TF_Wxfk::btnFkcxClick() {
  const QString orderNo = tddh->text().trimmed();
  if (!orderNumberOk(orderNo)) return;
  const wxfk::Fields fields = wxfk::queryFields(csMchid, randomNonce(), orderNo);
  if (!fieldsCanGo(fields)) return;
  const std::optional<wxfk::Answer> answer = exchange(wxfk::requestBody(fields, csKey));
  if (answer) evaluate(*answer, Flag::Query);
}

// Posts the body with the input held and gives back the parsed answer. A reply that arrives but is
// no well-formed XML is not nullopt: it yields an Answer without fields, which evaluate reports as
// a failure.
std::optional<wxfk::Answer> TF_Wxfk::exchange(const QByteArray& body) {
  showWaiting(true);
  const qnet::HttpAnswer reply = wxfk::postToGateway(body);
  showWaiting(false);
  if (!reply.ok) {
    // The text of an earlier answer must not stand beside the message of a request that got none.
    rfk->clear();
    qui::info(u"错误提示: "_s + reply.error);
    return std::nullopt;
  }
  rfk->setPlainText(QString::fromUtf8(reply.body));
  return wxfk::Answer::parse(reply.body);
}

// Called in pairs, true before the post and false after it. Qt keeps override cursors on a stack,
// so a second call with true would need its own restore. The hold matters because events are
// processed during the post, and a click could otherwise start a second request inside the first.
void TF_Wxfk::showWaiting(bool waiting) {
  if (waiting) {
    inputHold_ = std::make_unique<WxfkInputHold>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
    inputHold_.reset();
  }
  // The inputs are enabled again before the focus is set below, since a disabled widget cannot
  // take it.
  for (QWidget* w : {static_cast<QWidget*>(tsqm), static_cast<QWidget*>(tddh), static_cast<QWidget*>(tzje),
                     static_cast<QWidget*>(btnFk), static_cast<QWidget*>(btnFkcx), static_cast<QWidget*>(btnCancel)})
    w->setEnabled(!waiting);
  lblWait->setVisible(waiting);
  if (waiting) return;
  // The next scan replaces the code just sent.
  tsqm->setFocus();
  tsqm->selectAll();
}

void TF_Wxfk::evaluate(const wxfk::Answer& answer, Flag flag) {
  const QString orderNo = tddh->text().trimmed();
  const double amount = tzje->value();
  // An answer whose signature fails is not the gateway's: a failure like any other.
  if (!answer.signedWith(csKey) || answer.field(u"status"_s) != u"0"_s) {
    qui::info(flag == Flag::Pay ? u"支付失败"_s : u"查询失败"_s);
    return;
  }
  if (answer.field(u"result_code"_s) == u"0"_s) {
    const QString state = answer.field(u"trade_state"_s);
    // A pay answer that carries a trade_state is shown like a query answer and does not count as
    // paid: btnFkClick has emptied pendingOrder_, so the condition below fails.
    if (flag == Flag::Query || !state.isEmpty()) {
      const QString answered = answer.field(u"out_trade_no"_s);
      if (state == u"SUCCESS"_s && !pendingOrder_.isEmpty() && pendingOrder_ == orderNo &&
          (answered.isEmpty() || answered == orderNo)) {
        // The amount remembered when the payment became pending is reported, not the one in the
        // field, which may have been changed since. No row is written here; the pending payment
        // got its row when it was sent.
        outcome_ = {true, pendingAmount_};
        pendingOrder_.clear();
      }
      qui::info(wxfk::tradeStateText(state) + u" 付款金额："_s + answer.field(u"total_fee"_s) + u" 分"_s);
      return;
    }
    // The gateway's own order number is preferred, and the number sent stands in when the answer
    // leaves it out.
    const QString paidOrder = answer.field(u"out_trade_no"_s).isEmpty() ? orderNo : answer.field(u"out_trade_no"_s);
    wxfk::recordPayment({paidOrder, tsqm->text().trimmed(), paidOrder, wxfk::feeText(amount), localIp,
                         answer.field(u"service"_s), answer.field(u"err_code"_s), answer.field(u"err_msg"_s),
                         answer.field(u"trade_type"_s), answer.field(u"transaction_id"_s),
                         answer.field(u"out_transaction_id"_s), csMchid, answer.field(u"time_end"_s), passFlag});
    // The dialog stays open after a success. The caller learns of it through outcome() once the
    // dialog is closed.
    outcome_ = {true, amount};
    qui::info(u"支付成功"_s);
    return;
  }
  // Here result_code was not "0", but the payment is undecided rather than refused. It is recorded
  // with the pay service and a fixed text in place of the gateway's err_msg, and the order is kept
  // for a query. outcome_ is left as it is, and the message below still follows.
  if (flag == Flag::Pay && answer.field(u"need_query"_s) == u"Y"_s) {
    wxfk::recordPayment({orderNo, tsqm->text().trimmed(), orderNo, wxfk::feeText(amount), localIp, wxfk::kPayService,
                         answer.field(u"err_code"_s), u"需要查询"_s, answer.field(u"trade_type"_s),
                         answer.field(u"transaction_id"_s), answer.field(u"out_transaction_id"_s), csMchid,
                         answer.field(u"time_end"_s), passFlag});
    pendingOrder_ = orderNo;
    pendingAmount_ = amount;
    btnFkcx->show();
  }
  const QString message = answer.field(u"err_msg"_s);
  qui::info(message.isEmpty() ? (flag == Flag::Pay ? u"支付失败"_s : u"查询失败"_s) : message);
}
