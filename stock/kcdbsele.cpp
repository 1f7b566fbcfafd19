/*
 * Lets the operator enter the quantity and price of one goods on a stock transfer. The constructor
 * builds the boxes once; each showing then loads the goods named by passDjh, its stock in the
 * source warehouse and the values that fit the current line mode. On OK, confirmLine checks the
 * quantity, computes the amount through the transfer's price rule and writes the line by the mode
 * of target_. The stock it compares with is the one held in goods, not a fresh query.
 */
#include "stock/kcdbsele.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "stock/kcdbrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcdb_Sele, F_Kcdb_Sele)

namespace {

// Given to target_ as a function, so F_DataModule is looked up when the lines are needed and not
// when the dialog is built.
qdb::Query* transferEntryLines() { return &F_DataModule->Q_Dbsp; }

// A price or quantity of at most nine characters.
QDoubleSpinBox* entryBox(QWidget* parent, const QString& name, int decimals) {
  QDoubleSpinBox* box = docs::lineNumberBox(parent, name, decimals);
  // Both limits are nine characters long, the minus sign included. Zero and negative quantities
  // can thus be typed; confirmLine turns them away.
  box->setRange(-99999999, 999999999);
  return box;
}

}  // namespace

TF_Kcdb_Sele::TF_Kcdb_Sele(QWidget* parent)
    : qui::BaseForm(parent),
      target_{stock::transferKind().tables.lines, stock::transferKind().tag, &transferEntryLines, false} {
  setObjectName(u"F_Kcdb_Sele"_s);
  setWindowTitle(u"商品信息(库存调拨)"_s);
  auto* layout = new QVBoxLayout(this);
  auto* goodsBox = new QGroupBox(u"商品信息"_s, this);
  goodsBox->setLayout(docs::goodsLabelGrid(goodsBox, goods));
  layout->addWidget(goodsBox);
  fields_ = new QFormLayout;
  tsl = entryBox(this, u"tsl"_s, qtyDecimals);
  fields_->addRow(u"数量："_s, tsl);
  tgpjjj = entryBox(this, u"tgpjjj"_s, moneyDecimals);
  tgpjjj->setStyleSheet(u"color: red;"_s);
  fields_->addRow(u"单价："_s, tgpjjj);
  tgsj = entryBox(this, u"tgsj"_s, moneyDecimals);
  tgsj->setEnabled(false);
  // The two price rows carry the same caption because formActivate shows at most one of them.
  fields_->addRow(u"单价："_s, tgsj);
  layout->addLayout(fields_);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
}

void TF_Kcdb_Sele::formActivate() {
  // Coming back from a message keeps what was typed.
  if (!takeShowing()) return;
  const docs::PickTarget& target = docs::currentPickTarget();
  const QString goodsSn = passDjh;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz, ifnull(g_jj, 0) as g_jj, "
            "ifnull(g_sj, 0) as g_sj from jxc_goods where g_sn = :g"_s,
            {{u"g"_s, goodsSn}});
  fillGoodsLabels(goods, q);
  // Starting values from the goods' card, read before the query closes. The line modes below
  // replace them where a line or staged row already exists.
  double quantity = 1, price = q.field(u"g_jj"_s).asNumber(), salePrice = q.field(u"g_sj"_s).asNumber();
  q.close();
  docs::showGoodsStock(goods, stockQty(target.warehouseSn, goodsSn).toDouble());
  const docs::LineMode mode = docs::currentLineMode(target_);
  if (mode == docs::LineMode::Entry || mode == docs::LineMode::Pending) {
    qdb::Query& line = *docs::lineModeRow(target_, mode);
    quantity = line.field(u"db_sl"_s).asNumber();
    price = line.field(u"db_dj"_s).asNumber();
    salePrice = line.field(u"db_sj"_s).asNumber();
  } else if (mode == docs::LineMode::Modify) {
    qdb::Query& staged = *docs::lineModeRow(target_, mode);
    quantity = staged.field(u"ts_sl"_s).asNumber();
    price = staged.field(u"ts_dj"_s).asNumber();
    salePrice = staged.field(u"ts_lsj"_s).asNumber();
  } else if (mode == docs::LineMode::Add && csDbdj != u"2") {
    // Under csDbdj "2" this call is skipped: the price rule would return g_jj, which price already
    // holds.
    price = stock::transferUnitPrice(goodsSn, target.warehouseSn, target.documentDate());
  }
  // The decimals are set before the values because a spin box rounds what it is given: with 2
  // decimals still in force, 1.234 would be kept as 1.23.
  for (QDoubleSpinBox* box : {tgpjjj, tgsj}) box->setDecimals(moneyDecimals);
  tsl->setDecimals(qtyDecimals);
  tsl->setValue(quantity);
  tgpjjj->setValue(price);
  tgsj->setValue(salePrice);
  const bool atSalePrice = stock::valuesAtSalePrice();
  // A hidden box keeps its value, and confirmLine reads both boxes, so both prices are written
  // whichever one is shown.
  docs::showLineField(fields_, tgpjjj, !atSalePrice && canSeeCost);
  docs::showLineField(fields_, tgsj, atSalePrice);
  tsl->setFocus();
  tsl->selectAll();
}

bool TF_Kcdb_Sele::confirmLine() {
  const double stock = goods.stock;
  const double quantity = tsl->value();
  if (quantity <= 0) {
    qui::info(u"数量必须大于0，重新输入！"_s);
    return false;
  }
  // Rounded before the amount is computed, so the stored amount follows from the stored price and
  // not from a longer one.
  const double price = roundMoney(tgpjjj->value());
  const double salePrice = roundMoney(tgsj->value());
  // With 5 in stock and 8 entered, the line is refused while csKc is off; while it is on, the
  // operator is asked, and a no leaves the dialog open.
  if (quantity > stock) {
    if (!strToBool(csKc)) {
      qui::info(u"调拨数量不能大于库存数量，重新输入！"_s);
      return false;
    }
    if (!qui::question(u"调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?"_s)) return false;
  }
  const double amount = stock::transferLineAmount(price, salePrice, quantity);
  // Two sets of columns for the same four values: db_ for a line of the transfer, ts_ for a staged
  // goods. A value added to one set belongs in the other too.
  docs::writeLineByMode(
      target_, {{u"db_sl"_s, quantity}, {u"db_dj"_s, price}, {u"db_zje"_s, amount}, {u"db_sj"_s, salePrice}},
      {{u"ts_sl"_s, quantity}, {u"ts_dj"_s, price}, {u"ts_zje"_s, amount}, {u"ts_lsj"_s, salePrice}, {u"ts_dzl"_s, 1}});
  return true;
}
