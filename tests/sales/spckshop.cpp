/*
 * Builds the fixture's data in two ways. A sale is written straight into its header and line
 * tables and then posted by number, while an issue goes through the entry state and the document
 * service, so its rules get to refuse it. The readers fetch stock, receivable and line id from the
 * database afresh on each call, so a test can compare values before and after a step.
 */
#include "tests/sales/spckshop.h"

#include "core/common.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "documents/movementform.h"

using namespace Qt::StringLiterals;

void SpckShopTest::SetUp() {
  SaleShopTest::SetUp();
  csSpck = u"1"_s;
  addGoods(u"G"_s, u"690001"_s, 5);
  receive(u"G"_s, 20, 3);
}

QString SpckShopTest::sell(double qty) {
  // The counter is static, so numbers keep rising across the tests of one run: the first sale is
  // XS25030410001.
  static int sales = 0;
  const QString no = u"XS2503041%1"_s.arg(++sales, 4, 10, QChar(u'0'));
  // For 10 pieces this is 10 × 5.85 × 0.9 = 52.65, which equals the line's net 45 plus tax 7.65.
  const double total = qty * kTaxPrice * kDiscount;
  docs::insertRow(u"jxc_lsxsd"_s, {{u"gl_djh"_s, no},
                                   {u"kh_sn"_s, defaultCustomerSn()},
                                   {u"ck_sn"_s, u"100001"_s},
                                   {u"ls_xsrq"_s, kToday},
                                   {u"ls_yfje"_s, total},
                                   {u"ls_sfje"_s, 0},
                                   {u"u_sn"_s, u"100001"_s},
                                   {u"ls_status"_s, 1},
                                   {u"ls_checker"_s, u"admin"_s},
                                   {u"ls_chkrq"_s, kToday},
                                   {u"ls_jsfs"_s, 1},
                                   {u"ls_kmmc"_s, u"现金"_s},
                                   {u"ls_note"_s, u"售"_s},
                                   {u"a_name"_s, u"admin"_s}});
  // The issued quantity follows csSpck at the moment of the call, so a test that switches it must
  // do so before selling.
  docs::insertRow(u"jxc_lsxssp"_s, {{u"gl_djh"_s, no},
                                    {u"g_sn"_s, u"G"_s},
                                    {u"ls_sl"_s, qty},
                                    {u"ls_dj"_s, 5},
                                    {u"ls_dzl"_s, kDiscount},
                                    {u"ls_tax"_s, 17},
                                    {u"ls_taxdj"_s, kTaxPrice},
                                    {u"ls_je"_s, qty * 5 * kDiscount},
                                    {u"ls_taxje"_s, qty * 5 * kDiscount * 0.17},
                                    {u"ls_zje"_s, total},
                                    {u"ls_cksl"_s, strToBool(csSpck) ? 0 : qty},
                                    {u"ls_qxsl"_s, 0},
                                    {u"ls_lsj"_s, 5},
                                    {u"ls_cbj"_s, 3},
                                    {u"ls_zcb"_s, qty * 3},
                                    {u"t_zp"_s, QString()},
                                    {u"a_name"_s, u"admin"_s}});
  // Posting gets only the number, so both rows must already be stored.
  postSale(no);
  return no;
}

QString SpckShopTest::saleLineId2(const QString& saleNo) {
  return queryValue(u"select id2 from jxc_lsxssp where gl_djh = :n order by id limit 1"_s, {{u"n"_s, saleNo}});
}

double SpckShopTest::stockOf(const char* column) {
  // A column name cannot be a bound value, hence it is put into the text.
  return number(u"select %1 from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s.arg(QLatin1String(column)));
}

double SpckShopTest::receivable() {
  // Rows of the same day are told apart by id, so the latest one gives the balance.
  return number(
      u"select ifnull(k_ljje, 0) from jxc_ysyfk where k_ghskh = :c and k_type = 'kh' order by k_rq desc, "
      "id desc limit 1"_s,
      {{u"c"_s, defaultCustomerSn()}});
}

docs::SaveOutcome SpckShopTest::issue(const QString& saleNo, std::initializer_list<double> quantities,
                                      QString* refusal) {
  docs::EntryState entry(rules.kind());
  entry.reset(kToday);
  // Every line points at the same sale line, so {6, 6} asks for 12 of it.
  for (double q : quantities)
    entry.appendLine({{u"g_sn"_s, u"G"_s},
                      {u"ck_sl"_s, q},
                      {u"gl_djh2"_s, saleNo},
                      {u"id2"_s, saleLineId2(saleNo)},
                      {u"t_jhrq"_s, kToday}});
  docs::SaveRequest r;
  r.date = kToday;
  r.partySn = defaultCustomerSn();
  r.partyText = u"零售客户"_s;
  r.warehouseSn = u"100001"_s;
  r.handlerSn = u"100001"_s;
  r.values = {{docs::kMovementEntryNumber, entry.number()}};
  // Asked before saving; an accepted issue sets the caller's text to empty.
  const QString refused = service.saveRefusal(entry, r);
  if (refusal) *refusal = refused;
  if (!refused.isEmpty()) {
    // The entered lines are dropped, and the caller gets an outcome with no document number.
    entry.discardLines();
    return {};
  }
  return service.save(entry, r);
}
