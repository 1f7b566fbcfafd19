// Un-audit of stock documents, goods loans, loan returns and exchanges takes the shop back to
// the state before the audit: ledger rows with their running values, stock and cost per
// warehouse, total stock and average cost, month rows, expense and money rows, and the
// documents' own status and links, also for the rows of other documents that the audit
// re-costed or rebalanced.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/core/posting_shop.h"
#include "tests/core/stock_audits.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/scriptedprompts.h"

namespace {

// These numbers are written to ck_sn of a receipt header and passed to the helpers that write the
// other stock documents. Having two warehouses lets a case show that an un-audit gives stock and
// cost back in both of them, as a transfer, split or bundle touches both.
const QString kMainWarehouse = QStringLiteral("100001");
const QString kSpareWarehouse = QStringLiteral("100002");

// Each test calls history() first, then writes its own documents on top and compares shopState()
// around the operation under test. receipt() and sale() save and audit in one call, so history()
// leaves posted documents only; the cases keep writing and auditing apart, because the snapshot
// belongs between the two.
class UncheckStockRestoreTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(QStringLiteral("False"));
  }

  // An un-audit with its confirmation answered yes; nothing else may be asked or shown.
  static void uncheck(UncheckRoutine routine, const QString& no) {
    // The prompts are in place before the un-audit runs, since it asks its question from inside
    // the routine. The texts shown are added to the failure message, so a refusal can be read
    // there.
    ScriptedPrompts prompts;
    prompts.strict().answer(QStringLiteral("确认吗"), true);
    const posting::Verdict verdict = unauditAsOperator(routine, no);
    prompts.verifyDone();
    EXPECT_TRUE(verdict.isDone()) << no.toStdString() << " " << prompts.texts().join('/').toStdString();
  }

  // Saves a receipt and audits it at once. The warehouse and the audit's stamp are put on the
  // header before postPurchaseReceipt runs, so that the posting finds them there. The stamp is a
  // fixed day and does not follow the document date: CJ03 is dated 2026-06-20 and still carries
  // 2026-06-15.
  void receipt(const QString& no, const QString& date, const QString& warehouse, const QVector<DocLine>& lines,
               double paid, const QString& mode = QStringLiteral("1")) {
    writeReceipt(no, date, lines, paid, mode);
    execSql("update jxc_jhd set ck_sn = :w, j_chkrq = '2026-06-15', j_checker = 'admin' where j_sn = :n",
            {{"w", warehouse}, {"n", no}});
    postPurchaseReceipt(no);
  }
  void sale(const QString& no, const QString& date, const QVector<DocLine>& lines, double paid) {
    writeSale(no, date, lines, paid);
    execSql("update jxc_lsxsd set ls_chkrq = '2026-06-15', ls_checker = 'admin' where gl_djh = :n", {{"n", no}});
    postSale(no);
  }

  // Two warehouses with receipts, sales and an audited goods loan on both sides of
  // 2026-06-10, and a composite goods made of two parts.
  void history() {
    // The documents below are posted in date order, so the history itself is built without
    // back-dating. Only the cases insert rows before existing ones.
    addGoods("G1");
    addGoods("G2");
    addGoods("PART");
    addGoods("KIT", 0, true);
    execSql("insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('KIT', 'PART', 2)");
    receipt("CJ01", "2026-06-01", kMainWarehouse, {{"G1", 20, 4}, {"G2", 10, 3}, {"PART", 30, 2}, {"KIT", 2, 15}}, 100);
    receipt("CJ02", "2026-06-02", kSpareWarehouse, {{"G1", 8, 5}, {"G2", 4, 3.2}, {"PART", 10, 2.5}}, 0);
    sale("XS01", "2026-06-05", {{"G1", 3, 9, -1, "", 4}}, 20);
    // The loan returns draw on this loan: HH10 brings back 2 of the 4 G1, and HH11 turns both G2
    // into a sale. Changing these quantities means checking those two cases.
    writeLoan("JH01", "2026-06-08", kMainWarehouse, {{"G1", 4}, {"G2", 2}});
    auditLoan("JH01");
    // This receipt and the sale after it lie behind 2026-06-10, and G1 costs 7 here against 4 in
    // CJ01. A document back-dated to that day therefore has later rows to re-cost, which its
    // un-audit must put back.
    receipt("CJ03", "2026-06-20", kMainWarehouse, {{"G1", 10, 7}, {"G2", 5, 3.6}}, 30, "0");
    sale("XS02", "2026-06-25", {{"G1", 6, 10, -1, "", 5}, {"G2", 2, 8, -1, "", 3}, {"KIT", 1, 25}}, 40);
  }

  // Every row an audit of these kinds writes or changes, one text per row.
  static QStringList shopState() {
    // Rows are read in id order, and the tables read whole include the id, so a ledger row deleted
    // and written again under a new id counts as a difference. Where columns are named, only those
    // are compared. jxc_log is left out because a successful un-audit adds its own row there.
    const std::vector<std::pair<QString, QString>> parts{
        {"ledger", "select * from jxc_goodslist order by id"},
        {"stock", "select * from jxc_kcsp order by id"},
        {"goods", "select g_sn, g_kc, g_pjjj, g_cgpl, g_xspl from jxc_goods order by id"},
        {"month", "select * from jxc_kcjs order by id"},
        {"expense", "select * from jxc_yyfy order by id"},
        {"account", "select * from jxc_ysyfk order by id"},
        {"cash", "select * from jxc_xjyh order by id"},
        {"customer", "select kh_sn, kh_lwje from jxc_khxx order by id"},
        {"transfer", "select gl_djh, db_status, db_checker, db_chkrq from jxc_kcdbd order by id"},
        {"stocktake", "select gl_djh, pd_status, pd_checker, pd_chkrq from jxc_kcpd order by id"},
        {"split", "select gl_djh, cf_status, cf_checker, cf_chkrq from jxc_cfd order by id"},
        {"bundle", "select gl_djh, kb_status, kb_checker, kb_chkrq from jxc_kbd order by id"},
        {"loss", "select gl_djh, bs_status, bs_checker, bs_chkrq from jxc_bsd order by id"},
        {"overflow", "select gl_djh, by_status, by_checker, by_chkrq from jxc_byd order by id"},
        {"loan", "select * from jxc_khjh order by id"},
        {"loan line", "select gl_djh, g_sn, jh_sl, jh_hhsl, jh_xssl, jh_yj, jh_yj2 from jxc_khjhsp order by id"},
        {"exchange", "select gl_djh, ls_status, ls_checker, ls_chkrq, ls_yhje from jxc_xshhd order by id"},
        {"sale", "select * from jxc_lsxsd order by id"},
        {"sale line", "select * from jxc_lsxssp order by id"},
    };
    return statementRows(parts);
  }

  static QString lastLog() { return queryValue("select log_note from jxc_log order by id desc limit 1"); }
};

// One document of each kind, audited into that history and un-audited again: the state is
// what it was before the audit, row for row, the log aside.
TEST_F(UncheckStockRestoreTest, UnauditGivesBackTheStateBeforeTheAudit) {
  // One case supplies both directions. The log text is compared in full, so it includes the
  // document number and the exact punctuation.
  struct Case {
    const char* name;
    const char* no;
    std::function<void()> write;  // the pending document, as its form saves it
    std::function<void()> audit;
    UncheckRoutine uncheck;
    const char* log;
  };
  const std::vector<Case> cases{
      {"transfer back-dated into the spare warehouse", "DB10",
       [] {
         writeTransfer("DB10", "2026-06-10", kMainWarehouse, kSpareWarehouse, {{"G1", 5}, {"PART", 4}});
       },
       [] { auditTransfer("DB10"); }, unCheckTransfer, "取消审核库存调拨单DB10"},
      {"transfer dated last, into the main warehouse", "DB11",
       [] {
         // Takes 3 of the 4 G2 that CJ02 brought to the spare warehouse. Dated after XS02, it has
         // no later history rows behind it, unlike DB10.
         writeTransfer("DB11", "2026-06-28", kSpareWarehouse, kMainWarehouse, {{"G2", 3}});
       },
       [] { auditTransfer("DB11"); }, unCheckTransfer, "取消审核库存调拨单DB11"},
      {"stocktaking with a loss and a gain", "PD10",
       [] {
         // G2 came to the main warehouse as 10 and 5, with at most 2 lent and 2 sold, so at least
         // 11 are there and a count of 5 is the loss. PART came as 30, so a count of 33 is the
         // gain.
         writeStocktake("PD10", "2026-06-28", kMainWarehouse, {{"G2", 5}, {"PART", 33}});
       },
       [] { auditStocktake("PD10"); }, unCheckStocktake, "取消审核库存盘点单：PD10"},
      {"split back-dated into both warehouses, with a cost difference", "CF10",
       [] {
         // The parts are worth 6 × 1.5 + 2 × 3 = 15, while two G1 at receipt prices of 4 to 7 cost
         // at most 14. The two sides cannot match, which gives the cost difference.
         writeSplit("CF10", "2026-06-10", kMainWarehouse, "G1", 2,
                    {{"PART", 6, 1.5, kMainWarehouse}, {"G2", 2, 3, kSpareWarehouse}});
       },
       [] { auditSplit("CF10"); }, unCheckSplit, "取消审核商品拆分单CF10"},
      {"bundle of a composite goods from its parts in both warehouses", "KB10",
       [] {
         // The part costs 2 and 2.5 are the prices at which CJ01 and CJ02 received PART in these
         // two warehouses.
         writeBundle("KB10", "2026-06-10", kMainWarehouse, "KIT", 2,
                     {{"PART", 4, 2, kMainWarehouse}, {"PART", 2, 2.5, kSpareWarehouse}});
       },
       [] { auditBundle("KB10"); }, unCheckBundle, "取消审核商品捆绑单KB10"},
      {"loss back-dated", "BS10",
       [] {
         writeLossOrOverflow("BS10", "2026-06-10", kMainWarehouse, {{"G1", 2}, {"G2", 1}});
       },
       [] { auditLossOrOverflow("BS10"); }, unCheckLoss, "取消审核商品报损单BS10"},
      {"overflow dated last", "BY10",
       [] {
         writeLossOrOverflow("BY10", "2026-06-28", kSpareWarehouse, {{"G1", 1, 5}});
       },
       [] { auditLossOrOverflow("BY10"); }, unCheckOverflow, "取消审核商品报溢单BY10"},
      {"goods loan back-dated", "JH10",
       [] {
         writeLoan("JH10", "2026-06-10", kMainWarehouse, {{"G1", 3}, {"PART", 5}});
       },
       [] { auditLoan("JH10"); }, unCheckCustomerLoan, "取消审核客户借货单JH10"},
      {"loan return with rent taken from the deposit", "HH10", [] {},
       [] {
         // saveLoanReturn does the saving and the audit in one step, so the write function is
         // empty and the snapshot is taken before HH10 exists. The un-audit must then leave no
         // trace of it in the compared tables, and JH01 must show its earlier returned quantities.
         saveLoanReturn("HH10", "2026-06-12", "JH01", {{"G1", 2, 3}});
       },
       unCheckLoanReturn, "取消审核客户还货单HH10"},
      {"lent goods turned into a sale, deposit deducted", "HH11", [] {},
       [] {
         saveLoanReturn("HH11", "2026-06-12", "JH01", {{"G2", 2, 1.5, true}});
       },
       unCheckLoanReturn, "取消审核客户还货单HH11"},
      {"exchange back-dated, one goods out and one back, part on account", "XH10",
       [] {
         // Goods out are 2 × 8 = 16 and goods back 1 × 9 = 9, so the customer owes 7; 5 is paid
         // and 2 stays on account.
         writeExchange("XH10", "2026-06-10", kMainWarehouse, {{"G2", 2, 8, 0, 0, 3}, {"G1", 0, 0, 1, 9, 4}}, 5);
       },
       [] { auditExchange("XH10"); }, unCheckExchange, "取消审核商品换货单XH10"},
  };
  history();
  // The cases share one shop, and a document un-audited by one case is still there for the next.
  // The snapshot is therefore taken anew for each case, after write(), or the newly saved document
  // itself would count as a difference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    const QStringList before = shopState();
    c.audit();
    // Without this check an audit that did nothing would let the comparison below pass. It ends
    // the whole test, so later cases do not run.
    ASSERT_FALSE(shopState() == before) << "the audit posted nothing";
    uncheck(c.uncheck, c.no);
    const QStringList after = shopState();
    EXPECT_TRUE(after == before) << rowDifference(before, after).toStdString();
    EXPECT_EQ(lastLog(), c.log);
    expectStockAndLedgerAgree();
  }
}

// A list read before another workstation took a document back still offers it. Un-auditing it
// again leaves the pending document as it is: it is not deleted as a pending duplicate.
TEST_F(UncheckStockRestoreTest, UnauditOfADocumentAlreadyPendingLeavesIt) {
  struct Case {
    UncheckRoutine uncheck;
    const char* no;
    std::function<void()> write;
  };
  const std::vector<Case> cases{
      {unCheckTransfer, "DB20",
       [] {
         writeTransfer("DB20", "2026-06-10", kMainWarehouse, kSpareWarehouse, {{"G1", 5}});
       }},
      {unCheckStocktake, "PD20",
       [] {
         writeStocktake("PD20", "2026-06-28", kMainWarehouse, {{"G2", 5}});
       }},
      {unCheckSplit, "CF20",
       [] {
         writeSplit("CF20", "2026-06-10", kMainWarehouse, "G1", 1, {{"PART", 2, 2, kMainWarehouse}});
       }},
      {unCheckBundle, "KB20",
       [] {
         writeBundle("KB20", "2026-06-10", kMainWarehouse, "KIT", 1, {{"PART", 2, 2, kMainWarehouse}});
       }},
      {unCheckLoss, "BS20",
       [] {
         writeLossOrOverflow("BS20", "2026-06-10", kMainWarehouse, {{"G1", 1}});
       }},
      {unCheckOverflow, "BY20",
       [] {
         writeLossOrOverflow("BY20", "2026-06-10", kMainWarehouse, {{"G1", 1}});
       }},
      {unCheckCustomerLoan, "JH20",
       [] {
         writeLoan("JH20", "2026-06-10", kMainWarehouse, {{"G1", 1}});
       }},
  };
  history();
  // All documents are saved before the one snapshot and none is audited. A single comparison after
  // the loop then covers every case, with rowDifference pointing to the changed row.
  for (const Case& c : cases) c.write();
  const QStringList before = shopState();
  const QString logRows = queryValue("select count(*) from jxc_log");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    ScriptedPrompts prompts;
    prompts.strict().answer(QStringLiteral("确认吗"), true);
    const posting::Verdict verdict = unauditAsOperator(c.uncheck, c.no);
    prompts.verifyDone();
    // The question is still asked and answered yes, so the refusal comes from the routine and not
    // from the operator's answer.
    EXPECT_FALSE(verdict.isDone());
  }
  const QStringList after = shopState();
  EXPECT_TRUE(after == before) << rowDifference(before, after).toStdString();
  // A refused un-audit must not be logged as if it had happened, and shopState() would not show
  // such a row.
  EXPECT_EQ(queryValue("select count(*) from jxc_log"), logRows);
}

}  // namespace
