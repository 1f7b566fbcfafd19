/*
 * Checks whether a warehouse can supply a kit's components, words the remark for it and rewrites a
 * sale entry from the kit's bill of materials. The check and the refill each read jxc_plxx and
 * multiply its quantity per set by the number of sets. Neither calls the other, so a caller that
 * wants the shortage verdict has to ask for it before the refill discards the entered lines.
 */
#include "sales/kitoutbound.h"

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/prices.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace sales {

namespace {}  // namespace

docs::SaveVerdict kitShortage(const KitChoice& kit, const QString& warehouseSn) {
  // A component the warehouse holds no row of has no stock there.
  const QString shortComponent = queryValue(
      u"select p.pl_gsn from jxc_plxx p left join jxc_kcsp k on k.g_sn = p.pl_gsn and k.ck_sn = :ck "
      "where p.g_sn = :kit and ifnull(k.kc_sl, 0) < p.pl_sl * :sets order by p.id limit 1"_s,
      {{u"ck"_s, warehouseSn}, {u"kit"_s, kit.kitSn}, {u"sets"_s, kit.sets}});
  // One short component settles the matter, hence the limit of 1. With 3 per set and 4 sets, a
  // stock of 11 is below 12 and counts as short, while 12 passes. A kit without rows in jxc_plxx
  // yields nothing and passes too.
  if (shortComponent.isEmpty()) return docs::SaveVerdict::goOn();
  return docs::SaveVerdict::shortage(u"配料库存数量小于出库数量，不能出库！"_s,
                                     u"配料库存数量小于出库数量，出库后将产生负库存，继续出库吗?"_s);
}

QString kitRemark(const KitChoice& kit) {
  return kit.kitName + u"：【数量："_s + QString::number(kit.sets) + u"】 配套产品出库。"_s;
}

int refillWithKit(docs::EntryState& entry, const KitChoice& kit, const SalePricing& at) {
  qdb::Query components(&F_DataModule->ADOConn);
  openQuery(components,
            u"select p.pl_gsn, p.pl_sl, ifnull(g.g_sj, 0) as g_sj, ifnull(g.g_lsj, 0) as g_lsj from jxc_plxx p "
            "left join jxc_goods g on g.g_sn = p.pl_gsn where p.g_sn = :kit order by p.id"_s,
            {{u"kit"_s, kit.kitSn}});
  const bool issuedApart = strToBool(csSpck);
  const bool proposed = csXsdj == u"1";
  qdb::Transaction tx(F_DataModule->ADOConn);
  entry.discardLines();
  int written = 0;
  for (; !components.eof(); components.next()) {
    const QString goods = components.field(u"pl_gsn"_s).asText();
    const double qty = components.field(u"pl_sl"_s).asNumber() * kit.sets;
    const double price = proposed ? proposeSalePrice(at.customerSn, goods).toDouble()
                                  : components.field(u"g_sj"_s).asNumber();
    // Costed as every other sale line, so that the ledger's profit is revenue less cost.
    const double cost = costPriceAt(goods, at.warehouseSn, at.date);
    // With 2 per set, 3 sets and a price of 4.5, qty is 6 and the amount 27. The line carries
    // neither tax nor discount, so this one amount fills ls_je, ls_zje and ls_zhje, and ls_taxdj
    // repeats the price.
    const double amount = roundTotal(price * qty);
    entry.appendLine({{u"g_sn"_s, goods},
                      {u"ls_dj"_s, price},
                      {u"ls_sl"_s, qty},
                      {u"ls_zje"_s, amount},
                      {u"ls_zhje"_s, amount},
                      {u"ls_je"_s, amount},
                      {u"ls_dzl"_s, 1},
                      {u"t_zp"_s, QString()},
                      {u"ls_tax"_s, 0},
                      {u"ls_taxdj"_s, price},
                      {u"ls_taxje"_s, 0},
                      {u"ls_lsj"_s, components.field(u"g_lsj"_s).asNumber()},
                      {u"ls_cksl"_s, issuedApart ? 0 : qty},
                      {u"ls_cbj"_s, cost},
                      {u"ls_cbj2"_s, cost},
                      {u"ls_zcb"_s, roundTotal(cost * qty)}});
    ++written;
  }
  components.close();
  tx.commit();
  return written;
}

}  // namespace sales
