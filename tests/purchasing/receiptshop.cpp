/*
 * Gives receipt tests a known shop and short helpers to build receipts and read back what they
 * posted. SetUp lets the base fixture prepare the database, then pins the clock, fills the global
 * parameters and names the supplier and warehouse; TearDown puts the globals and the clock back
 * before the base tears down. A test adds goods, appends lines to an entry, hands that entry with
 * receiptRequest to a document service, and checks the tables through number, count and lastLog.
 */
#include "tests/purchasing/receiptshop.h"

#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "purchasing/receiptrules.h"

using namespace Qt::StringLiterals;

void ReceiptShopTest::SetUp() {
  FormTest::SetUp();
  // This is the day of kToday, and the two must change together: document numbers that tests
  // compare carry it, as in CT25030410001.
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  moneyDecimals = 2;
  qtyDecimals = 2;
  csShdj = u"1"_s;
  csZjews = u"False"_s;
  csJews = u"2"_s;
  csXsjgts = u"1"_s;
  csCgdj = u"2"_s;
  csCgje = u"0"_s;
  csSprk = u"False"_s;
  csKp = u"False"_s;
  csXjyh = u"1"_s;
  csDjrq = u"0"_s;
  csDjzddy = u"False"_s;
  csBcqdy = u"False"_s;
  csCgyh = u"0"_s;
  csActivatets = u"1"_s;
  // An update that matches no row changes nothing, so both rows with key 100001 must exist once
  // the base SetUp has run.
  execSql(u"update jxc_ckxx set ck_name = 'W1' where ck_sn = '100001'"_s);
  execSql(u"update jxc_ghsxx set ghs_name = 'S' where ghs_sn = '100001'"_s);
}

void ReceiptShopTest::TearDown() {
  postingCommitHook = nullptr;
  qos::Clock::reset();
  // The parameters are globals that outlive the fixture; one set in SetUp but left out here would
  // leak into the next test.
  for (QString* p : {&csShdj, &csZjews, &csJews, &csXsjgts, &csCgdj, &csCgje, &csSprk, &csKp, &csXjyh, &csDjrq,
                     &csDjzddy, &csBcqdy, &csCgyh, &csActivatets})
    p->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

// Stock starts at 0, so what a test later finds in g_kc comes from its own postings.
void ReceiptShopTest::addGoods(const QString& sn, const QString& barcode, double price) {
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_kc, g_pjjj, g_jj, g_scjj, g_cgpl, g_xspl, "
      u"g_tssp) "
      "values (:sn, :name, 'jm', :code, '个', 0, 0, :price, 0, 0, 0, 0)"_s,
      {{u"sn"_s, sn}, {u"name"_s, u"商品"_s + sn}, {u"code"_s, barcode}, {u"price"_s, price}});
}

// For 2 at 5 both jh_je and jh_zje are 10, the sum to pass as due to receiptRequest.
void ReceiptShopTest::addReceiptLine(const docs::EntryState& entry, const QString& goods, double qty, double price) {
  entry.appendLine({{u"g_sn"_s, goods},
                    {u"jh_dj"_s, price},
                    {u"jh_sl"_s, qty},
                    {u"jh_dzl"_s, 1},
                    {u"jh_je"_s, qty * price},
                    {u"jh_tax"_s, 0},
                    {u"jh_taxdj"_s, price},
                    {u"jh_taxje"_s, 0},
                    {u"jh_zje"_s, qty * price},
                    {u"jh_rksl"_s, qty},
                    {u"jh_qxsl"_s, 0}});
}

docs::SaveRequest ReceiptShopTest::receiptRequest(double due, double paid, int mode) {
  docs::SaveRequest r;
  r.date = kToday;
  r.partySn = u"100001"_s;
  r.partyText = u"S"_s;
  r.warehouseSn = u"100001"_s;
  r.handlerSn = u"100001"_s;
  r.columns = {{u"j_yfje"_s, due}, {u"j_sfje"_s, paid}, {u"j_jsfs"_s, mode}, {u"j_kmmc"_s, u"现金"_s},
               {u"j_yhje"_s, 0},   {u"j_hkje"_s, 0},    {u"j_th"_s, 0},      {u"j_qk"_s, 0},
               {u"j_fpje"_s, 0},   {u"j_yf"_s, 0},      {u"j_bzf"_s, 0},     {u"j_yffs"_s, QString()}};
  // Due, paid and mode go in twice, as columns and as values, and the two must agree.
  r.values = {{purchasing::kPaid, paid}, {purchasing::kDue, due}, {purchasing::kSettleMode, mode}};
  return r;
}

double ReceiptShopTest::number(const QString& sql, const QVariantMap& params) {
  return queryValue(sql, params).toDouble();
}

int ReceiptShopTest::count(const QString& table) {
  return queryValue(u"select count(*) from [%1]"_s.arg(plainName(table))).toInt();
}

QString ReceiptShopTest::lastLog() { return queryValue(u"select log_note from jxc_log order by id desc limit 1"_s); }
