// Running balances and partner balances are stored at the money decimals: payments that clear
// a balance in amounts binary numbers cannot hold (0.1 + 0.2, 33.33 × 3, ten times 0.1) leave
// exactly 0, through returns and un-audits alike, and a residue an older file holds reads as 0.
#include <gtest/gtest.h>

#include <vector>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/registrations.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/core/posting_shop.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/scriptedprompts.h"

namespace {

// One move of a scenario, carried out by run. The un-audit kinds use just the number; the
// registrations use date and amount but neither lines nor paid.
struct Step {
  enum Kind { Sale, SaleReturn, Purchase, Receipt, Payment, UnauditRegistration, UnauditSale, UnauditPurchase };
  Kind kind;
  QString no;
  QString date;
  double amount;  // the document's amount; a sale's or purchase's in lines of `lines`
  int lines = 1;
  double paid = 0;
};

class BalanceRoundingTest : public PostingShopTest {
 protected:
  // Each document line that run writes names G1, so the goods must exist before the first step.
  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(QStringLiteral("True"));
    addGoods("G1");
  }

  // Writes the registration unaudited, with k_check 0, and then audits it, which is what moves the
  // balance. The kind 'kh' is a customer's receipt and 'ghs' a payment to a supplier; both use
  // partner number 100001. The document type is the first two letters of the number, SK for SK1. A
  // failed assertion here leaves this helper but does not stop the steps that follow.
  static void registration(const QString& no, const QString& kind, const QString& date, double amount) {
    execSql(
        "insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, k_djlx, "
        "k_djtxt, k_note, k_check, u_sn, a_name, k_ghskh, gl_djh2) values (:no, :rq, '现金', 0, :je, 0, 0, 1, "
        ":kind, :djlx, '', 'n', 0, '100001', 'clerk', '100001', '')",
        {{"no", no}, {"rq", date}, {"je", amount}, {"kind", kind}, {"djlx", no.left(2)}});
    ASSERT_TRUE(auditRegistration(no));
  }

  // The answer has to be scripted before the routine runs, because the routine asks for
  // confirmation on its way. Each call has prompts of its own, so no answer carries over to the
  // next step.
  static void unaudit(UncheckRoutine routine, const QString& no) {
    ScriptedPrompts prompts;
    prompts.answer(QStringLiteral("确认吗"), true);
    EXPECT_TRUE(unauditAsOperator(routine, no).isDone()) << no.toStdString();
  }

  void run(const Step& s) {
    // The amount is split evenly over lines of quantity 1: 99.99 in 3 lines gives three at 33.33.
    // Several lines make the posting add up fractions that binary numbers cannot hold.
    const QVector<DocLine> lines(s.lines, DocLine{"G1", 1, s.amount / s.lines});
    switch (s.kind) {
      case Step::Sale:
        writeSale(s.no, s.date, lines, s.paid);
        postSale(s.no);
        break;
      case Step::SaleReturn:
        writeSaleReturn(s.no, s.date, lines, s.paid);
        postSaleReturn(s.no);
        break;
      case Step::Purchase:
        writeReceipt(s.no, s.date, lines, s.paid);
        postPurchaseReceipt(s.no);
        break;
      case Step::Receipt:
        registration(s.no, "kh", s.date, s.amount);
        break;
      case Step::Payment:
        registration(s.no, "ghs", s.date, s.amount);
        break;
      case Step::UnauditRegistration:
        // Called directly, without the scripted confirmation that the un-audits of sales and
        // purchases get.
        EXPECT_TRUE(unauditRegistration(s.no));
        break;
      case Step::UnauditSale:
        unaudit(unCheckSale, s.no);
        break;
      case Step::UnauditPurchase:
        unaudit(unCheckPurchaseReceipt, s.no);
        break;
    }
  }

  // Every stored running balance is its own rounding to the money decimals.
  void expectRoundedBalances() {
    // Invoice and cash rows are limited to audited ones, since an unaudited row carries no running
    // balance to check. The partners' stored totals are read next to the ledgers they belong to.
    qdb::Query q(&F_DataModule->ADOConn);
    for (const char* sql : {"select k_ljje from jxc_ysyfk", "select fp_ljje from jxc_fpdjb where fp_check<>0",
                            "select xj_ljje from jxc_xjyh where xj_chk='1'", "select kh_lwje from jxc_khxx",
                            "select ghs_lwje from jxc_ghsxx"}) {
      openQuery(q, QString::fromLatin1(sql));
      // A residue shows because the stored value then differs from its own rounding:
      // 0.30000000000000004 rounds to 0.3 and the exact comparison fails. The message prints 17
      // digits, as a shorter form would show 0.3 for both.
      for (q.first(); !q.eof(); q.next())
        EXPECT_EQ(q.field(0).asNumber(), qnum::roundHalfAway(q.field(0).asNumber(), 2))
            << sql << " " << QString::number(q.field(0).asNumber(), 'g', 17).toStdString();
      q.close();
    }
  }
};

// The sequences run one after another on the same database, each from cleared ledgers, and the
// partner totals are then compared exactly, without a tolerance.
TEST_F(BalanceRoundingTest, BalancesClearedByPaymentsReturnsAndUnauditsAreExactlyZero) {
  using S = Step;
  // A positive customer balance is money the customer owes, and a negative one is money owed back
  // to the customer.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double customer, supplier;  // the balances the sequence leaves
  };
  // The less plain sums: the return case goes 10.3 - 0.1 = 10.2, less 0.2 is 10, less the return
  // of 10 is 0. The un-audited sale goes 0.7 + 0.1 - 0.8 = 0, and taking back the 0.1 leaves -0.1.
  // For the supplier, 0.3 - 0.1 - 0.2 is 0, and the 0.7 comes and goes. In the run of ten, SK0 is
  // entered last but dated first, so the balances of the nine later receipts have to be worked out
  // again.
  std::vector<Case> cases{
      {"0.1 + 0.2 pays 0.3",
       {{S::Sale, "XS1", "2026-06-01", 0.3, 3},
        {S::Receipt, "SK1", "2026-06-02", 0.1},
        {S::Receipt, "SK2", "2026-06-03", 0.2}},
       0,
       0},
      {"33.33 three times pays 99.99",
       {{S::Sale, "XS1", "2026-06-01", 99.99, 3},
        {S::Receipt, "SK1", "2026-06-02", 33.33},
        {S::Receipt, "SK2", "2026-06-03", 33.33},
        {S::Receipt, "SK3", "2026-06-04", 33.33}},
       0,
       0},
      {"ten payments of 0.1 pay 1, one of them back-dated",
       {{S::Sale, "XS1", "2026-06-01", 1},
        {S::Receipt, "SK1", "2026-06-02", 0.1},
        {S::Receipt, "SK2", "2026-06-02", 0.1},
        {S::Receipt, "SK3", "2026-06-03", 0.1},
        {S::Receipt, "SK4", "2026-06-03", 0.1},
        {S::Receipt, "SK5", "2026-06-04", 0.1},
        {S::Receipt, "SK6", "2026-06-04", 0.1},
        {S::Receipt, "SK7", "2026-06-05", 0.1},
        {S::Receipt, "SK8", "2026-06-05", 0.1},
        {S::Receipt, "SK9", "2026-06-06", 0.1},
        {S::Receipt, "SK0", "2026-06-01", 0.1}},
       0,
       0},
      {"a return clears what the payments left",
       {{S::Sale, "XS1", "2026-06-01", 10.3, 1, 0.1},
        {S::Receipt, "SK1", "2026-06-02", 0.2},
        {S::SaleReturn, "XT1", "2026-06-03", 10}},
       0,
       0},
      {"a receipt un-audited and paid again",
       {{S::Sale, "XS1", "2026-06-01", 0.3, 3},
        {S::Receipt, "SK1", "2026-06-02", 0.1},
        {S::Receipt, "SK2", "2026-06-03", 0.2},
        {S::UnauditRegistration, "SK1", "", 0},
        {S::Receipt, "SK3", "2026-06-04", 0.1}},
       0,
       0},
      {"a sale un-audited after its payment leaves the payment owed back",
       {{S::Sale, "XS1", "2026-06-01", 0.7, 7},
        {S::Sale, "XS2", "2026-06-02", 0.1},
        {S::Receipt, "SK1", "2026-06-03", 0.8},
        {S::UnauditSale, "XS2", "", 0}},
       -0.1,
       0},
      {"supplier: 0.1 paid on the receipt, 0.2 paid later, a receipt taken back",
       {{S::Purchase, "CJ1", "2026-06-01", 0.3, 3, 0.1},
        {S::Payment, "FK1", "2026-06-02", 0.2},
        {S::Purchase, "CJ2", "2026-06-03", 0.7, 7},
        {S::UnauditPurchase, "CJ2", "", 0}},
       0,
       0},
  };
  // A long run: a hundred receipts of 0.07 and 0.03 pay 5, every fourth taken back and paid
  // again later.
  Case longRun{
      "a hundred receipts, a quarter of them taken back and paid again", {{S::Sale, "XS1", "2026-06-01", 5}}, 0, 0};
  // Even turns pay 0.07 and odd turns 0.03: 50 × 0.07 + 50 × 0.03 = 3.5 + 1.5 = 5, the amount of
  // the sale.
  for (int i = 0; i < 100; ++i) {
    const QString no = QStringLiteral("SK%1").arg(i, 3, 10, QLatin1Char('0'));
    // The day wraps after 28, so receipt 28 is dated July 1 again and lands before rows already
    // posted. The long run thus covers back-dated entries as well.
    const QString date = QStringLiteral("2026-07-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    longRun.steps.push_back({S::Receipt, no, date, i % 2 ? 0.03 : 0.07});
    // True for 3, 7, 11 and so on, 25 times, and always on an odd turn, so 0.03 is taken back and
    // 0.03 paid again. The added B gives the second receipt its own number, SK003B beside SK003.
    if (i % 4 == 3) {
      longRun.steps.push_back({S::UnauditRegistration, no, {}, 0});
      longRun.steps.push_back({S::Receipt, no + u'B', QStringLiteral("2026-08-01"), i % 2 ? 0.03 : 0.07});
    }
  }
  cases.push_back(longRun);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse numbers such as XS1 and SK1 and the same two partners, so documents, ledgers
    // and stored totals are emptied before each. Cash rows with an empty document number are kept.
    // The stock of G1 goes too, so that each case starts from the same stock.
    execSql("delete from jxc_ysyfk");
    execSql("update jxc_khxx set kh_lwje = 0");
    execSql("update jxc_ghsxx set ghs_lwje = 0");
    execSql("delete from jxc_ysyfk_dj");
    execSql("delete from jxc_fpdjb");
    execSql("delete from jxc_xjyh where gl_djh <> ''");
    execSql("delete from jxc_lsxsd");
    execSql("delete from jxc_lsxssp");
    execSql("delete from jxc_xsthd");
    execSql("delete from jxc_xsthsp");
    execSql("delete from jxc_jhd");
    execSql("delete from jxc_jhsp");
    execSql("delete from jxc_goodslist");
    execSql("delete from jxc_kcsp where g_sn = 'G1'");
    for (const Step& s : c.steps) run(s);
    // The total is checked twice, as stored on the partner and as currentBalance returns it, so
    // that neither can hide a residue in the other.
    EXPECT_EQ(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), c.customer);
    EXPECT_EQ(number("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"), c.supplier);
    EXPECT_EQ(currentBalance("100001", "kh").toDouble(), c.customer);
    expectRoundedBalances();
  }
}

TEST_F(BalanceRoundingTest, AResidueAnOlderFileHoldsReadsAsZeroAndTheNextWriteClearsIt) {
  // Written straight into the tables, because posting would round the balance and could not
  // produce such a residue.
  execSql(
      "insert into jxc_ysyfk (k_ghskh, k_type, k_rq, k_qcje, k_yfje, k_sfje, k_ljje) values "
      "('100001', 'kh', '2026-05-01', 0, 0.3, 0.30000000000001, -1.42e-14)");
  execSql("update jxc_khxx set kh_lwje = -1.42e-14 where kh_sn = '100001'");
  // Marked as audited with xj_chk '1', so that the row belongs to the cash balance read below.
  execSql(
      "insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_ljje, xj_chk, xj_kmmc) values "
      "('2026-05-01', 'XJ1', 'x', 1.42e-14, 1.42e-14, '1', '现金')");
  EXPECT_EQ(balanceAsOf("100001", "kh", "0", "2026-06-01").toDouble(), 0.0);
  // Compared as text, so "-0" or a number in exponent form would fail where a numeric comparison
  // would let it pass.
  EXPECT_EQ(currentBalance("100001", "kh"), "0");
  EXPECT_EQ(cashBalance("现金").toDouble(), 0.0);
  EXPECT_TRUE(isZeroMoney(-1.42e-14));
  EXPECT_FALSE(isZeroMoney(0.01));

  // Sale and receipt cancel out, so the end must be exactly 0 although the ledger opened with
  // -1.42e-14.
  run({Step::Sale, "XS1", "2026-06-01", 0.3, 3});
  run({Step::Receipt, "SK1", "2026-06-02", 0.3});
  EXPECT_EQ(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), 0.0);
  EXPECT_EQ(number("select k_ljje from jxc_ysyfk where gl_djh='SK1'"), 0.0);
  // This reads the whole ledgers, so the rows dated in May are held to the rounding too, not just
  // the two posted here.
  expectRoundedBalances();
}

}  // namespace
