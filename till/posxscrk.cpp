/*
 * Takes an amount from the cashier and stores it as a cash movement into or out of the drawer.
 * CashMovementForm does the work for both directions: each showing proposes a number and resets
 * the amount, and confirming passes both to till::recordCashMovement, which writes the row and its
 * log line. The two derived dialogs supply only the caption, number prefix, flag and amount
 * length.
 */
#include "till/posxscrk.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "coreui/displayformat.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "till/posmainform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Rk, F_Posxs_Rk)
QUARROW_COMMAND_FORM(TF_Posxs_Ck, F_Posxs_Ck)

namespace till {

QString recordCashMovement(const CashDirection& direction, const QString& shownNo, double amount,
                           const QString& supervisor) {
  // Covers the number check, the row and the log line together; an exception on the way leaves
  // before t.commit().
  qdb::Transaction t(F_DataModule->ADOConn);
  QString number = shownNo;
  // A row found means the proposed number was used after this dialog showed it, so a fresh one is
  // drawn; otherwise the cashier's number stays.
  if (!queryValue(u"select 1 from jxc_crk where gl_djh = :n limit 1"_s, {{u"n"_s, number}}).isEmpty())
    number = nextDocNo(u"jxc_crk"_s, u"gl_djh"_s, direction.prefix);
  // The amount is stored as entered in both directions. Only crk_flag tells money in from money
  // out, so whoever sums crk_je has to look at it.
  execSql(
      u"insert into jxc_crk (gl_djh, crk_rq, crk_flag, crk_je, crk_note, a_name, a_name2) "
      "values (:n, :rq, :flag, :je, '', :a, :sup)"_s,
      {{u"n"_s, number},
       {u"rq"_s, qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
       {u"flag"_s, direction.flag},
       {u"je"_s, amount},
       {u"a"_s, curOperatorName},
       {u"sup"_s, supervisor}});
  writeLog(u"POS"_s + direction.caption + number + u"，金额"_s + QString::number(amount, 'f', 2) + u"，柜长"_s +
           supervisor + u"授权"_s);
  t.commit();
  return number;
}

}  // namespace till

CashMovementForm::CashMovementForm(till::CashDirection direction, QWidget* parent)
    : qui::BaseForm(parent), direction_(std::move(direction)) {
  // The parameter was moved from in the initialiser list, so the body must read the member
  // direction_.
  setWindowTitle(direction_.caption);
  auto* page = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  a_name = qui::namedLabel(this, u"a_name"_s);
  gldjh = qui::namedLabel(this, u"gldjh"_s);
  for (QLabel* l : {a_name, gldjh}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  tje = qui::named(new QDoubleSpinBox(this), u"tje"_s);
  tje->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tje->setAlignment(Qt::AlignRight);

  fields->addWidget(new QLabel(u"收银员："_s, this), 0, 0);
  fields->addWidget(a_name, 0, 1);
  fields->addWidget(new QLabel(direction_.caption + u"单号："_s, this), 1, 0);
  fields->addWidget(gldjh, 1, 1);
  fields->addWidget(new QLabel(direction_.caption + u"金额："_s, this), 2, 0);
  fields->addWidget(tje, 2, 1);
  fields->setColumnMinimumWidth(1, 180);
  page->addLayout(fields);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, &CashMovementForm::btnOKClick);
}

void CashMovementForm::formActivate() {
  // FormActivate sets the amount back to 0, so it runs only when takeShowing() grants it and not
  // at every activation.
  if (takeShowing()) FormActivate();
}

void CashMovementForm::FormActivate() {
  a_name->setText(curOperatorName);
  gldjh->setText(nextDocNo(u"jxc_crk"_s, u"gl_djh"_s, direction_.prefix));
  // The money format as the parameters now say, within the direction's field length.
  setMoneyEditFormat(tje);
  // The length limit counts the prefix too, so it is added and must be read after the format is
  // set: a one-character prefix and amountLength 8 allow 9 characters.
  if (auto* line = tje->findChild<QLineEdit*>())
    line->setMaxLength(static_cast<int>(tje->prefix().size()) + direction_.amountLength);
  tje->setValue(0);
  tje->setFocus();
  tje->selectAll();
}

void CashMovementForm::btnOKClick() {
  // If recording throws, accept() is not reached and the dialog stays open with the amount still
  // in it.
  gldjh->setText(till::recordCashMovement(direction_, gldjh->text(), tje->value(), authOperatorName));
  accept();
}

bool CashMovementForm::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F5:
      btnOKClick();
      return true;
    default:
      return false;
  }
}

// Eight characters include the decimal point, so with two decimals the largest entry is 99999.99.
TF_Posxs_Rk::TF_Posxs_Rk(QWidget* parent)
    : CashMovementForm({.caption = u"入款"_s, .prefix = u"RK"_s, .flag = u"r"_s, .amountLength = 8}, parent) {
  setObjectName(u"F_Posxs_Rk"_s);
}

// One character more than for money in: up to 999999.99 with two decimals.
TF_Posxs_Ck::TF_Posxs_Ck(QWidget* parent)
    : CashMovementForm({.caption = u"出款"_s, .prefix = u"CK"_s, .flag = u"c"_s, .amountLength = 9}, parent) {
  setObjectName(u"F_Posxs_Ck"_s);
}
