/*
 * Builds on the receipt shop to give tests goods that are booked but not yet in the warehouse.
 * SetUp switches csSprk on and adds goods G; receiveOnPaper then saves a receipt whose warehoused
 * quantity is 0, and stockOf reads the stock row it leads to.
 */
#include "tests/purchasing/warehousingshop.h"

#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "purchasing/receiptrules.h"

using namespace Qt::StringLiterals;

void WarehousingShopTest::SetUp() {
  ReceiptShopTest::SetUp();
  // Must follow the base SetUp, which sets csSprk to False.
  csSprk = u"1"_s;
  addGoods(u"G"_s, u"690001"_s, 5);
}

docs::SaveRequest WarehousingShopTest::shopRequest() {
  docs::SaveRequest r;
  r.date = kToday;
  r.partySn = u"100001"_s;
  r.partyText = u"S"_s;
  r.warehouseSn = u"100001"_s;
  r.handlerSn = u"100001"_s;
  return r;
}

QString WarehousingShopTest::receiveOnPaper(double qty, double discount, double taxRate) {
  purchasing::ReceiptRules rules;
  docs::DocumentService service(rules);
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  // For 10 at discount 0.8 and tax 13, net is 10 × 5 × 0.8 = 40, the tax 5.2 and the total 45.2.
  // The 5 is G's price from SetUp.
  const double net = qty * 5 * discount, total = net * (1 + taxRate / 100);
  entry.appendLine({{u"g_sn"_s, u"G"_s},
                    {u"jh_dj"_s, 5},
                    {u"jh_sl"_s, qty},
                    {u"jh_dzl"_s, discount},
                    {u"jh_je"_s, net},
                    {u"jh_tax"_s, taxRate},
                    {u"jh_taxdj"_s, 5 * (1 + taxRate / 100)},
                    {u"jh_taxje"_s, net * taxRate / 100},
                    {u"jh_zje"_s, total},
                    {u"jh_rksl"_s, 0},
                    {u"jh_qxsl"_s, 0}});
  docs::SaveRequest r = shopRequest();
  r.columns = {{u"j_yfje"_s, total}, {u"j_sfje"_s, 0}, {u"j_jsfs"_s, 1}, {u"j_kmmc"_s, u"现金"_s}};
  r.values = {{purchasing::kPaid, 0}, {purchasing::kDue, total}, {purchasing::kSettleMode, 1}};
  return service.save(entry, r).docNo;
}

// The column name becomes part of the SQL text, so pass a literal name from jxc_kcsp.
double WarehousingShopTest::stockOf(const char* column) {
  return number(u"select %1 from jxc_kcsp where ck_sn = '100001' and g_sn = 'G'"_s.arg(QString::fromLatin1(column)));
}
