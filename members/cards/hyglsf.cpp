/*
 * Asks for a payment in four amounts and keeps the change current while they are entered. The
 * caller has to set the amount due before the cash, because a change in an amount box runs
 * computeChange, which measures against due_. Activation then clears the other three amounts but
 * leaves the caller's cash alone. Confirming goes by the change shown in zlje, and the caller
 * reads the split through tender() after the window has closed.
 */
#include "members/cards/hyglsf.h"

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
#include "core/globals.h"
#include "core/numberformat.h"
#include "members/cards/memberwidgets.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Sf, F_Hygl_Sf)

namespace {

QDoubleSpinBox* sfAmountBox(QWidget* parent, const QString& name) {
  QDoubleSpinBox* box = members::amountBox(parent, name, 9999999.99, true);
  box->setMinimumWidth(200);
  return box;
}

QLabel* sfRedLabel(QWidget* parent, const QString& name) {
  QLabel* label = qui::namedLabel(parent, name);
  QFont big = label->font();
  big.setPixelSize(20);
  big.setBold(true);
  label->setFont(big);
  label->setStyleSheet(u"color: red;"_s);
  label->setMinimumWidth(160);
  return label;
}

}  // namespace

TF_Hygl_Sf::TF_Hygl_Sf(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Hygl_Sf"_s);
  setWindowTitle(u"收费窗口"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  page->addLayout(grid);
  yfje = sfRedLabel(this, u"yfje"_s);
  zlje = sfRedLabel(this, u"zlje"_s);
  tfkje = sfAmountBox(this, u"tfkje"_s);
  tyhk = sfAmountBox(this, u"tyhk"_s);
  twx = sfAmountBox(this, u"twx"_s);
  tzfb = sfAmountBox(this, u"tzfb"_s);
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(32);
  int row = 0;
  // Each call fills the next grid row, so the calls below must stay in the order wanted on screen.
  // With currency set, a red ￥ in the field's own font goes in front.
  auto add = [&](const QString& caption, QWidget* field, bool currency = false) {
    grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    if (currency) {
      auto* sign = new QLabel(u"￥"_s, this);
      sign->setFont(field->font());
      sign->setStyleSheet(u"color: red;"_s);
      auto* pair = new QHBoxLayout;
      pair->addWidget(sign);
      pair->addWidget(field, 1);
      grid->addLayout(pair, row, 1);
    } else {
      grid->addWidget(field, row, 1);
    }
    ++row;
  };
  add(u"应收金额："_s, yfje, true);
  add(u"现金金额："_s, tfkje);
  add(u"信用卡："_s, tyhk);
  add(u"微信："_s, twx);
  add(u"支付宝："_s, tzfb);
  add(u"单据备注："_s, tnote);
  add(u"找零金额："_s, zlje, true);

  auto* printRow = new QHBoxLayout;
  chkXp = qui::named(new QCheckBox(u"打印小票(F4)"_s, this), u"chkXp"_s);
  txp = qui::named(new QLineEdit(u"1"_s, this), u"txp"_s);
  txp->setMaxLength(1);
  txp->setFixedWidth(36);
  txp->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]"_s), txp));
  Lxp = qui::named(new QLabel(u"份"_s, this), u"Lxp"_s);
  printRow->addWidget(chkXp);
  printRow->addWidget(txp);
  printRow->addWidget(Lxp);
  printRow->addStretch();
  page->addLayout(printRow);

  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &TF_Hygl_Sf::btnSaveClick);
  // Values set from code arrive here too, such as the cash TF_Hyxf fills in before showing the
  // window.
  for (QDoubleSpinBox* box : {tfkje, tyhk, twx, tzfb})
    connect(box, &QDoubleSpinBox::valueChanged, this, &TF_Hygl_Sf::computeChange);
}

void TF_Hygl_Sf::formActivate() {
  // Activation can come again during one showing, for instance when a message box closes;
  // returning here keeps the split already entered.
  if (!takeShowing()) return;
  holdChange_ = true;
  for (QDoubleSpinBox* box : {tyhk, twx, tzfb}) box->setValue(0);
  tnote->clear();
  zlje->setText(u"0"_s);
  tfkje->setFocus(Qt::OtherFocusReason);
  tfkje->selectAll();
  holdChange_ = false;
}

void TF_Hygl_Sf::setAmountDue(double amount) {
  due_ = amount;
  yfje->setText(moneyText(amount));
}

void TF_Hygl_Sf::computeChange() {
  // An empty yfje means no amount due has been set yet, so there is nothing to compare with.
  if (holdChange_ || yfje->text().isEmpty()) return;
  const double paid = tfkje->value() + tyhk->value() + twx->value() + tzfb->value();
  // Due 100 with 50 cash and 60 WeChat gives 10.00; 99.50 paid in all gives -0.50, which
  // btnSaveClick refuses. Rounding drops the binary remainder of sums such as 0.1 + 0.2 against
  // 0.3.
  zlje->setText(QString::number(qnum::roundHalfAway(paid - due_, 2), 'f', 2));
}

void TF_Hygl_Sf::btnSaveClick() {
  const QString change = zlje->text().isEmpty() ? u"0"_s : zlje->text();
  if (change.toDouble() < 0) {
    qui::info(u"付款金额不足，不能保存！"_s);
    tfkje->setFocus(Qt::OtherFocusReason);
    tfkje->selectAll();
    return;
  }
  // Callers tell a confirmation from a cancel by openMode, so it is set only past the check and
  // before the window closes.
  openMode = u"1"_s;
  accept();
}

// The amounts are as handed over, with the change not taken off: 120 cash for 100 due gives cash
// 120 and change 20.
members::Tender TF_Hygl_Sf::tender() const {
  return {.cash = tfkje->value(),
          .creditCard = tyhk->value(),
          .wechat = twx->value(),
          .alipay = tzfb->value(),
          .change = zlje->text().toDouble()};
}

// Both an empty box and 0 give 1; the box holds a single digit, so the result lies between 1 and
// 9.
int TF_Hygl_Sf::receiptCopies() const { return std::max(1, txp->text().toInt()); }

bool TF_Hygl_Sf::formKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_F4) return false;
  chkXp->setChecked(true);
  txp->setFocus(Qt::OtherFocusReason);
  txp->selectAll();
  return true;
}

void TF_Hygl_Sf::formClose() {
  for (QWidget* w : std::initializer_list<QWidget*>{chkXp, txp, Lxp}) w->setVisible(true);
}
