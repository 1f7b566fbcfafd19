/*
 * Gives the accounts tests a fixed start: a set clock, known decimals and parameters, and short
 * names for the built-in partners. SetUp lets the base class prepare first and then overrides;
 * TearDown clears this state before the base class ends.
 */
#include "tests/accounts/accountsshop.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

void AccountsShopTest::SetUp() {
  FormTest::SetUp();
  qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
  moneyDecimals = 2;
  qtyDecimals = 2;
  csShdj = u"1"_s;
  csZjews = u"False"_s;
  csJews = u"2"_s;
  csXjyh = u"1"_s;
  csKp = u"False"_s;
  csCgyh = u"0"_s;
  // These updates need the rows numbered 100001 to be there already; on a missing row they would
  // change nothing.
  execSql(u"update jxc_ckxx set ck_name = 'W1' where ck_sn = '100001'"_s);
  execSql(u"update jxc_ghsxx set ghs_name = 'S' where ghs_sn = '100001'"_s);
  execSql(u"update jxc_khxx set kh_name = 'C' where kh_sn = '100001'"_s);
}

void AccountsShopTest::TearDown() {
  qos::Clock::reset();
  for (QString* p : {&csShdj, &csZjews, &csJews, &csXjyh, &csKp, &csCgyh}) p->clear();
  clearHandOverGlobals();
  FormTest::TearDown();
}

// The price goes into g_jj and the stock starts at 0; G1 gets the name "商品G1".
void AccountsShopTest::addGoods(const QString& sn, const QString& barcode, double price) {
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, dw_name, g_kc, g_pjjj, g_jj, g_scjj, g_cgpl, g_xspl, "
      "g_tssp) values (:sn, :name, 'jm', :code, '个', 0, 0, :price, 0, 0, 0, 0)"_s,
      {{u"sn"_s, sn}, {u"name"_s, u"商品"_s + sn}, {u"code"_s, barcode}, {u"price"_s, price}});
}
