/*
 * Edits the text-message settings: signature, account, password and templates go through
 * members::saveSmsSettings, the gateway scheme and host through setters of their own. The
 * constructor builds the fields with their length limits, and each new showing fills them from
 * what is stored, putting defaults where the signature or a template is empty. Confirming checks
 * account and password, then the host, and writes only after both pass, so a refusal changes
 * nothing stored and leaves the form open.
 */
#include "members/sms/smscs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/company.h"
#include "core/sysparams.h"
#include "coreui/application.h"
#include "members/cards/smsgateway.h"
#include "members/sms/smsrecords.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Sms_Cs, F_Sms_Cs)

namespace {

// Counted in QString's UTF-16 units, so an emoji, for example, uses two of the 200.
const int kTemplateLength = 200;

// The limit also cuts text set by code: a stored value longer than maxLength shows shortened, and
// confirming then stores the short form.
QLineEdit* settingLine(QWidget* parent, const QString& name, int maxLength) {
  auto* line = qui::named(new QLineEdit(parent), name);
  line->setMaxLength(maxLength);
  return line;
}

// A template box that keeps its text to 200 characters, as typed or pasted.
QPlainTextEdit* templateBox(QWidget* parent, const QString& name) {
  auto* box = qui::named(new QPlainTextEdit(parent), name);
  box->setTabChangesFocus(true);
  box->setFixedHeight(64);
  // textChanged also fires for setPlainText, so a stored template that is too long is cut when
  // formActivate loads it.
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
    const QString text = box->toPlainText();
    if (text.size() <= kTemplateLength) return;
    // This fires textChanged again, but the nested call ends at the length check: 205 pasted
    // characters become 200, and 200 passes. The cut is at the end, so typing in the middle of a
    // full box drops its last character.
    box->setPlainText(text.left(kTemplateLength));
    // setPlainText leaves the cursor at the start; without this, further typing would go in front
    // of the text.
    box->moveCursor(QTextCursor::End);
  });
  return box;
}

}  // namespace

TF_Sms_Cs::TF_Sms_Cs(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Sms_Cs"_s);
  setWindowTitle(u"短信参数定义"_s);
  // Given by object name before the button exists, so it must stay equal to the name btnOK gets
  // below.
  setConfirmButton(u"btnOK"_s);
  auto* page = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  tsign = settingLine(this, u"tsign"_s, 16);
  tuser = settingLine(this, u"tuser"_s, 32);
  tpwd = settingLine(this, u"tpwd"_s, 32);
  tpwd->setEchoMode(QLineEdit::Password);
  tpwd->setStyleSheet(u"lineedit-password-character: 42;"_s);
  cbScheme = qui::named(new QComboBox(this), u"cbScheme"_s);
  cbScheme->addItems({u"http"_s, u"https"_s});
  thost = settingLine(this, u"thost"_s, 255);
  thost->setPlaceholderText(u"主机名或IP地址，可加“:端口”（默认8500）"_s);
  auto* gateway = new QHBoxLayout;
  gateway->addWidget(cbScheme);
  gateway->addWidget(new QLabel(u"://"_s, this));
  gateway->addWidget(thost, 1);
  tcznote = templateBox(this, u"tcznote"_s);
  txfnote = templateBox(this, u"txfnote"_s);
  form->addRow(u"短信签名："_s, tsign);
  form->addRow(u"短信账号："_s, tuser);
  form->addRow(u"短信密码："_s, tpwd);
  form->addRow(u"短信网关："_s, gateway);
  form->addRow(u"充值短信内容："_s, tcznote);
  form->addRow(u"消费短信内容："_s, txfnote);
  page->addLayout(form);
  thelp = qui::named(new QPlainTextEdit(this), u"thelp"_s);
  thelp->setReadOnly(true);
  thelp->setFocusPolicy(Qt::NoFocus);
  thelp->setFixedHeight(200);
  thelp->setPlainText(QStringList{u"短信帮助："_s, u"{hyname} 代表会员姓名，"_s, u"{hybh} 会员卡号，"_s,
                                  u"{hysr} 会员生日，"_s, u"{czje} 充值金额，"_s, u"{xfje} 消费金额，"_s,
                                  u"{czkje} 储值卡余额，"_s, u"{bcjf} 本次消费积分，"_s, u"{zjf} 总积分。"_s,
                                  u"内容不能超过200个字。"_s, u"不能出现“【”和“】”符号，否则发送将失败！"_s}
                          .join(u'\n'));
  page->addWidget(thelp);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnExit);
  connect(btnOK, &QPushButton::clicked, this, &TF_Sms_Cs::btnOKClick);
  resize(560, 560);
}

// An activation for which takeShowing() is false returns at once, so what the operator has typed
// is not overwritten by the stored values.
void TF_Sms_Cs::formActivate() {
  if (!takeShowing()) return;
  const members::SmsSettings s = members::storedSmsSettings();
  tsign->setText(s.sign.isEmpty() ? ownCompany().shortName : s.sign);
  tuser->setText(s.user);
  tpwd->setText(s.password);
  cbScheme->setCurrentText(members::smsGatewayScheme());
  thost->setText(members::smsGatewayHost());
  tcznote->setPlainText(s.topUpNote.isEmpty() ? members::defaultTopUpTemplate() : s.topUpNote);
  txfnote->setPlainText(s.saleNote.isEmpty() ? members::defaultSaleTemplate() : s.saleNote);
  tsign->setFocus(Qt::OtherFocusReason);
  // An unreadable password loads as empty, and confirming refuses an empty one, so the operator
  // has to type it again before anything can be saved.
  if (s.passwordRefused) qui::info(u"保存的短信密码已无法读取，请重新输入密码！"_s);
}

void TF_Sms_Cs::btnOKClick() {
  const members::SmsSettings s{tsign->text(), tuser->text(), tpwd->text(), tcznote->toPlainText(),
                               txfnote->toPlainText()};
  // The refusal checks the account before the password, so the focus follows the same order: with
  // an account filled in, the password must be what is missing.
  if (const QString refusal = members::smsSettingsRefusal(s); !refusal.isEmpty()) {
    qui::info(refusal);
    (s.user.trimmed().isEmpty() ? tuser : tpwd)->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString host = thost->text().trimmed();
  // An empty host passes and is stored as empty; only a filled one is checked.
  if (!host.isEmpty() && !members::isValidSmsGatewayHost(host)) {
    qui::info(u"短信网关地址不正确，请填写主机名或IP地址，可加“:端口”！"_s);
    thost->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The database write comes first: when it fails, the form stays open and the gateway scheme and
  // host keep their old values.
  if (!runGuarded([&] { members::saveSmsSettings(s); })) return;
  members::setSmsGatewayScheme(cbScheme->currentText());
  members::setSmsGatewayHost(host);
  accept();
}

void TF_Sms_Cs::formClose() {
  // The password leaves the form with it.
  tpwd->clear();
}
