/*
 * Adapts the shared goods picker to sales orders: a descriptor supplies the pricing and
 * default-line functions, and goodsStatement builds the SELECT behind the goods list. Both sides
 * read docs::currentPickTarget() for the warehouse, the customer and the order being filled, so
 * the target has to be set before the picker is used.
 */
#include "sales/spddpicker.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "documents/derivedkinds.h"
#include "documents/entrystate.h"
#include "platform/ui/formregistry.h"
#include "sales/salespickers.h"
#include "sales/spddrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spdd_Add, F_Spdd_Add)

namespace sales {

namespace {

// The order's date: the entry's, else the pending order's own.
QString orderDate() {
  // Without an entry in the target the lines go to a pending order, whose stored time is cut to
  // its day: 2024-03-05 10:20:00 gives 2024-03-05.
  const docs::PickTarget& target = docs::currentPickTarget();
  if (target.entry) return target.entry->date();
  return queryValue(u"select substr(ls_xsrq, 1, 10) from jxc_xsd where gl_djh = :n order by id limit 1"_s,
                    {{u"n"_s, target.pendingNumber}});
}

// The goods at the customer's price with the default tax rate, no discount, costed at the
// order's date.
QVariantMap orderDefaultLine(const QString& goodsSn, double quantity) {
  const double p = proposedPriceForTarget(goodsSn);
  const double t = csTax.toDouble() / 100;
  const double c = costPriceAt(goodsSn, docs::currentPickTarget().warehouseSn, orderDate());
  // At a price of 10, csTax 13 and quantity 3 this gives ts_je 30, ts_taxdj 11.3, ts_taxje 3.9 and
  // ts_zje 33.9. Each total is rounded from the unrounded price, so ts_je can differ slightly from
  // ts_dj times the quantity.
  return {{u"g_sn"_s, goodsSn},
          {u"ts_dj"_s, roundMoney(p)},
          {u"ts_sl"_s, quantity},
          {u"ts_je"_s, roundTotal(p * quantity)},
          {u"ts_tax"_s, t * 100},
          {u"ts_taxdj"_s, roundMoney(p * (1 + t))},
          {u"ts_taxje"_s, roundTotal(t * p * quantity)},
          {u"ts_zje"_s, roundTotal(p * quantity * (1 + t))},
          {u"ts_zhdj"_s, 1},
          {u"ts_dzl"_s, 1},
          {u"ts_lsj"_s,
           queryValue(u"select ifnull(g_lsj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}}).toDouble()},
          {u"ts_cbj"_s, c},
          {u"ts_cbj2"_s, c},
          {u"ts_zcb"_s, roundTotal(c * quantity)},
          {u"t_zp"_s, QString()}};
}

}  // namespace

const docs::PickerKind& salesOrderPickerKind() {
  static const docs::PickerKind kind = [] {
    docs::PickerKind k = docs::pickerKindOf(salesOrderKind());
    k.received = docs::ReceivedRule::Staged;
    k.proposePrice = &proposedPriceForTarget;
    k.defaultLine = &orderDefaultLine;
    // The customer's goods are those of its audited sales, not of its orders.
    k.history = {u"jxc_lsxssp"_s, u"jxc_lsxsd"_s, u"gl_djh"_s, u"ls_status"_s, u"kh_sn"_s, u"ck_sn"_s};
    k.listPrice = {u"g_sj"_s, u"预设售价"_s, {.priceRight = true}};
    k.texts.closeQuestion = u"所选商品还未保存，是否保存？"_s;
    k.listOrder = u"g_xspl"_s;
    k.keepsWarehouseChoice = true;
    k.listCountCaption = k.classCountCaption = u"商品数："_s;
    return k;
  }();
  return kind;
}

}  // namespace sales

TF_Spdd_Add::TF_Spdd_Add(QWidget* parent) : docs::GoodsPicker(sales::salesOrderPickerKind(), parent) {
  setObjectName(u"F_Spdd_Add"_s);
  chkCk->setText(u"显示当前仓库的商品"_s);
  chkGhs->setText(u"显示当前客户的商品"_s);
  // chkGhs serves as the customer filter here and is renamed to match its caption.
  chkGhs->setObjectName(u"chkKh"_s);
  btnAdd->hide();
}

docs::GoodsStatement TF_Spdd_Add::goodsStatement(const QString& classSn) const {
  const docs::PickTarget& target = docs::currentPickTarget();
  // Without negative stock the warehouse's goods are always the list.
  chkCk->setVisible(strToBool(csKc));
  const bool byWarehouse = chkCk->isChecked() || !strToBool(csKc);
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.params = {{u"ck"_s, target.warehouseSn}, {u"kh"_s, target.partySn}};
  s.stockColumn = u"ifnull(b.kc_sl, 0)"_s;
  // byWarehouse turns the left join into an inner one, which drops goods without a stock row in
  // the warehouse. Under the left join they stay in the list with kc_sl 0. A stock row holding 0
  // passes both joins.
  s.select =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_jj, a.g_sj, %1 as kc_sl, a.g_jm, "
      "a.g_sptm from jxc_goods a %2 join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
      "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s.arg(s.stockColumn, byWarehouse ? QString() : u"left"_s);
  if (chkGhs->isChecked())
    s.select +=
        u" and a.g_sn in (select l.g_sn from jxc_lsxssp l join jxc_lsxsd d on d.gl_djh = l.gl_djh "
        "where d.ls_status = 1 and d.kh_sn = :kh)"_s;
  // The test is for null, not for empty: a null class lists goods of all classes, while an empty
  // string would still add the condition.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}
