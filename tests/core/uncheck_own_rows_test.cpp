// An un-audit removes only the money rows its own document's posting wrote, and those of the
// receipts and payments registered against it. A later document whose note names the first
// one keeps its cash row, and the account's balance keeps its movement.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/receipts.h"
#include "core/posting/uncheck.h"
#include "tests/core/posting_shop.h"
#include "tests/core/stock_audits.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/scriptedprompts.h"

using namespace Qt::StringLiterals;

namespace {

class UncheckOwnRowsTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(u"True"_s);
    addGoods(u"G1"_s);
  }

  static void uncheck(UncheckRoutine routine, const QString& no) {
    ScriptedPrompts prompts;
    prompts.strict().answer(u"确认吗"_s, true);
    const posting::Verdict verdict = unauditAsOperator(routine, no);
    prompts.verifyDone();
    EXPECT_TRUE(verdict.isDone()) << no.toStdString();
  }

  static QStringList cashRowsOf(const QString& no) {
    return statementRows(
        {{u"cash"_s, u"select gl_djh, xj_dlx, xj_je, xj_kmmc, xj_note from jxc_xjyh where gl_djh = '"_s + no +
                         u"' order by id"_s}});
  }
  int count(const QString& sql, const QVariantMap& params = {}) { return int(number(sql, params)); }

  // A receipt or payment document registered against docNo and audited; its note does not
  // name the document.
  static void registerAgainst(const QString& docNo, const QString& no, bool receipt, double amount) {
    execSql(
        u"insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, "
        "k_djlx, k_djtxt, gl_djh2, k_note, k_check, u_sn, a_name, k_ghskh) values (:no, '2026-06-16', '现金', 0, "
        ":amount, 0, 0, 1, :kind, :djlx, '单据收款', :doc, '月底结账', 0, :u, 'admin', :partner)"_s,
        {{"no", no},
         {"amount", amount},
         {"kind", receipt ? "kh" : "ghs"},
         {"djlx", receipt ? "SK" : "FK"},
         {"doc", docNo},
         {"u", kHandler},
         {"partner", receipt ? kCustomer : kSupplier}});
    receipt ? postCustomerReceipt(no) : postSupplierPayment(no);
  }
};

// The two receipts of the shop's report, and the same for every money-bearing kind: the
// second names the first in its note.
TEST_F(UncheckOwnRowsTest, UnauditKeepsTheCashRowOfADocumentWhoseNoteNamesIt) {
  struct Case {
    const char* first;
    const char* second;
    const char* headerTable;
    const char* numberColumn;
    const char* noteColumn;
    void (*post)(const QString&);
    UncheckRoutine uncheck;
  };
  const Case cases[]{
      {"CJ26061500901", "CJ26061500902", "jxc_jhd", "j_sn", "j_note", postPurchaseReceipt, unCheckPurchaseReceipt},
      {"CT26061500901", "CT26061500902", "jxc_thd", "gl_djh", "th_note", postPurchaseReturn, unCheckPurchaseReturn},
      {"XS26061500901", "XS26061500902", "jxc_lsxsd", "gl_djh", "ls_note", postSale, unCheckSale},
      {"XT26061500901", "XT26061500902", "jxc_xsthd", "gl_djh", "th_note", postSaleReturn, unCheckSaleReturn},
  };
  writeReceipt(u"CJ01"_s, u"2026-06-01"_s, {{u"G1"_s, 100, 4}}, 0);
  postPurchaseReceipt(u"CJ01"_s);
  for (const Case& c : cases) {
    const QString first = QString::fromLatin1(c.first), second = QString::fromLatin1(c.second);
    SCOPED_TRACE(c.first);
    const QString kind = first.left(2);
    for (const auto& [no, paid] : {std::pair{first, 50.0}, std::pair{second, 30.0}}) {
      const QVector<DocLine> lines{{u"G1"_s, 5, 10, -1, {}, 4}};
      if (kind == u"CJ") writeReceipt(no, u"2026-06-15"_s, lines, paid);
      if (kind == u"CT") writePurchaseReturn(no, u"2026-06-15"_s, lines, paid);
      if (kind == u"XS") writeSale(no, u"2026-06-15"_s, lines, paid);
      if (kind == u"XT") writeSaleReturn(no, u"2026-06-15"_s, lines, paid);
    }
    execSql(u"update %1 set %2 = :note where %3 = :n"_s.arg(QString::fromLatin1(c.headerTable),
                                                            QString::fromLatin1(c.noteColumn),
                                                            QString::fromLatin1(c.numberColumn)),
            {{"note", u"补发"_s + first + u"的货"_s}, {"n", second}});
    c.post(first);
    c.post(second);
    const QStringList secondCash = cashRowsOf(second);
    ASSERT_EQ(secondCash.size(), 1);
    const double secondMovement = number(u"select xj_je from jxc_xjyh where gl_djh = :n"_s, {{"n", second}});
    const double otherMovements = number(u"select sum(xj_je) from jxc_xjyh where gl_djh not in (:a, :b)"_s,
                                         {{"a", first}, {"b", second}});

    uncheck(c.uncheck, first);

    EXPECT_TRUE(cashRowsOf(first).isEmpty());
    EXPECT_EQ(count(u"select count(*) from jxc_ysyfk where gl_djh = :n"_s, {{"n", first}}), 0);
    EXPECT_EQ(cashRowsOf(second), secondCash);
    EXPECT_EQ(count(u"select count(*) from jxc_ysyfk where gl_djh = :n"_s, {{"n", second}}), 1);
    EXPECT_NEAR(cashBalance(u"现金"_s).toDouble(), otherMovements + secondMovement, 1e-9);
    EXPECT_NEAR(number(u"select xj_ljje from jxc_xjyh where gl_djh = :n"_s, {{"n", second}}),
                otherMovements + secondMovement, 1e-9);
    // The second stays posted and the next un-audit takes it back as usual.
    uncheck(c.uncheck, second);
    EXPECT_TRUE(cashRowsOf(second).isEmpty());
  }
}

// The rows of a sale go by what its posting and its registered receipt wrote: its own
// freight expense and cash rows, the receipt's cash row whatever the receipt's note says. An
// expense entered by hand whose note names the sale stays.
TEST_F(UncheckOwnRowsTest, UnauditOfASaleRemovesItsFreightAndItsReceiptButNotRowsNamingIt) {
  writeReceipt(u"CJ01"_s, u"2026-06-01"_s, {{u"G1"_s, 100, 4}}, 0);
  postPurchaseReceipt(u"CJ01"_s);
  const QString sale = u"XS26061500901"_s;
  writeSale(sale, u"2026-06-15"_s, {{u"G1"_s, 5, 10, -1, {}, 4}}, 20);
  execSql(u"update jxc_lsxsd set ls_yf = 6, ls_yffs = '我方付运费' where gl_djh = :n"_s, {{"n", sale}});
  postSale(sale);
  registerAgainst(sale, u"SK26061600001"_s, true, 30);
  execSql(
      u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, fy_note, fy_sc, de_sn, fy_kmmc, fy_chk, fy_flag) "
      "values ('FY26061600001', '2026-06-16', '运费', -2, :note, '费用', '100001', '现金', '1', '1')"_s,
      {{"note", u"退"_s + sale + u"的运费"_s}});
  execSql(
      u"insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, xj_kmmc, xj_note, xj_chk, xj_ljje) values "
      "('2026-06-16', 'FY26061600001', '费用付款', -2, '现金', :note, '1', 0)"_s,
      {{"note", u"退"_s + sale + u"的运费"_s}});
  rebalanceCash(u"现金"_s, u"2026-06-01"_s);
  ASSERT_EQ(count(u"select count(*) from jxc_yyfy where gl_djh = :n"_s, {{"n", sale}}), 1);
  ASSERT_EQ(cashRowsOf(u"SK26061600001"_s).size(), 1);

  uncheck(unCheckSale, sale);

  EXPECT_EQ(count(u"select count(*) from jxc_yyfy where gl_djh = :n"_s, {{"n", sale}}), 0);
  EXPECT_TRUE(cashRowsOf(sale).isEmpty());
  EXPECT_TRUE(cashRowsOf(u"SK26061600001"_s).isEmpty());
  EXPECT_EQ(count(u"select count(*) from jxc_ysyfk_dj where gl_djh2 = :n"_s, {{"n", sale}}), 0);
  EXPECT_EQ(count(u"select count(*) from jxc_yyfy where gl_djh = 'FY26061600001'"_s), 1);
  EXPECT_EQ(cashRowsOf(u"FY26061600001"_s).size(), 1);
  EXPECT_NEAR(cashBalance(u"现金"_s).toDouble(), -2, 1e-9);
}

// A loss's cost-difference expense goes with its un-audit; an expense whose note names the
// loss stays.
TEST_F(UncheckOwnRowsTest, UnauditOfALossKeepsAnExpenseNamingIt) {
  writeReceipt(u"CJ01"_s, u"2026-06-01"_s, {{u"G1"_s, 100, 4}}, 0);
  postPurchaseReceipt(u"CJ01"_s);
  writeLossOrOverflow(u"BS26061500901"_s, u"2026-06-15"_s, kWarehouse, {{u"G1"_s, 2, 4}});
  auditLossOrOverflow(u"BS26061500901"_s);
  execSql(
      u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, fy_note, fy_sc, de_sn, fy_kmmc, fy_chk, fy_flag) "
      "values ('FY26061600001', '2026-06-16', '其他', -1, '报损单BS26061500901成本差额的运输', '费用', '100001', "
      "'现金', '1', '1')"_s);
  ASSERT_EQ(count(u"select count(*) from jxc_yyfy where gl_djh = 'BS26061500901'"_s), 1);

  uncheck(unCheckLoss, u"BS26061500901"_s);

  EXPECT_EQ(count(u"select count(*) from jxc_yyfy where gl_djh = 'BS26061500901'"_s), 0);
  EXPECT_EQ(count(u"select count(*) from jxc_yyfy where gl_djh = 'FY26061600001'"_s), 1);
}

}  // namespace
