// The till beside another window of its cashier on one database: another till, or the back
// office, with an open sale of the same cashier under the number the till would draw. The
// till's sale takes another number, shows none of the other's lines and pays its own alone;
// the other's sale keeps its lines. A sale the cashier left when a till ended unpaid comes
// back in a till of its workstation, and only there.
#include <QFile>
#include <QProcess>
#include <QThread>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "tests/support/testchild.h"
#include "tests/till/shiftfixture.h"
#include "till/saleentry.h"

using namespace Qt::StringLiterals;

namespace {

const QString kHeldCashier = u"李收银"_s;
const QString kWater = u"6901234567892"_s;  // 矿泉水, 10000001
const QString kOtherStationsTill = u"0123456789ab/00000000000000bb/1"_s;

// Another program of the cashier with an open sale of two 绿茶: "till" scans them as a till
// does, "backoffice" writes them as the back office's sale entry does, under the next sale
// number and a window of its own. It says the sale's number, waits for the stop file, then says
// how many lines its sale still holds as its own.
const bool kHeldLinesChildRegistered = registerTestChild(u"heldlines"_s, [](const QStringList& args) {
  qos::setProgramDir(args.value(0));
  const QString stopFile = args.value(1);
  // The till's day, as the test's clock stands.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  TF_DataModule dm;
  connectDatabase(u"jxc.mdb"_s);
  loadSysParams();
  curOperatorSn = u"100002"_s;
  curOperatorName = kHeldCashier;
  curRoleSn = u"100002"_s;
  const LineWindow office;
  const LineWindow* window = &office;
  QString number;
  if (args.value(2) == u"till") {
    window = &till::saleWindow();
    number = till::newSaleNumber();
    for (int i = 0; i < 2; ++i) number = till::addGoodsToSale(number, u"10000002"_s, u"100002"_s, {});
  } else {
    number = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
    for (int i = 0; i < 2; ++i)
      execSql(
          u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, a_name, a_window) "
          "values (:n, '10000002', 3.5, 1, 3.5, :a, :w)"_s,
          {{u"n"_s, number}, {u"a"_s, curOperatorName}, {u"w"_s, office.mark()}});
  }
  std::printf("%s\n", qPrintable(number));
  std::fflush(stdout);
  while (!QFile::exists(stopFile)) QThread::msleep(20);
  std::printf("%s\n", qPrintable(queryValue(
                          u"select count(*) from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :w"_s,
                          {{u"n"_s, number}, {u"a"_s, curOperatorName}, {u"w"_s, window->mark()}})));
  return 0;
});

class HeldLinesTest : public TillShiftTest {
 protected:
  static QStringList paidLines(const QString& saleNo) {
    return rowsOf(u"select g_sn, pos_sl from jxc_posxssp where gl_djh = :n order by id"_s, {{u"n"_s, saleNo}});
  }
  static QStringList workingLines(const QString& saleNo) {
    return rowsOf(u"select g_sn, a_name from jxc_lsxssp where gl_djh = :n order by id"_s, {{u"n"_s, saleNo}});
  }
};

TEST_F(HeldLinesTest, AnotherWindowOfTheCashierKeepsItsOpenSaleAndTheTillPaysItsOwn) {
  for (const QString& other : {u"till"_s, u"backoffice"_s}) {
    SCOPED_TRACE(other.toStdString());
    const QString stopFile = programDir() + u"/stop-"_s + other;
    QProcess child;
    startTestChild(child, u"heldlines"_s, {programDir(), stopFile, other});
    ASSERT_TRUE(child.waitForReadyRead(60000));
    const QString held = QString::fromUtf8(child.readLine().trimmed());
    ASSERT_TRUE(held.startsWith(u"XS"_s)) << held.toStdString();
    QString paid;
    runTill([&](TF_PosMainForm& till) {
      EXPECT_NE(till.gldjh->text(), held);
      EXPECT_EQ(till.gridLines->recordCount(), 0);
      EXPECT_EQ(till.hjje->text(), u"0.00"_s);
      scan(till, kWater);
      paid = till.gldjh->text();
      EXPECT_EQ(till.gridLines->recordCount(), 1);
      EXPECT_EQ(till.hjje->text(), u"12.50"_s);
      payInCash(till);
    });
    QFile(stopFile).open(QIODevice::WriteOnly);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.readAll().trimmed(), "2") << "the other's sale keeps its lines as its own";
    EXPECT_EQ(paidLines(paid), QStringList{u"10000001|1"_s});
    EXPECT_EQ(value(u"select ls_yfje from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, paid}}), u"12.5"_s);
    EXPECT_EQ(workingLines(held), (QStringList{u"10000002|"_s + kHeldCashier, u"10000002|"_s + kHeldCashier}));
  }
}

// Lines under the next number, as a till that ended without paying left them: from this
// workstation's till (an earlier run of it, or written before lines named their window) they come
// back and are paid with the new scan; another workstation's stay there.
TEST_F(HeldLinesTest, ASaleATillLeftUnpaidComesBackInATillOfItsWorkstationOnly) {
  struct Case {
    const char* what;
    QVariant window;
    bool comesBack;
  };
  const Case cases[] = {
      {"an earlier run of this till", lineStation() + u"/00000000000000aa/1"_s, true},
      {"written before lines named their window", QVariant(), true},
      {"another workstation's till", kOtherStationsTill, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString left = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_cksl, ls_cbj, a_name, a_window) "
        "values (:n, '10000002', 3.5, 1, 3.5, 1, 1, :a, :w)"_s,
        {{u"n"_s, left}, {u"a"_s, kCashier}, {u"w"_s, c.window}});
    QString paid;
    runTill([&](TF_PosMainForm& till) {
      EXPECT_EQ(till.gldjh->text() == left, c.comesBack);
      EXPECT_EQ(till.gridLines->recordCount(), c.comesBack ? 1 : 0);
      scan(till, kWater);
      paid = till.gldjh->text();
      payInCash(till);
    });
    EXPECT_EQ(paidLines(paid),
              (c.comesBack ? QStringList{u"10000002|1"_s, u"10000001|1"_s} : QStringList{u"10000001|1"_s}));
    EXPECT_EQ(workingLines(left).size(), c.comesBack ? 2 : 1);
  }
}

}  // namespace
