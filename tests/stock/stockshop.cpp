/*
 * Prepares a small shop in the test database and resets what a test may leave behind. The fixture
 * fixes the clock and writes warehouses, a class and suppliers; tests then add goods, stock and
 * ledger rows through plain inserts. These inserts do not update one another, so a test that needs
 * matching totals has to pass matching figures.
 */
#include "tests/stock/stockshop.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

void StockFormTest::SetUp() {
  FormTest::SetUp();
  // Tests compare against this day: opening entries are expected on 2024-04-20 and in month row
  // 2024-04.
  qos::Clock::setFixed(QDateTime(QDate(2024, 4, 20), QTime(10, 0)));
  addWarehousesAndClasses();
}

void StockFormTest::TearDown() {
  // The clock and these settings are globals that outlive the fixture, so a value left set would
  // reach the next test.
  qos::Clock::reset();
  csSprk.clear();
  csSpck.clear();
  csHs.clear();
  csCgyh.clear();
  canSeeCost = true;
  canSeePrice = true;
  clearHandOverGlobals();
  FormTest::TearDown();
}

void StockFormTest::addWarehousesAndClasses() {
  // Only the warehouses are emptied first, so exactly two remain; the class and suppliers join the
  // rows already there.
  execSql(u"delete from jxc_ckxx"_s);
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100001', '主仓库', '100001,'), "
      "('100002', '配件仓库', '100001,200,')"_s);
  execSql(
      u"insert into jxc_goodsclass (gc_name, gc_pid, gc_cid, gc_sn, gc_jm, gc_key) values "
      "('饮料', 1, 3, '1001', 'YL', 3)"_s);
  execSql(
      u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid) values ('200001', '甲饮料公司', 'JYL', 0), "
      "('200002', '乙饮料公司', 'YYL', 0)"_s);
}

void StockFormTest::addGoods(const QString& sn, const QString& name, const QString& classSn, double salePrice,
                             double average, double total, double limit, const QString& supplier, bool disabled) {
  // One average fills g_jj, g_pjjj and g_scjj, and the code doubles as g_jm. The total goes to
  // g_kc without a stock row: 可乐 starts at 30, so an opening entry of 10 makes 40.
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, gc_sn, g_sj, g_jj, g_pjjj, g_scjj, g_kc, g_zdkc, ghs_sn, g_jy, "
      "dw_name, gg_name, color_name, g_sptm, g_sccs, g_bz) values (:sn, :name, :sn, :gc, :sj, :jj, :pj, :jj, "
      ":kc, :zdkc, :ghs, :jy, '个', '', '', '', '', '')"_s,
      {{u"sn"_s, sn},
       {u"name"_s, name},
       {u"gc"_s, classSn},
       {u"sj"_s, salePrice},
       {u"jj"_s, average},
       {u"pj"_s, average},
       {u"kc"_s, total},
       {u"zdkc"_s, limit},
       {u"ghs"_s, supplier},
       {u"jy"_s, disabled ? 1 : 0}});
}

void StockFormTest::addStock(const QString& goods, const QString& warehouse, double qty, double bookQty, double sold,
                             double cost) {
  execSql(
      u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_xssl, kc_cbj) values (:g, :ck, :sl, :zsl, :xs, "
      ":cbj)"_s,
      {{u"g"_s, goods}, {u"ck"_s, warehouse}, {u"sl"_s, qty}, {u"zsl"_s, bookQty}, {u"xs"_s, sold}, {u"cbj"_s, cost}});
}

void StockFormTest::addLedgerRow(const QString& goods, const QString& warehouse, const QString& date, double balance,
                                 double value, double average, const QString& flag, double qty, double amount,
                                 double profit) {
  // The document number is CJ0001 whatever the flag, and amount fills both gl_zje and gl_je.
  execSql(
      u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, ck_name, gl_kc, gl_kczje, gl_pjjj, "
      "gl_sl, gl_zje, gl_je, gl_taxje, gl_lr, gl_zcb) values (:flag, 'CJ0001', :rq, :g, :ck, "
      "(select ck_name from jxc_ckxx where ck_sn = :ck), :kc, :kczje, :pjjj, :sl, :zje, :zje, 0, :lr, 0)"_s,
      {{u"flag"_s, flag},
       {u"rq"_s, date},
       {u"g"_s, goods},
       {u"ck"_s, warehouse},
       {u"kc"_s, balance},
       {u"kczje"_s, value},
       {u"pjjj"_s, average},
       {u"sl"_s, qty},
       {u"zje"_s, amount},
       {u"lr"_s, profit}});
}

void StockFormTest::typeText(QWidget* edit, const QString& text) {
  edit->setFocus();
  for (QChar c : text) {
    // The character travels as the event's text, so 雪 arrives without a key of its own.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
}
