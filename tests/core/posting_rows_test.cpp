// A fixed history of audits and un-audits over two warehouses and three months writes exactly
// the rows it always has: after each step, every ledger row it wrote or re-costed with its
// running values, every stock, goods, month, payable, receivable, invoice, cash and expense
// row it wrote or changed, the rows it removed, and the partners' balances. The expected rows
// were taken from the engine as it stood before its statements were reworked for speed; a
// change of the engine that changes any of them shows here row by row.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "platform/ui/prompt.h"
#include "tests/core/posting_shop.h"
#include "tests/core/stock_audits.h"
#include "tests/support/operatorunaudit.h"

using namespace Qt::StringLiterals;

namespace {

const QString kMain = QStringLiteral("100001");
const QString kSpare = QStringLiteral("100002");

const char* const kExpectedRows =
#include "tests/core/posting_rows_expected.inc"
    ;

class PostingRowsTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(QStringLiteral("True"));
  }

  // Every question (the confirmation, a shortage with negative stock allowed) answered yes;
  // a refusal fails the history.
  static void uncheck(UncheckRoutine routine, const QString& no) {
    struct Yes : qui::PromptService {
      void message(const QString& text, const QString&, qui::Icon) override { shown << text; }
      bool question(const QString&, const QString&) override { return true; }
      QStringList shown;
    } yes;
    qui::setPromptService(&yes);
    const posting::Verdict verdict = unauditAsOperator(routine, no);
    qui::setPromptService(nullptr);
    EXPECT_TRUE(verdict.isDone()) << no.toStdString() << " " << yes.shown.join('/').toStdString();
  }

  void receipt(const QString& no, const QString& date, const QString& warehouse, const QVector<DocLine>& lines,
               double paid, const QString& mode = QStringLiteral("1")) {
    writeReceipt(no, date, lines, paid, mode);
    execSql("update jxc_jhd set ck_sn = :w, j_chkrq = '2026-06-15', j_checker = 'admin' where j_sn = :n",
            {{"w", warehouse}, {"n", no}});
    postPurchaseReceipt(no);
  }
  void sale(const QString& no, const QString& date, const QString& warehouse, const QVector<DocLine>& lines,
            double paid) {
    writeSale(no, date, lines, paid);
    execSql("update jxc_lsxsd set ck_sn = :w, ls_chkrq = '2026-06-15', ls_checker = 'admin' where gl_djh = :n",
            {{"w", warehouse}, {"n", no}});
    postSale(no);
  }

  // What the step did to the rows: "+ " and the row for each row it wrote or changed, "- "
  // and the row's table and first column for each row it removed.
  void step(const QString& name) {
    const QStringList now = rows();
    QSet<QString> keys;
    for (const QString& row : now) keys.insert(key(row));
    steps_ << u"step "_s + name;
    for (const QString& row : now)
      if (!last_.contains(row)) steps_ << u"+ "_s + row;
    for (const QString& row : last_)
      if (!keys.contains(key(row))) steps_ << u"- "_s + key(row);
    last_ = now;
  }
  static QString key(const QString& row) { return row.section('|', 0, 1); }

  QStringList steps_, last_;

  static QStringList rows() {
    return statementRows({
        {"ledger", "select * from jxc_goodslist order by id"},
        {"stock", "select * from jxc_kcsp order by id"},
        {"goods", "select g_sn, g_kc, g_pjjj, g_cgpl, g_xspl, g_scjj, ghs_sn from jxc_goods order by id"},
        {"month", "select * from jxc_kcjs order by id"},
        {"account", "select * from jxc_ysyfk order by id"},
        {"invoice", "select * from jxc_fpdjb order by id"},
        {"cash", "select * from jxc_xjyh order by id"},
        {"expense", "select * from jxc_yyfy order by id"},
        {"customer", "select kh_sn, kh_lwje from jxc_khxx order by id"},
        {"supplier", "select ghs_sn, ghs_lwje from jxc_ghsxx order by id"},
        {"staff", "select u_sn, u_cgpl, u_xspl from jxc_user order by id"},
    });
  }
};

TEST_F(PostingRowsTest, AHistoryOfAuditsAndUnauditsWritesTheRowsItAlwaysHas) {
  addGoods("G1", 3.5);
  addGoods("G2");
  addGoods("G3", 1.25);
  addGoods("PART");
  addGoods("KIT", 0, true);
  execSql("insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('KIT', 'PART', 3)");
  step("shop");

  receipt("CJ01", "2026-04-02", kMain, {{"G1", 20, 4}, {"G2", 10, 3.3}, {"PART", 40, 1.9}, {"KIT", 3, 12}}, 100);
  step("CJ01");
  receipt("CJ02", "2026-04-03", kSpare, {{"G1", 7, 4.4}, {"G3", 12, 1.4}, {"PART", 9, 2.05}}, 0, "0");
  step("CJ02");
  sale("XS01", "2026-04-09", kMain, {{"G1", 6, 9, -1, "", 4}, {"KIT", 1, 30, -1, "", 12}, {"G2", 1, 6, -1, "(赠品)"}},
       40);
  step("XS01");
  receipt("CJ03", "2026-05-06", kMain, {{"G1", 9, 4.75}, {"G1", 3, 5.1}, {"G3", 5, 1.6}}, 20);
  step("CJ03");
  sale("XS02", "2026-05-12", kSpare, {{"G1", 5, 8.8, -1, "", 4.4}, {"G3", 15, 2.5, 10, "", 1.4}}, 30);
  step("XS02");
  writeLossOrOverflow("BS01", "2026-05-14", kSpare, {{"G3", 2}});
  auditLossOrOverflow("BS01");
  step("BS01");
  // Back-dated: every later row of its goods is re-costed.
  receipt("CJ04", "2026-04-05", kMain, {{"G1", 4, 3.1}, {"G2", 6, 2.9}}, 0);
  step("CJ04");
  writeTransfer("DB01", "2026-05-15", kMain, kSpare, {{"G1", 4}, {"PART", 6}});
  auditTransfer("DB01");
  step("DB01");
  writeSaleReturn("XT01", "2026-05-18", {{"G1", 2, 9, -1, "", 4}}, 18);
  execSql("update jxc_xsthd set th_chkrq = '2026-06-15', th_checker = 'admin' where gl_djh = 'XT01'");
  postSaleReturn("XT01");
  step("XT01");
  writePurchaseReturn("CT01", "2026-05-20", {{"G2", 3, 3.3}}, 9.9);
  execSql("update jxc_thd set th_chkrq = '2026-06-15', th_checker = 'admin' where gl_djh = 'CT01'");
  postPurchaseReturn("CT01");
  step("CT01");
  writeLossOrOverflow("BY01", "2026-06-01", kMain, {{"G2", 1, 3}});
  auditLossOrOverflow("BY01");
  step("BY01");
  sale("XS03", "2026-06-03", kMain, {{"G1", 4, 9.5, -1, "", 4.2}, {"G1", 2, 9.5, -1, "", 4.2}, {"PART", 7, 3}}, 50);
  step("XS03");
  receipt("CJ05", "2026-06-04", kSpare, {{"G1", 10, 4.9}, {"PART", 5, 2}}, 10);
  step("CJ05");

  // Un-audits, back-dated ones among them, of every money kind and of stock documents whose
  // month rows are corrected row by row before a money un-audit of the same month takes the
  // warehouses' sums again.
  uncheck(unCheckPurchaseReceipt, "CJ04");
  step("unCheckPurchaseReceipt CJ04");
  uncheck(unCheckLoss, "BS01");
  step("unCheckLoss BS01");
  uncheck(unCheckSale, "XS02");
  step("unCheckSale XS02");
  uncheck(unCheckSaleReturn, "XT01");
  step("unCheckSaleReturn XT01");
  uncheck(unCheckTransfer, "DB01");
  step("unCheckTransfer DB01");
  uncheck(unCheckPurchaseReturn, "CT01");
  step("unCheckPurchaseReturn CT01");
  uncheck(unCheckSale, "XS01");
  step("unCheckSale XS01");
  uncheck(unCheckPurchaseReceipt, "CJ05");
  step("unCheckPurchaseReceipt CJ05");
  uncheck(unCheckOverflow, "BY01");
  step("unCheckOverflow BY01");
  // Posted again after its un-audit.
  execSql("update jxc_jhd set j_status = 1 where j_sn = 'CJ04'");
  postPurchaseReceipt("CJ04");
  step("CJ04 again");

  const QStringList expected = QString::fromUtf8(kExpectedRows).split('\n', Qt::SkipEmptyParts);
  // QUARROW_PRINT_POSTING_ROWS prints what the history wrote, in the form of the expected rows.
  if (qEnvironmentVariableIsSet("QUARROW_PRINT_POSTING_ROWS"))
    for (const QString& line : steps_) std::printf("%s\n", line.toUtf8().constData());
  EXPECT_EQ(steps_.size(), expected.size());
  EXPECT_TRUE(steps_ == expected) << rowDifference(expected, steps_).toStdString();
  expectStockAndLedgerAgree();
}

}  // namespace
