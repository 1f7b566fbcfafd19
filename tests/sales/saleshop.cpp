/*
 * Sets up and takes down the state a sale test runs on: a fixed clock, the global parameters, two
 * renamed warehouses and customer C. Parameters are process-wide strings, so SetUp assigns them
 * and TearDown clears them through one shared list. Tests then add goods, which start without
 * stock, and receive them, which writes a purchase receipt and posts it so that quantity and cost
 * come from the posting engine and not from hand-written stock rows. Goods have to be added before
 * they are received.
 */
#include "tests/sales/saleshop.h"

#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/posting/postpurchase.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

// What TearDown clears. A parameter newly assigned in SetUp belongs here too, or its value lives
// on into the next test of the process. csCs008 and csXt are listed although SetUp does not assign
// them, so a test that sets them need not clear them.
QList<QString*> saleParameters() {
  return {&csShdj, &csZjews, &csJews, &csXsjgts, &csXsje,  &csKc,     &csSpck,       &csTax,   &csCs001, &csCs013,
          &csXsdj, &csXjyh,  &csDjrq, &csDjzddy, &csBcqdy, &csCgyh,   &csActivatets, &csXsyh,  &csYsdh,  &csKddy,
          &csKp,   &csHt,    &csLsj,  &csCs010,  &csSprk,  &csTmzdsc, &csHcj,        &csCs008, &csXt};
}

}  // namespace

void SaleShopTest::SetUp() {
  FormTest::SetUp();
  // The day must agree with kToday, which receive and the tests write into rows, and with the
  // 250304 inside the receipt numbers.
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  moneyDecimals = 2;
  qtyDecimals = 2;
  csShdj = u"1"_s;
  csZjews = u"False"_s;
  csJews = u"2"_s;
  csXsjgts = u"1"_s;
  csXsje = u"1"_s;  // paid starts at 0
  csKc = u"0"_s;
  csSpck = u"False"_s;
  csSprk = u"False"_s;
  csTax = u"0"_s;
  csCs001 = u"0"_s;
  csCs013 = u"0"_s;
  csXsdj = u"0"_s;
  csXjyh = u"1"_s;
  csDjrq = u"0"_s;
  csDjzddy = u"False"_s;
  csBcqdy = u"False"_s;
  csCgyh = u"0"_s;
  csActivatets = u"1"_s;
  csXsyh = u"0"_s;
  csYsdh = u"1"_s;
  csKddy = u"1"_s;
  csKp = u"0"_s;
  csHt = u"0"_s;
  csLsj = u"0"_s;
  csCs010 = u"0"_s;
  csTmzdsc = u"1"_s;
  csHcj = u"0"_s;
  // The warehouses already exist and are only renamed, so tests can pick them by a short name.
  execSql(u"update jxc_ckxx set ck_name = 'W1' where ck_sn = '100001'"_s);
  execSql(u"update jxc_ckxx set ck_name = 'W2' where ck_sn = '100002'"_s);
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_tele, kh_address, kt_sn, z_name, kh_forbid, ck_sn) "
      "values (:sn, 'C', 'CKH', '陈先生', '0731-888', '南城路', '1001', '省会地区', 0, '-1')"_s,
      {{u"sn"_s, kCustomerC}});
}

void SaleShopTest::TearDown() {
  // A hook set by one test must not run in the postings of the next.
  postingCommitHook = nullptr;
  qos::Clock::reset();
  for (QString* p : saleParameters()) p->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

// One price fills g_sj, g_sj1 and g_lsj, so a test sees the same figure whichever of them is
// proposed. The name is built from the number: G is called 商品G.
void SaleShopTest::addGoods(const QString& sn, const QString& barcode, double salePrice) {
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_kc, g_pjjj, g_jj, g_scjj, g_sj, g_sj1, g_lsj, "
      "g_cgpl, g_xspl, g_tssp, g_jy, gc_sn) "
      "values (:sn, :name, 'jm', :code, '个', 0, 0, 0, 0, :price, :price, :price, 0, 0, 0, 0, '')"_s,
      {{u"sn"_s, sn}, {u"name"_s, u"商品"_s + sn}, {u"code"_s, barcode}, {u"price"_s, salePrice}});
}

void SaleShopTest::addGAndH() {
  addGoods(u"G"_s, u"690001"_s, 8);
  addGoods(u"H"_s, u"690002"_s, 3);
  receive(u"G"_s, 10, 5);
  receive(u"H"_s, 10, 2);
}

void SaleShopTest::receive(const QString& goods, double qty, double price) {
  static int receipts = 0;
  // The counter is static and is not reset between tests, so a number is not used twice in a
  // process. The first is CJ25030410001.
  const QString no = u"CJ2503041%1"_s.arg(++receipts, 4, 10, QChar(u'0'));
  // Status 1 and a checker mark the receipt as audited, and it is paid in full: 10 at 5 gives 50
  // due and 50 paid.
  docs::insertRow(u"jxc_jhd"_s, {{u"j_sn"_s, no},
                                 {u"ghs_sn"_s, u"100001"_s},
                                 {u"ck_sn"_s, u"100001"_s},
                                 {u"j_jhrq"_s, kToday},
                                 {u"j_yfje"_s, qty * price},
                                 {u"j_sfje"_s, qty * price},
                                 {u"u_sn"_s, u"100001"_s},
                                 {u"j_status"_s, 1},
                                 {u"j_checker"_s, u"admin"_s},
                                 {u"j_chkrq"_s, kToday},
                                 {u"j_jsfs"_s, 1},
                                 {u"j_kmmc"_s, u"现金"_s},
                                 {u"j_yhje"_s, 0},
                                 {u"j_hkje"_s, 0},
                                 {u"j_th"_s, 0},
                                 {u"j_qk"_s, 0},
                                 {u"a_name"_s, u"admin"_s}});
  // Tax is 0, so the taxed price equals the price and both amounts are quantity times price.
  docs::insertRow(u"jxc_jhsp"_s, {{u"j_sn"_s, no},
                                  {u"g_sn"_s, goods},
                                  {u"jh_dj"_s, price},
                                  {u"jh_sl"_s, qty},
                                  {u"jh_dzl"_s, 1},
                                  {u"jh_je"_s, qty * price},
                                  {u"jh_tax"_s, 0},
                                  {u"jh_taxdj"_s, price},
                                  {u"jh_taxje"_s, 0},
                                  {u"jh_zje"_s, qty * price},
                                  {u"jh_rksl"_s, qty},
                                  {u"jh_qxsl"_s, 0},
                                  {u"a_name"_s, u"admin"_s}});
  // Posting is given the number alone, so the header and its line must both be stored by now.
  postPurchaseReceipt(no);
}

double SaleShopTest::number(const QString& sql, const QVariantMap& params) {
  // A null result reads as 0, so expecting 0 does not prove that a row was found.
  return queryValue(sql, params).toDouble();
}

int SaleShopTest::count(const QString& table) {
  // A table name cannot be a bound parameter, so it goes into the statement's text by way of
  // plainName.
  return queryValue(u"select count(*) from [%1]"_s.arg(plainName(table))).toInt();
}
