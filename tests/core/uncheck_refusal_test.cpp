// The refusals and questions of the un-audit routines: each ends before anything changes.
#include <gtest/gtest.h>

#include <QStringList>
#include <utility>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/uncheck.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "platform/ui/prompt.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"
#include "tests/support/tabletext.h"

namespace {

// Replaces the message boxes during a test: each text is kept as "title|text" and each question
// gets the value of answer. The lists grow until a test clears them, so a test that compares them
// after a second call clears them first or expects both entries.
class RecordingPrompts : public qui::PromptService {
 public:
  void message(const QString& text, const QString& title, qui::Icon) override { messages << title + "|" + text; }
  bool question(const QString& text, const QString& title) override {
    questions << title + "|" + text;
    return answer;
  }
  QStringList messages;
  QStringList questions;
  bool answer = true;
};

// Seeds one audited receipt, CJ1, for 4 pieces of G1, and logs in the clerk who audited it and
// holds the rights to un-audit. Each test then spoils one condition and checks what is said, what
// is asked and what stays unchanged. Documents such as XS1 or BS1 have no rows unless a test
// inserts them.
class UncheckRefusalTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    qui::setPromptService(&prompts);
    // With "False" a shortage refuses outright; with "True" it becomes a question. The shortage
    // test uses both.
    csKc = QStringLiteral("False");
    curOperatorName = QStringLiteral("clerk");
    curOperatorSn = QStringLiteral("200");
    curRoleSn = QStringLiteral("200001");
    // Rights are strings of 0 and 1 read by position.
    const QString all(60, u'1');
    role("200001", all);                // the clerk: every right
    role("200002", QString(60, u'0'));  // no right at all
    execSql("insert into jxc_admin (a_sn, a_name, r_sn) values ('201', 'boss', '200002')");
    // An audited purchase receipt with one posted line.
    execSql(
        "insert into jxc_jhd (j_sn, j_jhrq, ck_sn, ghs_sn, j_status, j_checker) "
        "values ('CJ1', '2024-05-10', '01', 'S1', 1, 'clerk')");
    execSql("insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_rksl, id2) values ('CJ1', 'G1', 4, 4, 1)");
    execSql(
        "insert into jxc_goodslist (gl_djh, gl_flag, ck_sn, g_sn, gl_kdrq, gl_sl, gl_dj, id2) "
        "values ('CJ1', 'cj', '01', 'G1', '2024-05-10', 4, 2, 1)");
    // The 4 in stock equal the 4 of the receipt line, so un-auditing ends at 0 and no shortage
    // arises until a test lowers kc_zsl.
    execSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values ('01', 'G1', 4, 4, 2, 0)");
  }
  void TearDown() override {
    // The service points at a member of this fixture, so it must be unset before the fixture is
    // destroyed.
    qui::setPromptService(nullptr);
    csKc.clear();
    openParam.clear();
    curOperatorName.clear();
    curOperatorSn.clear();
    curRoleSn.clear();
    ProgramFolderTest::TearDown();
  }
  static void role(const QString& sn, const QString& rights) {
    execSql("insert into jxc_role (r_sn, cggl, xsgl, kcgl, rcgl) values (:r, :x, :x, :x, :x)",
            {{"r", sn}, {"x", rights}});
  }
  // Joins the receipt's status, the ledger, the stock and the number of log rows into one text.
  // Equal texts before and after mean that not even a log entry was written. Ordering by id keeps
  // the comparison stable.
  static QString snapshot() {
    QStringList parts;
    for (const char* sql :
         {"select j_status, j_checker from jxc_jhd order by id", "select id, gl_sl from jxc_goodslist order by id",
          "select kc_sl, kc_zsl from jxc_kcsp order by id", "select count(*) from jxc_log"})
      parts << tableText(QString::fromLatin1(sql), {}, ",", ";");
    return parts.join('|');
  }
  RecordingPrompts prompts;
};

// Only CJ1 has a row here; the other numbers still give the message about the right, so that check
// comes ahead of anything a missing document would cause.
TEST_F(UncheckRefusalTest, EveryRoutineRefusesWithoutItsRight) {
  struct Case {
    UncheckRoutine routine;
    const char* docNo;
    const char* text;
  } cases[] = {
      {unCheckPurchaseReceipt, "CJ1", "您没有取消审核采购进货单的权限！"},
      {unCheckPurchaseReturn, "CT1", "您没有取消审核采购退货单的权限！"},
      {unCheckSale, "XS1", "您没有取消审核商品销售单的权限！"},
      {unCheckSaleReturn, "XT1", "您没有取消审核顾客退货单的权限！"},
      {unCheckExchange, "XH1", "您没有取消审核商品换货单的权限！"},
      {unCheckTransfer, "DB1", "您没有取消审核库存调拨单的权限！"},
      {unCheckStocktake, "PD1", "您没有取消审核库存盘点单的权限！"},
      {unCheckSplit, "CF1", "您没有取消审核商品拆分单的权限！"},
      {unCheckBundle, "KB1", "您没有取消审核商品捆绑单的权限！"},
      {unCheckLoss, "BS1", "您没有取消审核商品报损单的权限！"},
      {unCheckOverflow, "BY1", "您没有取消审核商品报溢单的权限！"},
      {unCheckCustomerLoan, "JH1", "您没有取消审核客户借货单的权限！"},
      {unCheckLoanReturn, "HH1", "您没有取消审核客户还货单的权限！"},
  };
  curRoleSn = QStringLiteral("200002");
  const QString before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docNo);
    prompts.messages.clear();
    EXPECT_TRUE(unauditAsOperator(c.routine, QString::fromLatin1(c.docNo)).isRefused());
    EXPECT_EQ(prompts.messages, QStringList{"系统提示|" + QString::fromUtf8(c.text)});
    // The refusal comes before the confirmation, so the operator is not asked about something that
    // cannot be done.
    EXPECT_TRUE(prompts.questions.isEmpty());
  }
  EXPECT_EQ(snapshot(), before);
}

// One row in the inbound or outbound goods table is enough to block: jxc_rksp points to the
// receipt through j_sn, jxc_cksp to the sale through gl_djh2. XS1 has no header here and is
// refused all the same.
TEST_F(UncheckRefusalTest, BlockingLinksRefuse) {
  execSql("insert into jxc_rksp (gl_djh, j_sn, g_sn) values ('RK1', 'CJ1', 'G1')");
  execSql("insert into jxc_cksp (gl_djh, gl_djh2, g_sn) values ('CK1', 'XS1', 'G1')");
  EXPECT_TRUE(unauditAsOperator(unCheckPurchaseReceipt, "CJ1").isRefused());
  EXPECT_TRUE(unauditAsOperator(unCheckSale, "XS1").isRefused());
  EXPECT_EQ(
      prompts.messages,
      (QStringList{
          "系统提示|"
          "该单据CJ1已有入库信息，不能取消审核！\r\n\r\n请在商品入库单中删除该单据的所有信息，\r\n\r\n然后再取消审核！",
          "系统提示|"
          "该单据XS1已有出库信息，不能取消审核！\r\n\r\n请在商品出库单中删除该单据的所有信息，\r\n\r\n然后再取消审核"
          "！"}));
}

// Another operator's audit is taken back by the right of the operator un-auditing, whatever
// the auditor's role holds: a return needs the receipt's un-audit right (cggl 10) beside its own.
TEST_F(UncheckRefusalTest, AnotherCheckersDocumentFollowsTheOperatorsOwnRightNotTheCheckers) {
  execSql("update jxc_jhd set j_checker = 'boss'");  // boss's role holds no right at all
  execSql(
      "insert into jxc_thd (gl_djh, th_thrq, ck_sn, ghs_sn, th_status, th_checker) "
      "values ('CT1', '2024-05-10', '01', 'S1', 1, 'boss')");
  QString returnsOnly(60, u'0');
  // Only index 10, the eleventh character, is set. The role passes the return's own right and
  // stops at the second check, whose message names the auditor and not a missing right.
  returnsOnly[10] = u'1';
  role("200003", returnsOnly);
  curRoleSn = QStringLiteral("200003");
  const QString before = snapshot();
  unauditAsOperator(unCheckPurchaseReturn, "CT1");
  EXPECT_EQ(prompts.messages, QStringList{"系统提示|单据：CT1，的审核人：boss\r\n\r\n不允许其他人取消审核！"});
  EXPECT_EQ(snapshot(), before);

  prompts.messages.clear();
  curRoleSn = QStringLiteral("200001");
  // The clerk's role is enough although boss, the auditor, holds no right.
  EXPECT_TRUE(unauditAsOperator(unCheckPurchaseReceipt, "CJ1").isDone());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
  EXPECT_EQ(queryValue("select j_status from jxc_jhd where j_sn = 'CJ1'"), "0");
}

TEST_F(UncheckRefusalTest, LaterStocktakeRefusesAndShortageAsksOrRefusesBeforeAnyChange) {
  // The stocktake is dated one day after the receipt and counts the same goods in the same
  // warehouse, which is what blocks the un-audit.
  execSql(
      "insert into jxc_goodslist (gl_djh, gl_flag, ck_sn, g_sn, gl_kdrq, gl_sl) "
      "values ('PD1', 'pd', '01', 'G1', '2024-05-11', 1)");
  unauditAsOperator(unCheckPurchaseReceipt, "CJ1");
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].contains("单号为：【PD1】"));
  execSql("delete from jxc_goodslist where gl_djh = 'PD1'");

  // Part of the receipt was sold: un-auditing it would leave negative stock.
  execSql("update jxc_kcsp set kc_zsl = 1");
  const QString before = snapshot();
  prompts.messages.clear();
  EXPECT_TRUE(unauditAsOperator(unCheckPurchaseReceipt, "CJ1").isRefused());
  EXPECT_EQ(prompts.questions.size(), 1);  // the confirmation
  EXPECT_EQ(prompts.messages, QStringList{"系统提示|该单据中至少一种商品库存不足，\r\n\r\n“G1”：不能出库！"});
  csKc = QStringLiteral("True");
  prompts.messages.clear();
  prompts.questions.clear();
  prompts.answer = false;
  // The confirmation given up front, as "全部取消" gives it: only the stock question.
  const posting::Verdict declined = unauditAsOperator(unCheckPurchaseReceipt, "CJ1", {posting::Question::Confirmation});
  EXPECT_EQ(prompts.questions,
            QStringList{"信息提醒|该单据中至少一种商品库存不足，\r\n\r\n“G1”：出库将会出现负库存，是否继续？"});
  // The verdict carries the question that was declined, here the stock one, since the confirmation
  // was already given.
  EXPECT_EQ(declined.question, posting::Question::StockShortage);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(declined.isDone());
}

// Declining leaves a verdict that is still a question, not a refusal. BS1 and PD1 have no rows, so
// the confirmation is asked before their absence matters; the stocktake's text does not name its
// document.
TEST_F(UncheckRefusalTest, AnsweringNoChangesNothing) {
  prompts.answer = false;
  const QString before = snapshot();
  const std::pair<UncheckRoutine, const char*> cases[] = {
      {unCheckPurchaseReceipt, "CJ1"}, {unCheckLoss, "BS1"}, {unCheckStocktake, "PD1"}};
  for (const auto& [routine, docNo] : cases) EXPECT_TRUE(unauditAsOperator(routine, docNo).isQuestion());
  EXPECT_EQ(prompts.questions, (QStringList{"信息提醒|您的操作将取消当前选中的已审核单据：CJ1，确认吗？",
                                            "信息提醒|您的操作将取消当前选中的已审核单据：BS1，确认吗？",
                                            "信息提醒|您的操作将取消当前的单据，确认吗？"}));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(UncheckRefusalTest, FailureAtTheLastStepLeavesTheDocumentAudited) {
  // The log insert fails, so whatever the routine had already written to the receipt, ledger and
  // stock must be undone with it for the snapshots to match.
  failWrites("fail_log", "insert", "jxc_log", "log fails");
  const QString before = snapshot();
  EXPECT_ANY_THROW(unauditAsOperator(unCheckPurchaseReceipt, "CJ1"));
  EXPECT_EQ(snapshot(), before);
}

// A remainder cancelled by an audited return that holds the document's lines (the ledger rows
// of cancel-inbound, or of cancel-issue, carry the lines' id2) keeps the document audited; the
// same line id on a row of another kind, or of an ordinary return, holds nothing.
TEST_F(UncheckRefusalTest, AnAuditedCancellingReturnKeepsItsDocumentAudited) {
  execSql(
      "insert into jxc_lsxsd (gl_djh, ls_xsrq, ck_sn, kh_sn, ls_status, ls_checker) "
      "values ('XS1', '2024-05-10', '01', 'C1', 1, 'clerk')");
  execSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_cksl, id2) values ('XS1', 'G1', 3, 0, 7)");
  // The line ids are crossed on purpose: CT9 carries 7, the id of the sale's line, and XT9 carries
  // 1, the id of the receipt's line. Each id therefore matches only a document of the other kind,
  // and neither un-audit is blocked.
  execSql(
      "insert into jxc_goodslist (gl_djh, gl_flag, ck_sn, g_sn, gl_kdrq, gl_sl, gl_dj, id2) values "
      "('XS1', 'xs', '01', 'G1', '2024-05-10', 3, 5, 7), ('XT9', 'xt', '01', 'G1', '2024-05-11', -3, 5, 1), "
      "('CT9', 'ct', '01', 'G1', '2024-05-11', -4, 2, 7)");
  prompts.answer = false;  // any confirmation reached means the routine let the document go
  unauditAsOperator(unCheckPurchaseReceipt, "CJ1");
  unauditAsOperator(unCheckSale, "XS1");
  EXPECT_EQ(prompts.messages, QStringList());
  // One confirmation for each routine shows that both got past the blocking check.
  EXPECT_EQ(prompts.questions.size(), 2);

  prompts.questions.clear();
  execSql("update jxc_goodslist set id2 = 1 where gl_djh = 'CT9'");
  execSql("update jxc_goodslist set id2 = 7 where gl_djh = 'XT9'");
  // Taken after the two updates, so that it differs later only if an un-audit changed something.
  const QString before = snapshot();
  EXPECT_TRUE(unauditAsOperator(unCheckPurchaseReceipt, "CJ1").isRefused());
  EXPECT_TRUE(unauditAsOperator(unCheckSale, "XS1").isRefused());
  EXPECT_EQ(
      prompts.messages,
      (QStringList{
          "系统提示|"
          "该单据CJ1已有入库信息，不能取消审核！\r\n\r\n请在商品入库单中删除该单据的所有信息，\r\n\r\n然后再取消审核！",
          "系统提示|"
          "该单据XS1已有出库信息，不能取消审核！\r\n\r\n请在商品出库单中删除该单据的所有信息，\r\n\r\n然后再取消审核"
          "！"}));
  EXPECT_TRUE(prompts.questions.isEmpty());
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
