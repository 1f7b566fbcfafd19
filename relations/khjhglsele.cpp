/*
 * Edits one goods line of a customer loan: quantity, daily rent, deposit and receiving account.
 * The goods number arrives in passDjh; on showing, the goods' labels and stock are loaded, and the
 * entry boxes are filled from whichever row the current line mode points at. Confirming checks the
 * quantity, reads the cost and hands the line over in two column layouts, one for the loan's own
 * lines and one for the staging rows. The column pairs used for reading and for writing have to
 * stay in step.
 */
#include "relations/khjhglsele.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/linetarget.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khjhgl_Sele, F_Khjhgl_Sele)

namespace {

// Where the line goes: the loan's lines, those of the loan being entered in Q_Jhadd.
docs::LineTarget loanLineTarget() {
  return {u"jxc_khjhsp"_s, u"khjh"_s, [] { return &F_DataModule->Q_Jhadd; }, false};
}

}  // namespace

TF_Khjhgl_Sele::TF_Khjhgl_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Khjhgl_Sele"_s);
  setWindowTitle(u"商品信息(商品借货)"_s);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  group->setLayout(docs::goodsLabelGrid(this, goods));
  layout->addWidget(group);
  auto* entry = new QFormLayout;
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  tzj = docs::lineNumberBox(this, u"tzj"_s, moneyDecimals);
  tyj = docs::lineNumberBox(this, u"tyj"_s, moneyDecimals);
  comYhzh = qui::named(new QComboBox(this), u"comYhzh"_s);
  auto* rent = new QWidget(this);
  auto* rentRow = new QHBoxLayout(rent);
  rentRow->setContentsMargins(0, 0, 0, 0);
  rentRow->addWidget(tzj, 1);
  rentRow->addWidget(new QLabel(u"单位数量的租金"_s, rent));
  // The rent box sits inside a wrapper with its unit label, so focus given to the wrapper is
  // passed on to the box.
  rent->setFocusProxy(tzj);
  entry->addRow(u"数量："_s, tsl);
  entry->addRow(u"每天租金："_s, rent);
  entry->addRow(u"借货押金："_s, tyj);
  entry->addRow(u"收款账户："_s, comYhzh);
  layout->addLayout(entry);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(420);
}

// Nothing is filled unless takeShowing agrees, so an activation it turns down leaves the entered
// values as they are.
void TF_Khjhgl_Sele::formActivate() {
  if (!takeShowing()) return;
  fillPlainComboKeyed(comYhzh, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s);
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, passDjh}});
  if (!q.eof()) docs::fillGoodsLabels(goods, q);
  q.close();
  docs::showGoodsStock(goods, stockQty(docs::currentPickTarget().warehouseSn, passDjh).toDouble());
  setQtyEditFormat(tsl);
  setMoneyEditFormat(tzj);
  setMoneyEditFormat(tyj);
  // These defaults stand when the mode has no row to edit: quantity 1, no rent, no deposit and no
  // account.
  double quantity = 1, rent = 0, deposit = 0;
  QString account;
  const docs::LineTarget target = loanLineTarget();
  const docs::LineMode mode = docs::currentLineMode(target);
  if (qdb::Query* row = docs::lineModeRow(target, mode)) {
    // A staged row has no loan columns of its own: rent is kept in ts_tax, deposit in ts_taxdj and
    // the account in t_zp. confirmLine writes the same pairs, so a change on one side needs the
    // other.
    const bool staged = mode == docs::LineMode::Modify;
    quantity = row->field(staged ? u"ts_sl"_s : u"jh_sl"_s).asNumber();
    rent = row->field(staged ? u"ts_tax"_s : u"jh_zj"_s).asNumber();
    deposit = row->field(staged ? u"ts_taxdj"_s : u"jh_yj"_s).asNumber();
    account = row->field(staged ? u"t_zp"_s : u"jh_kmmc"_s).asText();
  }
  tsl->setValue(quantity);
  tzj->setValue(rent);
  tyj->setValue(deposit);
  // An account that is empty or no longer listed gives -1 and falls back to the first entry.
  const int at = comYhzh->findText(account);
  comYhzh->setCurrentIndex(at >= 0 ? at : 0);
  tsl->setFocus();
  tsl->selectAll();
}

bool TF_Khjhgl_Sele::confirmLine() {
  const double quantity = tsl->value();
  if (quantity <= 0) {
    qui::info(u"数量不能为0或负数，重新输入！"_s);
    return false;
  }
  const docs::PickTarget& pick = docs::currentPickTarget();
  // The cost is read again at every confirmation, for the loan's warehouse and date.
  const double cost = costPriceAt(passDjh, pick.warehouseSn, pick.documentDate());
  const double rent = tzj->value(), deposit = tyj->value();
  const QString account = comYhzh->currentText();
  // The total is cost times quantity, so 4 pieces at a cost of 12.5 give 50; rent and deposit are
  // stored beside it and do not enter it. Both quantity columns start out equal.
  const QVariantMap line{{u"jh_sl"_s, quantity},         {u"jh_sl2"_s, quantity}, {u"jh_dj"_s, cost},
                         {u"jh_zje"_s, cost * quantity}, {u"jh_zj"_s, rent},      {u"jh_yj"_s, deposit},
                         {u"jh_kmmc"_s, account}};
  const QVariantMap staged{{u"ts_dj"_s, cost},  {u"ts_sl"_s, quantity}, {u"ts_zje"_s, cost * quantity},
                           {u"ts_dzl"_s, 1},    {u"ts_tax"_s, rent},    {u"ts_taxdj"_s, deposit},
                           {u"t_zp"_s, account}};
  // Both layouts are built every time, and writeLineByMode receives them together with the target.
  docs::writeLineByMode(loanLineTarget(), line, staged);
  return true;
}
