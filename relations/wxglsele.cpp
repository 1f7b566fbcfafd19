/*
 * Takes price, discount rate and quantity for one spare part and shows the discounted price and
 * total as they change. Showing the dialog loads the goods, then the values of a staged row or an
 * order part according to openMode. Confirming checks the rate, puts the price and stock
 * questions, and only then writes: an order part through the repair order functions, anything else
 * as a staged row.
 */
#include "relations/wxglsele.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/repairorders.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/linetarget.h"
#include "documents/saveverdict.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Wxgl_Sele, F_Wxgl_Sele)

namespace {

// Staged rows of the parts picker; a part of the open order is written by the order's rules.
docs::LineTarget wxglPartTarget() { return {u"jxc_wxsp"_s, u"wxgl"_s, nullptr, false}; }

// Fifteen significant digits show the unrounded product yet hide binary noise: 0.1 times 3 reads
// 0.3, not 0.30000000000000004.
QString wxglFullPrecision(double v) { return QString::number(v, 'g', 15); }

}  // namespace

TF_Wxgl_Sele::TF_Wxgl_Sele(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Wxgl_Sele"_s);
  setWindowTitle(u"配件信息-故障维修-商品销售"_s);
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(u"商品信息"_s, this);
  group->setLayout(docs::goodsLabelGrid(this, goods));
  layout->addWidget(group);
  auto* entry = new QFormLayout;
  tcksj = qui::namedLabel(this, u"tcksj"_s);
  tdj = docs::lineNumberBox(this, u"tdj"_s, moneyDecimals);
  tdzl = docs::lineNumberBox(this, u"tdzl"_s, 4);
  tsl = docs::lineNumberBox(this, u"tsl"_s, qtyDecimals);
  tzhdj = qui::namedLabel(this, u"tzhdj"_s);
  tzje = qui::namedLabel(this, u"tzje"_s);
  auto* hint = new QLabel(u"1为不打折,0.8为打8折"_s, this);
  hint->setStyleSheet(u"color: red"_s);
  entry->addRow(u"参考售价："_s, tcksj);
  entry->addRow(u"单价："_s, tdj);
  entry->addRow(u"打折率："_s, tdzl);
  entry->addRow(QString(), hint);
  entry->addRow(u"折后单价："_s, tzhdj);
  entry->addRow(u"数量："_s, tsl);
  entry->addRow(u"总计："_s, tzje);
  layout->addLayout(entry);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOK, btnCancel);
  for (QDoubleSpinBox* box : {tdj, tdzl, tsl})
    connect(box, &QDoubleSpinBox::valueChanged, this, &TF_Wxgl_Sele::showTotals);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (confirmLine()) accept();
  });
  setMinimumWidth(440);
}

double TF_Wxgl_Sele::discounted() const { return tdj->value() * tdzl->value(); }

// Nothing is rounded between the steps: 12.5 at a rate of 0.8 is 10, and 3 of them make 30.
double TF_Wxgl_Sele::total() const { return discounted() * tsl->value(); }

void TF_Wxgl_Sele::showTotals() {
  tzhdj->setText(wxglFullPrecision(discounted()));
  tzje->setText(wxglFullPrecision(total()));
}

void TF_Wxgl_Sele::formActivate() {
  if (!takeShowing()) return;
  warehouseSn_ = docs::currentPickTarget().warehouseSn;
  double price = 0;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select g_sn, g_name, gg_name, dw_name, color_name, g_sccs, g_bz, g_sj, g_jj from jxc_goods "
            "where g_sn = :g"_s,
            {{u"g"_s, passDjh}});
  if (!q.eof()) {
    docs::fillGoodsLabels(goods, q);
    price = q.field(u"g_sj"_s).asNumber();
    purchasePrice_ = q.field(u"g_jj"_s).asNumber();
  }
  q.close();
  // Shown before the edit modes replace price, so the reference stays the goods' own price even
  // where the line was sold at another.
  tcksj->setText(wxglFullPrecision(price));
  docs::showGoodsStock(goods, stockQty(warehouseSn_, passDjh).toDouble());
  double rate = 1, quantity = 1;
  // A staged row is read from Q_Tempspxf under ts_ names, a part of the order from Q_Wxd2 under
  // wx_ names. In any other mode the goods' price, rate 1 and quantity 1 stand.
  if (openMode == u"wxgl_modi"_s || openMode == u"wxgl_modish"_s) {
    const bool staged = openMode == u"wxgl_modi"_s;
    const qdb::Query& row = staged ? F_DataModule->Q_Tempspxf : F_DataModule->Q_Wxd2;
    price = row.field(staged ? u"ts_dj"_s : u"wx_dj"_s).asNumber();
    rate = row.field(staged ? u"ts_dzl"_s : u"wx_dzl"_s).asNumber();
    quantity = row.field(staged ? u"ts_sl"_s : u"wx_sl"_s).asNumber();
  }
  setMoneyEditFormat(tdj);
  setQtyEditFormat(tsl);
  tdj->setValue(price);
  tdzl->setValue(rate);
  tsl->setValue(quantity);
  // Needed although the boxes are connected: a box set to the value it already holds sends no
  // signal, and the labels would keep their old text.
  showTotals();
  // The price can be changed only where csXgdj allows it; rate and quantity stay open.
  tdj->setEnabled(strToBool(csXgdj));
  tsl->setFocus();
  tsl->selectAll();
  dialogFlag.clear();
}

bool TF_Wxgl_Sele::confirmLine() {
  const double rate = tdzl->value(), price = tdj->value(), quantity = tsl->value();
  if (rate <= 0) {
    qui::info(u"打折率错误，重新输入！"_s);
    return false;
  }
  // The warehouse's cost, the purchase price where the goods has no stock row there.
  const QString stockCost = queryValue(u"select kc_cbj from jxc_kcsp where g_sn = :g and ck_sn = :ck"_s,
                                       {{u"g"_s, passDjh}, {u"ck"_s, warehouseSn_}});
  // Only a missing value falls back to the purchase price; a stored cost of 0 is used as 0.
  const double cost = stockCost.isEmpty() ? purchasePrice_ : stockCost.toDouble();
  docs::SaveVerdicts questions;
  // Equality asks here but not in the cost check below: with price 10, rate 1, purchase price 10
  // and cost 10, only this question comes up.
  if (!(discounted() > purchasePrice_)) questions << docs::SaveVerdict::ask(u"打折后售价小于进价，继续销售吗?"_s);
  if (discounted() < cost) questions << docs::SaveVerdict::ask(u"该商品销售价格低于其成本价格，是否继续操作?"_s);
  if (quantity > goods.stock)
    questions << docs::SaveVerdict::ask(u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s);
  // Nothing has been written so far, so a declined question leaves the data as it was and the
  // dialog open.
  if (!docs::passVerdicts(questions)) return false;
  // A part already in the order is changed at once, without staging; a refusal is shown and keeps
  // the dialog open.
  if (openMode == u"wxgl_modish"_s) {
    try {
      modifyRepairPart(F_DataModule->Q_Wxd2.field(u"id"_s).asInteger(), price, rate, quantity, total());
    } catch (const PostingRefused& e) {
      qui::info(e.message());
      return false;
    }
    return true;
  }
  // This is the cost as of today that goes into the row, fetched apart from the cost used for the
  // questions. A unit cost of 8 and a quantity of 3 store 24 as ts_zcb.
  const double unitCost = costPriceAt(passDjh, warehouseSn_, qos::Clock::today().toString(u"yyyy-MM-dd"_s));
  const QVariantMap staged{{u"ts_dj"_s, price}, {u"ts_sl"_s, quantity},  {u"ts_zje"_s, total()},
                           {u"ts_dzl"_s, rate}, {u"ts_cbj"_s, unitCost}, {u"ts_zcb"_s, unitCost * quantity}};
  docs::writeLineByMode(wxglPartTarget(), {}, staged);
  return true;
}
