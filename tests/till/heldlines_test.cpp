// The till beside another window of its cashier on one database: another till, or the back
// office, with an open sale of the same cashier under the number the till would draw. The
// till's sale takes another number, shows none of the other's lines and pays its own alone;
// the other's sale keeps its lines. A sale the cashier left when a till ended unpaid comes
// back in a till of its workstation, and only there.

#include <QLabel>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "tests/support/heldinchild.h"
#include "tests/support/testchild.h"
#include "tests/till/shiftfixture.h"
#include "till/saleentry.h"

using namespace Qt::StringLiterals;

namespace {

const QString kHeldCashier = u"李收银"_s;
const QString kWater = u"6901234567892"_s;  // 矿泉水, 10000001

// Another program of the cashier with an open sale of two 绿茶: "till" scans them as a till
// does, "backoffice" writes them as the back office's sale entry does, under the next sale
// number and a window of its own. It says the sale's number, waits for the stop file, then says
// how many lines its sale still holds as its own.
const bool kHeldLinesChildRegistered = registerTestChild(u"heldlines"_s, [](const QStringList& args) {
  qos::setProgramDir(args.value(0));
  // The till's day, as the test's clock stands.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  TF_DataModule dm;
  logInChild(u"100002"_s, kHeldCashier);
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
  holdUntilStopped(number, args.value(1));
  sayInChild(queryValue(u"select count(*) from jxc_lsxssp where gl_djh = :n and a_name = :a and a_window = :w"_s,
                        {{u"n"_s, number}, {u"a"_s, curOperatorName}, {u"w"_s, window->mark()}}));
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
  // The stock of 矿泉水 and 绿茶 in the till's warehouse, and the ledger rows of the sale.
  static std::pair<double, double> stock() {
    const auto of = [](const char* goods) {
      return value(u"select kc_sl from jxc_kcsp where ck_sn = '100002' and g_sn = :g"_s,
                   {{u"g"_s, QString::fromLatin1(goods)}})
          .toDouble();
    };
    return {of("10000001"), of("10000002")};
  }
  static QStringList ledger(const QString& saleNo) {
    return rowsOf(u"select g_sn, gl_sl from jxc_goodslist where gl_djh = :n order by id"_s, {{u"n"_s, saleNo}});
  }
};

// The other program opens its sale before the till starts, or once the till shows the number it
// drew: then both drew the same number, and the till's first scan leaves it to the other.
TEST_F(HeldLinesTest, AnotherWindowOfTheCashierKeepsItsOpenSaleAndTheTillPaysItsOwn) {
  for (const QString& other : {u"till"_s, u"backoffice"_s})
    for (const bool beforeTheTill : {true, false}) {
      SCOPED_TRACE(other.toStdString() + (beforeTheTill ? " before the till" : " beside the till's number"));
      HeldInChild child;
      QString held;
      const auto openOther = [&] {
        child.open(u"heldlines"_s, programDir(), {other});
        held = child.number();
        EXPECT_TRUE(held.startsWith(u"XS"_s)) << held.toStdString();
      };
      if (beforeTheTill) openOther();
      const std::pair<double, double> stockBefore = stock();
      QString paid;
      runTill([&](TF_PosMainForm& till) {
        if (beforeTheTill) {
          EXPECT_NE(till.gldjh->text(), held);
        } else {
          const QString drawn = till.gldjh->text();
          openOther();
          EXPECT_EQ(held, drawn) << "no line held the number yet";
        }
        EXPECT_EQ(till.gridLines->recordCount(), 0);
        EXPECT_EQ(till.hjje->text(), u"0.00"_s);
        scan(till, kWater);
        paid = till.gldjh->text();
        EXPECT_NE(paid, held);
        EXPECT_EQ(till.gridLines->recordCount(), 1);
        EXPECT_EQ(till.hjje->text(), u"12.50"_s);
        payInCash(till);
      });
      EXPECT_EQ(child.close(), u"2"_s) << "the other's sale keeps its lines as its own";
      EXPECT_EQ(paidLines(paid), QStringList{u"10000001|1"_s});
      EXPECT_EQ(value(u"select ls_yfje from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, paid}}), u"12.5"_s);
      EXPECT_EQ(workingLines(held), (QStringList{u"10000002|"_s + kHeldCashier, u"10000002|"_s + kHeldCashier}));
      EXPECT_EQ(ledger(paid), QStringList{u"10000001|1"_s});
      EXPECT_EQ(ledger(held), QStringList{});
      EXPECT_EQ(stock(), std::pair(stockBefore.first - 1, stockBefore.second));
    }
}

// Lines of another window under the sale's number at the payment, as a writer that did not
// look for them left them: the sale is saved under a fresh number with its own lines alone, the
// others stay unsaved where they were, and the receipt names the number saved.
TEST_F(HeldLinesTest, LinesOfAnotherWindowUnderTheSalesNumberAreNotPaidWithIt) {
  QString open;
  QString paid;
  const std::pair<double, double> stockBefore = stock();
  runTill([&](TF_PosMainForm& till) {
    scan(till, kWater);
    open = till.gldjh->text();
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_cksl, ls_cbj, a_name, a_window) "
        "values (:n, '10000002', 3.5, 1, 3.5, 1, 1, :a, :w)"_s,
        {{u"n"_s, open}, {u"a"_s, kCashier}, {u"w"_s, kOtherWorkstationsWindow}});
    payInCash(till);
    paid = value(u"select gl_djh from jxc_posxsd order by id desc limit 1"_s);
    EXPECT_NE(till.gldjh->text(), open) << "the till went on to a new sale";
    EXPECT_EQ(till.gridLines->recordCount(), 0);
  });
  EXPECT_NE(paid, open);
  EXPECT_EQ(paidLines(paid), QStringList{u"10000001|1"_s});
  EXPECT_EQ(value(u"select ls_yfje from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, paid}}), u"12.5"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, open}}), u"0"_s);
  EXPECT_EQ(workingLines(open), QStringList{u"10000002|"_s + kCashier});
  EXPECT_EQ(ledger(paid), QStringList{u"10000001|1"_s});
  EXPECT_EQ(stock(), std::pair(stockBefore.first - 1, stockBefore.second));
}

// Lines under the next number, as a till that ended without paying left them: from this
// workstation's till (an earlier run of it, or written before lines named their window) they come
// back and are paid with the new scan; another workstation's stay there.
TEST_F(HeldLinesTest, ASaleATillLeftUnpaidComesBackInATillOfItsWorkstationOnly) {
  for (const LeftLines& c : leftLinesCases()) {
    SCOPED_TRACE(c.what);
    const QString left = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_cksl, ls_cbj, a_name, a_window) "
        "values (:n, '10000002', 3.5, 1, 3.5, 1, 1, :a, :w)"_s,
        {{u"n"_s, left}, {u"a"_s, kCashier}, {u"w"_s, c.window}});
    QString paid;
    runTill([&](TF_PosMainForm& till) {
      EXPECT_EQ(till.gldjh->text() == left, c.comeBack);
      EXPECT_EQ(till.gridLines->recordCount(), c.comeBack ? 1 : 0);
      EXPECT_EQ(till.hjje->text(), c.comeBack ? u"3.50"_s : u"0.00"_s) << "the total due is the sale's";
      scan(till, kWater);
      paid = till.gldjh->text();
      payInCash(till);
    });
    EXPECT_EQ(paidLines(paid),
              (c.comeBack ? QStringList{u"10000002|1"_s, u"10000001|1"_s} : QStringList{u"10000001|1"_s}));
    EXPECT_EQ(value(u"select ls_yfje from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, paid}}),
              c.comeBack ? u"16"_s : u"12.5"_s);
    EXPECT_EQ(workingLines(left).size(), c.comeBack ? 2 : 1);
  }
}

}  // namespace
