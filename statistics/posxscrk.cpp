/*
 * Lists the cash put into and taken out of the tills and records new movements. The list form
 * keeps its last statement and values, so that it can reopen the same list after an entry. For a
 * new movement it hands the direction to the modal dialog through the global passKey; the dialog
 * asks for amount and cashier, stores the row through recordCashMovement and accepts, upon which
 * the list is reopened.
 */
#include "statistics/posxscrk.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "statistics/poscashqueries.h"
#include "statistics/tillparts.h"

using namespace Qt::StringLiterals;

namespace {

using queries::textColumn;
using statistics::yuanColumn;

// The column names must match those selected by cashMovementsStatement, rkje, ckje and dnote being
// aliases made there. The view is used twice: to build the grid and to set it up again on
// activation.
queries::QueryView cashMovementView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gl_djh"_s, u"单据号"_s, true), textColumn(u"crk_rq"_s, u"开单日期"_s, true),
               yuanColumn(u"rkje"_s, u"入款金额"_s, true), yuanColumn(u"ckje"_s, u"出款金额"_s, true),
               textColumn(u"dnote"_s, u"单据类型"_s),      textColumn(u"a_name"_s, u"收银员"_s),
               textColumn(u"a_name2"_s, u"操作员"_s)};
  v.hidden = {u"id"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

// Anything but "c" counts as cash in, the same rule by which the dialog sets its direction.
QString prefixOf(const QString& direction) { return direction == u"c"_s ? u"CK"_s : u"RK"_s; }

}  // namespace

namespace statistics {

// The number shown is a proposal, since another entry may have taken it while the dialog was open.
// If it is found in jxc_crk, a new one is drawn; check and insert share one transaction. The
// caller must go on with the returned number, which is the one stored.
QString recordCashMovement(const QString& direction, const QString& shownNo, double amount, const QString& cashier) {
  qdb::Transaction t(F_DataModule->ADOConn);
  QString number = shownNo;
  if (!queryValue(u"select 1 from jxc_crk where gl_djh = :n limit 1"_s, {{u"n"_s, number}}).isEmpty())
    number = nextDocNo(u"jxc_crk"_s, u"gl_djh"_s, prefixOf(direction));
  // The amount keeps its sign and the flag alone tells the direction: -50 with "r" is later listed
  // as -50 under rkje. a_name takes the cashier chosen, a_name2 the current operator.
  execSql(
      u"insert into jxc_crk (gl_djh, crk_rq, crk_flag, crk_je, crk_note, a_name, a_name2) "
      "values (:n, :rq, :flag, :je, '', :a, :a2)"_s,
      {{u"n"_s, number},
       {u"rq"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)},
       {u"flag"_s, direction},
       {u"je"_s, amount},
       {u"a"_s, cashier},
       {u"a2"_s, curOperatorName}});
  t.commit();
  return number;
}

}  // namespace statistics

TF_Posxs_Crk::TF_Posxs_Crk(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Crk"_s);
  setWindowTitle(u"POS 出入款管理"_s);
  btn_Rk = addCommand(u"btn_Rk"_s, u"入款"_s);
  btn_Ck = addCommand(u"btn_Ck"_s, u"出款"_s);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  comSyy = addChoice(u"收银员名称或编号："_s, u"comSyy"_s);
  addSearchButton(u"btnSearch"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Poscrk, cashMovementView());
  body()->addWidget(cxGrid1, 1);
  setCurrentGrid(cxGrid1);

  onSearch = [this] { runSearch(); };
  onPrint = [this] {
    statistics::previewView(u"poscrk.fr3"_s, F_DataModule->Q_Poscrk, queries::periodBounds(tdate1, tdate2), this);
  };
  connect(btn_Rk, &QPushButton::clicked, this, [this] { enterMovement(u"r"_s); });
  connect(btn_Ck, &QPushButton::clicked, this, [this] { enterMovement(u"c"_s); });
}

void TF_Posxs_Crk::formActivate() {
  if (!takeShowing()) return;
  {
    // The guard covers the filling of dates, cashiers and grid, and ends with this block, before
    // search() runs once with everything set.
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate1, tdate2);
    statistics::fillCashierBox(comSyy);
    queries::applyView(*cxGrid1, cashMovementView());
  }
  search();
}

void TF_Posxs_Crk::formClose() { F_DataModule->Q_Poscrk.close(); }

void TF_Posxs_Crk::runSearch() {
  // The statement binds :a only when a cashier is chosen, so the map is emptied first; otherwise
  // the value of an earlier search would remain in it.
  params_.clear();
  sql_ = statistics::cashMovementsStatement(queries::periodBounds(tdate1, tdate2), statistics::chosenCashier(comSyy),
                                            params_);
  openList();
}

// Uses the kept statement and values rather than the input fields, so changes made there since the
// last search have no effect on a reopened list.
void TF_Posxs_Crk::openList() { openQuery(F_DataModule->Q_Poscrk, sql_, params_); }

void TF_Posxs_Crk::enterMovement(const QString& direction) {
  // Must be set before the dialog is shown, because its formActivate reads it; it is cleared once
  // the dialog has closed, so the direction does not linger.
  passKey = direction;
  const bool entered = qui::runModal(*F_Posxs_Crk_Add()) == QDialog::Accepted;
  passKey.clear();
  // The list as last searched: the new movement shows when its day and cashier are listed.
  if (entered) openList();
}

TF_Posxs_Crk_Add::TF_Posxs_Crk_Add(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Crk_Add"_s);
  auto* page = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  gldjh = qui::namedLabel(this, u"gldjh"_s);
  QFont bold = gldjh->font();
  bold.setBold(true);
  gldjh->setFont(bold);
  tje = qui::named(new QDoubleSpinBox(this), u"tje"_s);
  tje->setButtonSymbols(QAbstractSpinBox::NoButtons);
  tje->setAlignment(Qt::AlignRight);
  // The format "￥,0.00;-￥,0.00" whatever the decimal-place parameters say, at most 9 characters.
  tje->setPrefix(u"￥"_s);
  tje->setDecimals(2);
  tje->setGroupSeparatorShown(true);
  // Negative amounts can be entered; zero lies within the range too and is turned down in
  // btnOKClick.
  tje->setRange(-99999.99, 999999.99);
  // The length limit of the inner edit counts the prefix as well: 1 character for the sign plus 9
  // gives 10.
  if (auto* line = tje->findChild<QLineEdit*>()) line->setMaxLength(static_cast<int>(tje->prefix().size()) + 9);
  comSyy = qui::named(new QComboBox(this), u"comSyy"_s);
  fields->addWidget(new QLabel(u"单据号："_s, this), 0, 0);
  fields->addWidget(gldjh, 0, 1);
  fields->addWidget(new QLabel(u"金额："_s, this), 1, 0);
  fields->addWidget(tje, 1, 1);
  fields->addWidget(new QLabel(u"收银员："_s, this), 2, 0);
  fields->addWidget(comSyy, 2, 1);
  fields->setColumnMinimumWidth(1, 180);
  page->addLayout(fields);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, &TF_Posxs_Crk_Add::btnOKClick);
}

void TF_Posxs_Crk_Add::formActivate() {
  if (!takeShowing()) return;
  // Copied into the form, so that the confirmation and the storing work from its own field and not
  // from the global.
  direction_ = passKey == u"c"_s ? u"c"_s : u"r"_s;
  setWindowTitle(direction_ == u"c"_s ? u"出款"_s : u"入款"_s);
  // Only a preview of the number; recordCashMovement checks it again when storing.
  gldjh->setText(nextDocNo(u"jxc_crk"_s, u"gl_djh"_s, prefixOf(direction_)));
  fillOperatorCombo(comSyy, {});
  comSyy->setCurrentIndex(comSyy->count() > 0 ? 0 : -1);
  tje->setValue(0);
  tje->setFocus();
  tje->selectAll();
}

void TF_Posxs_Crk_Add::btnOKClick() {
  const double amount = tje->value();
  // Returning here leaves the dialog open with its input, as does declining the question below.
  if (isZeroMoney(amount)) return qui::info(u"金额不能为0，请重新输入！"_s);
  const QString number = gldjh->text();
  const QString question = direction_ == u"c"_s ? u"您确认生成出款单 "_s + number + u" 吗？"_s
                                                : u"您确认生成入款单吗 "_s + number + u"？"_s;
  if (!qui::question(question)) return;
  // The label takes the number really stored, which can differ from the one just confirmed.
  // accept() comes after the storing, since it is what makes enterMovement reopen the list.
  gldjh->setText(statistics::recordCashMovement(direction_, number, amount, comSyy->currentText()));
  accept();
}

QUARROW_COMMAND_FORM(TF_Posxs_Crk, F_Posxs_Crk)
QUARROW_COMMAND_FORM(TF_Posxs_Crk_Add, F_Posxs_Crk_Add)
