/*
 * Splits a return's refund over five tenders and passes the split to the caller's save function.
 * prepare() has to run before the form is shown: it sets the refund, the save function and the
 * cash entry, and FormActivate() then clears the other tenders. From then on a changed tender
 * recomputes the change, and confirming checks the split, saves it and closes the form if the save
 * reports true.
 */
#include "till/posxsthje.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/numberformat.h"
#include "coreui/displayformat.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "till/tenderedit.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Thje, F_Posxs_Thje)

namespace {

// Ten characters: 9 999 999.99.
constexpr double kRefundLimit = 9999999.99;

}  // namespace

TF_Posxs_Thje::TF_Posxs_Thje(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Thje"_s);
  setWindowTitle(u"退货金额"_s);
  auto* page = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  posyfje = till::amountLabel(this, u"posyfje"_s);
  zlje = till::amountLabel(this, u"zlje"_s);
  tfkje = till::tenderEdit(this, u"tfkje"_s, kRefundLimit);
  tyhk = till::tenderEdit(this, u"tyhk"_s, kRefundLimit);
  tdjq = till::tenderEdit(this, u"tdjq"_s, kRefundLimit);
  twxje = till::tenderEdit(this, u"twxje"_s, kRefundLimit);
  tzfbje = till::tenderEdit(this, u"tzfbje"_s, kRefundLimit);
  tfkje->setFont(till::tenderFont(font()));
  tnote = qui::named(new QLineEdit(this), u"tnote"_s);
  tnote->setMaxLength(32);

  int row = 0;
  auto add = [&](const QString& caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    grid->addWidget(w, row++, 1);
  };
  add(u"商品总额："_s, posyfje);
  add(u"现金金额："_s, tfkje);
  add(u"银行卡："_s, tyhk);
  add(u"代金券："_s, tdjq);
  add(u"微信："_s, twxje);
  add(u"支付宝："_s, tzfbje);
  add(u"单据备注："_s, tnote);
  add(u"找零金额："_s, zlje);
  page->addLayout(grid);

  chkXp = qui::named(new QCheckBox(u"打印小票(F4)"_s, this), u"chkXp"_s);
  chkXp->setFocusPolicy(Qt::NoFocus);
  page->addWidget(chkXp);
  btnOk = qui::namedButton(this, u"btnOk"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  for (QPushButton* b : {btnOk, btnExit}) b->setFocusPolicy(Qt::NoFocus);
  qui::addDialogButtons(page, btnOk, btnExit);
  setConfirmButton(u"btnOk"_s);
  connect(btnOk, &QPushButton::clicked, this, &TF_Posxs_Thje::btnOkClick);
  for (QDoubleSpinBox* e : tenders()) connect(e, &QDoubleSpinBox::valueChanged, this, [this] { computeChange(); });
}

// The order matters: refund_ comes first because a changed entry runs computeChange() at once, and
// the decimals come before the value because a spin box rounds what it is given to the decimals it
// has. The decimals are kept within 2 to 6: 0 becomes 2 and 8 becomes 6.
void TF_Posxs_Thje::prepare(double refund, int decimals, std::function<bool(const till::TillRefund&)> save) {
  refund_ = refund;
  save_ = std::move(save);
  for (QDoubleSpinBox* e : tenders()) e->setDecimals(std::clamp(decimals, 2, 6));
  posyfje->setText(formatByMask(refund, moneyDisplayFormat(std::clamp(decimals, 2, 6))));
  tfkje->setValue(refund);
}

void TF_Posxs_Thje::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Thje::FormActivate() {
  // Cash is left out, as prepare() has already put the refund there. computeChange() is still
  // called below, since setting 0 over 0 raises no signal.
  for (QDoubleSpinBox* e : {tyhk, tdjq, twxje, tzfbje}) e->setValue(0);
  tnote->clear();
  btnOk->setEnabled(true);
  computeChange();
  tfkje->setFocus(Qt::OtherFocusReason);
  tfkje->selectAll();
}

void TF_Posxs_Thje::computeChange() {
  double paid = 0;
  for (QDoubleSpinBox* e : tenders()) paid += e->value();
  // Rounding removes binary residue: 0.7 in cash and 0.1 by card add up to slightly less than 0.8,
  // which a refund of 0.8 would otherwise refuse as short.
  change_ = qnum::roundHalfAway(paid - refund_, 2);
  zlje->setText(moneyText(change_));
}

QString TF_Posxs_Thje::refusal() const {
  // A negative tender would book money taken from the customer on a refund.
  for (const QDoubleSpinBox* e : tenders())
    if (e->value() < 0) return u"付款金额不能为负数，不能保存！"_s;
  // Tested after the signs: 120 in cash and -20 by card would cover a refund of 100 with change 0
  // and pass here.
  if (change_ < 0) return u"付款金额不足，不能保存！"_s;
  return {};
}

void TF_Posxs_Thje::btnOkClick() {
  // F5 calls this method directly, so a disabled button alone would not stop it.
  if (!btnOk->isEnabled()) return;
  computeChange();
  if (const QString refused = refusal(); !refused.isEmpty()) {
    qui::info(refused);
    return;
  }
  const till::TillRefund split{.returnNo = {},
                               .sale = {},
                               .refund = refund_,
                               .cash = tfkje->value(),
                               .bankCard = tyhk->value(),
                               .voucher = tdjq->value(),
                               .wechat = twxje->value(),
                               .alipay = tzfbje->value(),
                               .change = change_,
                               .note = tnote->text()};
  btnOk->setEnabled(false);  // a second F5 while the return is saved saves nothing more
  // Without a save function the split counts as saved. The button comes back on either result, so
  // a failed save can be tried again.
  const bool saved = !save_ || save_(split);
  btnOk->setEnabled(true);
  if (saved) accept();
}

bool TF_Posxs_Thje::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F4:
      chkXp->toggle();
      return true;
    case Qt::Key_F5:
      btnOkClick();
      return true;
    default:
      return false;
  }
}
