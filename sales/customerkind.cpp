/*
 * Supplies the common pieces of sales documents: a preset document kind, the due box, the names
 * and rights of line columns, a complete line for one scanned unit and the split of a refund
 * against a debt. The functions keep no state of their own; they work from their arguments, the
 * global settings and, for prices, stock and balances, what the database holds at the time of the
 * call.
 */
#include "sales/customerkind.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/prices.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "documents/partydocumentkind.h"
#include "documents/partypanel.h"
#include "documents/warehousegoods.h"

using namespace Qt::StringLiterals;

namespace sales {

// Returned by value, so a kind that changes its result does not affect the others.
docs::DocumentKind customerDocumentKind() {
  docs::DocumentKind k = docs::partyDocumentKind(docs::PartyKind::Customer);
  k.staffFlag = u"u_xs"_s;
  k.messages.noParty = u"请选择客户！"_s;
  k.features.partyPanel = true;
  k.features.account = true;
  return k;
}

docs::DueAmount saleDueBox(const docs::DocumentKind& k) {
  return {.caption = u"应收金额："_s,
          .totalColumn = k.linePrefix + u"_zje"_s,
          .skipPriceDifference = true,
          .paidFollows = &csXsje,
          .needs = {.priceRight = true},
          .dueColumn = k.tables.headerPrefix + u"_yfje"_s,
          .paidColumn = k.tables.headerPrefix + u"_sfje"_s,
          .settleColumn = k.tables.headerPrefix + u"_jsfs"_s};
}

double refundBeyondDebt(const QString& customerSn, double refund) {
  const double owed = currentBalance(customerSn, u"kh"_s).toDouble();
  // Without a debt there is nothing to set off and the whole refund is paid out; a refund of zero
  // or less comes back unchanged.
  if (owed <= 0 || refund <= 0) return refund;
  // With 300 owed, a refund of 500 pays out 200, while a refund of 200 gives -100 and is held at
  // 0.
  return std::max(0.0, roundMoney(refund - owed));
}

double exchangePaidOfDue(const QString& customerSn, double due) {
  // The sign is turned for the call and turned back after it: a due of -500 against a debt of 300
  // gives -200.
  return due >= 0 ? due : -refundBeyondDebt(customerSn, -due);
}

docs::StagedLineColumns saleLineColumns(const QString& prefix, bool issued) {
  docs::StagedLineColumns c = docs::StagedLineColumns::prefixed(prefix);
  c.salePrice = prefix + u"_lsj"_s;
  c.cost = prefix + u"_cbj"_s;
  c.totalCost = prefix + u"_zcb"_s;
  c.discountedPrice = prefix + u"_zhje"_s;
  // These two names are fixed and do not follow the prefix, so issued suits only lines that have
  // ls_cksl and t_zp.
  if (issued) {
    c.received = u"ls_cksl"_s;
    c.gift = u"t_zp"_s;
  }
  return c;
}

docs::ColumnRights saleLineRights(docs::KindGrids grids, const QString& prefix, const QString& discounted) {
  const auto c = [&](const char* name) { return prefix + u'_' + QString::fromLatin1(name); };
  QStringList discount{c("dzl")};
  // Without a `discounted` name only the rate column depends on the discount setting.
  if (!discounted.isEmpty()) discount << discounted;
  return {{grids, {c("dj"), c("zje"), c("zhje")}, {.priceRight = true}},
          {grids, {c("je"), c("tax"), c("taxdj"), c("taxje")}, {.priceRight = true, .settings = {&csHs}}},
          {grids, discount, {.priceRight = true, .settings = {&csJhzk}}},
          {grids, {c("lsj")}, {.settings = {&csLsj}}},
          {grids, {c("cbj"), c("zcb")}, {.costRight = true}}};
}

QVariantMap saleBarcodeLine(const QString& goodsSn, const SalePricing& at) {
  const double proposed = proposeSalePrice(at.customerSn, goodsSn).toDouble();
  const double price = roundMoney(proposed);
  // csTax is a percentage: 13 gives 0.13 here, and ls_tax below is turned back into 13.
  const double tax = csTax.toDouble() / 100;
  const double cost = costPriceAt(goodsSn, at.warehouseSn, at.date);
  // The quantity is one, so unit figures serve as line totals. A price of 10 at 13 percent gives a
  // tax of 1.3 and a total of 11.3 before roundTotal.
  double amount = proposed, total = (1 + tax) * price, taxAmount = price * tax, totalCost = cost;
  amount = roundTotal(amount);
  total = roundTotal(total);
  taxAmount = roundTotal(taxAmount);
  totalCost = roundTotal(totalCost);
  const double retail = posting::num(
      posting::value(u"select ifnull(g_lsj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}}));
  // A rate of 1 means no discount, which is why ls_zhje repeats the price.
  return {{u"g_sn"_s, goodsSn},       {u"ls_sl"_s, 1},
          {u"ls_dj"_s, price},        {u"ls_dzl"_s, 1},
          {u"ls_zhje"_s, price},      {u"ls_je"_s, amount},
          {u"ls_tax"_s, tax * 100},   {u"ls_taxdj"_s, roundMoney((1 + tax) * price)},
          {u"ls_taxje"_s, taxAmount}, {u"ls_zje"_s, total},
          {u"ls_lsj"_s, retail},      {u"ls_cksl"_s, strToBool(csSpck) ? 0 : 1},
          {u"ls_cbj"_s, cost},        {u"ls_zcb"_s, totalCost},
          {u"ls_cbj2"_s, cost},       {u"ls_qxsl"_s, 0},
          {u"t_zp"_s, QString()}};
}

QString goodsInWarehouse(const QString& barcode, const QString& warehouseSn) {
  return docs::goodsOfBarcodeInWarehouse(barcode, warehouseSn);
}

docs::SaveVerdict oneUnitShortage(const QString& warehouseSn, const QString& goodsSn) {
  // A stock of exactly 1 passes and 0.5 does not. Both texts are handed over, because the choice
  // between refusing and asking is not made here.
  if (stockQty(warehouseSn, goodsSn).toDouble() >= 1) return docs::SaveVerdict::goOn();
  return docs::SaveVerdict::shortage(u"库存数量小于销售数量，不能出库！"_s,
                                     u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s);
}

}  // namespace sales
