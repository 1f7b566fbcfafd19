// Suspending, recalling, deleting and purging suspended sales and recording a cash movement
// each commit whole or leave nothing: a failure at their last statement rolls every earlier
// one back.
#include "core/linewindow.h"
#include "core/sysparams.h"
#include "platform/db/dberror.h"
#include "tests/support/injectedfailure.h"
#include "tests/till/tillfixture.h"
#include "till/posxscrk.h"
#include "till/saleentry.h"
#include "till/suspendedsales.h"

using namespace Qt::StringLiterals;

namespace {

// Seeds an open sale of two working lines and one suspended sale before each test, so that
// suspending, recalling, deleting and purging have rows to work on.
class HoldCashWritesTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    curOperatorName = kCashier;
    // The open sale's two working lines, and a sale suspended yesterday.
    for (const char* goods : {"10000001", "10000002"})
      execSql(
          u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_dzl, a_name, a_window) "
          "values ('XS26121610002', :g, 2, 1, 2, 1, :a, :win)"_s,
          {{u"g"_s, QString::fromLatin1(goods)}, {u"a"_s, kCashier}, {u"win"_s, till::saleWindow().mark()}});
    execSql(
        u"insert into jxc_posxsd (gl_djh, pos_xsrq, pos_yfje, pos_sfje, pos_note, a_name) "
        "values ('XS26121510001', '2026-12-15', 2, 0, 'gd', :a)"_s,
        {{u"a"_s, kCashier}});
    // One line of 2 x 1 = 2, equal to the pos_yfje of the header above and tied to it by gl_djh.
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, a_name) "
        "values ('XS26121510001', '10000001', 2, 1, 2, 1, :a)"_s,
        {{u"a"_s, kCashier}});
    csPoshooktoday = u"True"_s;
  }
  void TearDown() override {
    // This global outlives the fixture, so it is emptied here, or the next test would start with
    // the value from SetUp.
    csPoshooktoday.clear();
    TillTest::TearDown();
  }
  QString rows() const {
    // Five row counts in one string, so a single comparison shows a row gained or lost in any of
    // these tables.
    return value(
        u"select (select count(*) from jxc_lsxssp) || ' ' || (select count(*) from jxc_posxsd) || ' ' || "
        "(select count(*) from jxc_posxssp) || ' ' || (select count(*) from jxc_crk) || ' ' || "
        "(select count(*) from jxc_log)"_s);
  }
};

TEST_F(HoldCashWritesTest, AFailureAtTheLastStepLeavesEveryTableAsItWas) {
  const till::CashDirection cashIn{.caption = u"入款"_s, .prefix = u"RK"_s, .flag = u"r"_s, .amountLength = 8};
  struct Case {
    const char* name;
    QString failingWrite;  // the write that fails, and its table
    QString table;
    std::function<void()> write;
  };
  // Each case names the write to break and its table. It has to be the action's last write: if the
  // steps are reordered, an earlier one would fail and less would be left to roll back.
  const QList<Case> cases{
      {"suspend", u"delete"_s, u"jxc_lsxssp"_s,
       [] {
         till::suspendSale(
             {.saleNo = u"XS26121610002"_s, .salespersonSn = u"100001"_s, .warehouseSn = u"100002"_s, .total = u"4"_s});
       }},
      {"recall", u"delete"_s, u"jxc_posxsd"_s, [] { till::recallSuspendedSale(u"XS26121510001"_s); }},
      {"delete", u"delete"_s, u"jxc_posxsd"_s, [] { till::deleteSuspendedSale(u"XS26121510001"_s); }},
      {"purge", u"delete"_s, u"jxc_posxsd"_s, [] { till::purgeSuspendedSales(); }},
      {"cash in", u"insert"_s, u"jxc_log"_s,
       [&] { till::recordCashMovement(cashIn, u"RK26121610001"_s, 100, u"周柜长"_s); }},
  };
  const QString before = rows();
  // Two working lines, one suspended header with its one line, and nothing in jxc_crk or jxc_log.
  // The test stops here if the seed differs, since later comparisons would prove little.
  ASSERT_EQ(before, u"2 1 1 0 0"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failWrites(u"hold_fails"_s, c.failingWrite, c.table, u"disk full"_s);
    // Also catches a case whose named write is never reached, as nothing would be thrown then.
    EXPECT_THROW(c.write(), qdb::DbError);
    // Lifted before the next case, which installs its own failure under the same name.
    stopFailing(u"hold_fails"_s, c.table);
    EXPECT_EQ(rows(), before);
  }
}

}  // namespace
