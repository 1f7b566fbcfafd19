// Un-audit takes a document back to the state before its audit: ledger, stock, cost, goods
// counters, money rows and running balances all as they were, also for the rows of other
// documents that the audit re-costed or rebalanced.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/receipts.h"
#include "core/posting/uncheck.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/core/posting_shop.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/scriptedprompts.h"

namespace {

// A document kind as the audit and the un-audit see it.
struct DocKind {
  const char* pending;  // the header as saved before the audit, :n the number
  const char* audited;  // the audit's header update, :n the number
  void (*post)(const QString&);
  UncheckRoutine uncheck;
};

const DocKind kReceipt{"update jxc_jhd set j_status=0, j_chkrq='', j_checker='', j_hkje=0 where j_sn=:n",
                       "update jxc_jhd set j_status=1, j_chkrq='2026-06-15', j_checker='admin' where j_sn=:n",
                       postPurchaseReceipt, unCheckPurchaseReceipt};
const DocKind kPurchaseReturn{"update jxc_thd set th_status=0, th_chkrq='', th_checker='', th_hkje=0 where gl_djh=:n",
                              "update jxc_thd set th_status=1, th_chkrq='2026-06-15', th_checker='admin' "
                              "where gl_djh=:n",
                              postPurchaseReturn, unCheckPurchaseReturn};
const DocKind kSale{
    "update jxc_lsxsd set ls_status=0, ls_chkrq='', ls_checker='', ls_hkje=0, ls_dhbz=0 where gl_djh=:n",
    "update jxc_lsxsd set ls_status=1, ls_chkrq='2026-06-15', ls_checker='admin' where gl_djh=:n", postSale,
    unCheckSale};
const DocKind kSaleReturn{
    "update jxc_xsthd set th_status=0, th_chkrq='', th_checker='', th_hkje=0, th_qk=0 "
    "where gl_djh=:n",
    "update jxc_xsthd set th_status=1, th_chkrq='2026-06-15', th_checker='admin' "
    "where gl_djh=:n",
    postSaleReturn, unCheckSaleReturn};

class UncheckRestoreTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(QStringLiteral("True"));
  }

  // A written document goes back to pending, as the forms save it before the audit.
  static void pending(const DocKind& k, const QString& no) { execSql(QString::fromLatin1(k.pending), {{"n", no}}); }
  static void audit(const DocKind& k, const QString& no) {
    execSql(QString::fromLatin1(k.audited), {{"n", no}});
    k.post(no);
  }
  // The un-audit with its confirmation answered yes; nothing else may be asked or shown.
  static void uncheck(const DocKind& k, const QString& no) {
    ScriptedPrompts prompts;
    prompts.strict().answer(QStringLiteral("确认吗"), true);
    const posting::Verdict verdict = unauditAsOperator(k.uncheck, no);
    prompts.verifyDone();
    EXPECT_TRUE(verdict.isDone()) << no.toStdString() << " " << prompts.texts().join('/').toStdString();
  }

  // What a posting writes and an un-audit must give back, one text per row.
  static QStringList postingState() {
    const std::vector<std::pair<QString, QString>> parts{
        {"ledger", "select * from jxc_goodslist order by id"},
        {"stock", "select * from jxc_kcsp order by id"},
        {"goods", "select g_sn, g_kc, g_pjjj, g_cgpl, g_xspl from jxc_goods order by id"},
        {"account", "select * from jxc_ysyfk order by id"},
        {"invoice", "select * from jxc_fpdjb order by id"},
        {"cash", "select * from jxc_xjyh order by id"},
        {"expense", "select * from jxc_yyfy order by id"},
        {"month", "select * from jxc_kcjs order by id"},
        {"customer", "select kh_sn, kh_lwje from jxc_khxx order by id"},
        {"supplier", "select ghs_sn, ghs_lwje from jxc_ghsxx order by id"},
        {"documents", "select * from jxc_ysyfk_dj order by id"},
        {"receipt", "select j_sn, j_status, j_chkrq, j_checker, j_hkje from jxc_jhd order by id"},
        {"preturn", "select gl_djh, th_status, th_chkrq, th_checker, th_hkje, th_note from jxc_thd order by id"},
        {"sale", "select gl_djh, ls_status, ls_chkrq, ls_checker, ls_hkje, ls_dhbz from jxc_lsxsd order by id"},
        {"sreturn",
         "select gl_djh, th_status, th_chkrq, th_checker, th_hkje, th_qk, th_note from jxc_xsthd "
         "order by id"},
    };
    return statementRows(parts);
  }

  // Every running balance equals the sum of its group's movements up to its row.
  void expectRunningBalances() {
    struct Ledger {
      const char* name;
      const char* sql;  // group key, movement, balance, in balance order
    };
    const Ledger ledgers[]{
        {"account",
         "select k_ghskh||'/'||k_type, ifnull(k_qcje,0)+ifnull(k_yfje,0)-ifnull(k_sfje,0), k_ljje, id "
         "from jxc_ysyfk order by k_ghskh, k_type, k_rq, id"},
        {"invoice",
         "select fp_ghskh||'/'||fp_type, ifnull(fp_qcje,0)+ifnull(fp_yfje,0)-ifnull(fp_kpje,0), fp_ljje, "
         "id from jxc_fpdjb where fp_check<>0 order by fp_ghskh, fp_type, fp_rq, id"},
        {"cash",
         "select xj_kmmc, ifnull(xj_je,0), xj_ljje, id from jxc_xjyh where xj_chk='1' "
         "order by xj_kmmc, xj_rq, id"},
    };
    qdb::Query q(&F_DataModule->ADOConn);
    for (const Ledger& l : ledgers) {
      openQuery(q, QString::fromLatin1(l.sql));
      QString group;
      double sum = 0;
      for (q.first(); !q.eof(); q.next()) {
        if (q.field(0).asText() != group) {
          group = q.field(0).asText();
          sum = 0;
        }
        sum += q.field(1).asNumber();
        EXPECT_NEAR(q.field(2).asNumber(), sum, 1e-6)
            << l.name << " " << group.toStdString() << " row " << q.field(3).asText().toStdString();
      }
      q.close();
    }
    EXPECT_NEAR(number("select kh_lwje from jxc_khxx where kh_sn=:k", {{"k", kCustomer}}),
                number("select ifnull(sum(ifnull(k_qcje,0)+ifnull(k_yfje,0)-ifnull(k_sfje,0)),0) from jxc_ysyfk "
                       "where k_ghskh=:k and k_type='kh'",
                       {{"k", kCustomer}}),
                1e-6);
    EXPECT_NEAR(number("select ghs_lwje from jxc_ghsxx where ghs_sn=:k", {{"k", kSupplier}}),
                number("select ifnull(sum(ifnull(k_qcje,0)+ifnull(k_yfje,0)-ifnull(k_sfje,0)),0) from jxc_ysyfk "
                       "where k_ghskh=:k and k_type='ghs'",
                       {{"k", kSupplier}}),
                1e-6);
  }

  // A receipt ("kh") or payment ("ghs") of the document's partner registered against the
  // document, as the form of a receipt on one document saves and audits it.
  static void registerAgainst(const QString& docNo, const QString& no, const QString& kind, const QString& date,
                              double amount, const QString& account) {
    const bool receipt = kind == QLatin1String("kh");
    execSql(
        "insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, k_djlx, "
        "k_djtxt, gl_djh2, k_note, k_check, u_sn, a_name, k_ghskh) values (:no, :d, :account, 0, :amount, 0, 0, "
        "1, :kind, :djlx, :text, :doc, :note, 0, :u, 'admin', :partner)",
        {{"no", no},
         {"d", date},
         {"account", account},
         {"amount", amount},
         {"kind", kind},
         {"djlx", receipt ? "SK" : "FK"},
         {"text", receipt ? "单据收款" : "单据付款"},
         {"doc", docNo},
         {"note", QStringLiteral("单据【") + docNo + (receipt ? "】收款 " : "】付款 ")},
         {"u", kHandler},
         {"partner", receipt ? kCustomer : kSupplier}});
    if (receipt) {
      execSql("update jxc_lsxsd set ls_hkje = ls_hkje + :a where gl_djh = :n", {{"a", amount}, {"n", docNo}});
      postCustomerReceipt(no);
    } else {
      execSql("update jxc_jhd set j_hkje = j_hkje + :a where j_sn = :n", {{"a", amount}, {"n", docNo}});
      postSupplierPayment(no);
    }
  }

  // A shop with history on both sides of 2026-06-10: receipts, sales and returns before and
  // after it, with open payables and receivables, freight and a composite goods.
  void history() {
    addGoods("G1");
    addGoods("G2");
    addGoods("PART");
    addGoods("KIT", 0, true);
    execSql("insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('KIT', 'PART', 2)");
    writeReceipt("CJ01", "2026-06-01", {{"G1", 20, 4}, {"G2", 10, 3}, {"PART", 30, 2}}, 100);
    pending(kReceipt, "CJ01");
    audit(kReceipt, "CJ01");
    writeSale("XS01", "2026-06-05", {{"G1", 3, 9, -1, "", 4}}, 20);
    pending(kSale, "XS01");
    audit(kSale, "XS01");
    writeReceipt("CJ02", "2026-06-20", {{"G1", 10, 7}, {"G2", 5, 3.6}}, 30, "0");
    pending(kReceipt, "CJ02");
    audit(kReceipt, "CJ02");
    writeSale("XS02", "2026-06-25", {{"G1", 6, 10, -1, "", 5}, {"G2", 2, 8, -1, "", 3}, {"KIT", 1, 25}}, 40);
    pending(kSale, "XS02");
    audit(kSale, "XS02");
    writeSaleReturn("XT02", "2026-06-26", {{"G2", 1, 8, -1, "", 3}}, 8);
    pending(kSaleReturn, "XT02");
    audit(kSaleReturn, "XT02");
  }
};

// One document of each money kind, audited into that history and un-audited again: the state
// is what it was before the audit, row for row, the log aside.
TEST_F(UncheckRestoreTest, UnauditGivesBackTheStateBeforeTheAudit) {
  struct Case {
    const char* name;
    const DocKind* kind;
    const char* no;
    std::function<void()> write;
    std::function<void()> afterAudit = {};  // what happens to the audited document before its un-audit
  };
  const std::vector<Case> cases{
      {"receipt back-dated, freight, two lines of a goods, price difference", &kReceipt, "CJ10",
       [this] {
         writeReceipt("CJ10", "2026-06-10", {{"G1", 10, 5}, {"G1", 4, 6.5}, {"G2", 8, 2.75}, {"00000000", 0, 0}}, 60);
         execSql("update jxc_jhsp set jh_zje=-1.5, jh_je=-1.5 where j_sn='CJ10' and g_sn='00000000'");
         execSql("update jxc_jhd set j_yffs='我方付运费', j_yf=12, j_bzf=3, j_fpje=40 where j_sn='CJ10'");
       }},
      {"receipt settled by payment, partly warehoused", &kReceipt, "CJ11",
       [this] {
         writeReceipt("CJ11", "2026-06-10", {{"G2", 10, 4, 6}}, 25, "0");
       }},
      {"receipt dated after every other row", &kReceipt, "CJ12",
       [this] {
         writeReceipt("CJ12", "2026-06-28", {{"G2", 5, 9}, {"PART", 4, 2.5}}, 45);
       }},
      {"purchase return back-dated", &kPurchaseReturn, "CT10",
       [this] {
         writePurchaseReturn("CT10", "2026-06-10", {{"G1", 3, 4}, {"G2", 2, 3}}, 10);
       }},
      {"sale back-dated with gift, composite and partial issue, freight", &kSale, "XS10",
       [this] {
         writeSale("XS10", "2026-06-10",
                   {{"G1", 4, 9, 3, "", 4}, {"G1", 1, 0, -1, "(赠品)", 4}, {"KIT", 2, 20}, {"00000000", 0, 0}}, 50, "1",
                   76);
         execSql("update jxc_lsxssp set ls_zje=-0.5, ls_je=-0.5 where gl_djh='XS10' and g_sn='00000000'");
         execSql("update jxc_lsxsd set ls_yffs='我方付运费', ls_yf=6, ls_fpje=30 where gl_djh='XS10'");
       }},
      {"sale settled by payment, dated last", &kSale, "XS11",
       [this] {
         writeSale("XS11", "2026-06-28", {{"G2", 3, 8, -1, "", 3}}, 10, "0");
       }},
      {"customer return back-dated", &kSaleReturn, "XT10",
       [this] {
         writeSaleReturn("XT10", "2026-06-10", {{"G1", 2, 9, -1, "", 4}}, 18);
       }},
      // A receipt or payment registered against the document goes with it, with its ledger
      // and cash rows, and the balances after it are taken again.
      {"sale with a receipt registered against it", &kSale, "XS12",
       [this] {
         writeSale("XS12", "2026-06-10", {{"G2", 3, 9, -1, "", 3}}, 10);
       },
       [] { registerAgainst("XS12", "SK12", "kh", "2026-06-12", 12, "现金"); }},
      {"receipt with a payment registered against it", &kReceipt, "CJ13",
       [this] {
         writeReceipt("CJ13", "2026-06-10", {{"G2", 10, 4}}, 0);
       },
       [] { registerAgainst("CJ13", "FK13", "ghs", "2026-06-14", 25, "银行转帐"); }},
  };
  history();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    pending(*c.kind, c.no);
    const QStringList before = postingState();
    audit(*c.kind, c.no);
    ASSERT_NE(postingState(), before) << "the audit posted nothing";
    if (c.afterAudit) c.afterAudit();
    uncheck(*c.kind, c.no);
    const QStringList after = postingState();
    EXPECT_EQ(after, before) << rowDifference(before, after).toStdString();
    expectStockAndLedgerAgree();
    expectRunningBalances();
  }
}

// A receipt dated before a sale re-costs the sale's rows; its un-audit gives them back their
// average, and the warehouse and goods cost with them.
TEST_F(UncheckRestoreTest, UnauditingABackDatedReceiptGivesTheLaterSaleItsAverageBack) {
  addGoods("G1");
  writeReceipt("CJ01", "2026-06-01", {{"G1", 10, 4}}, 40);
  pending(kReceipt, "CJ01");
  audit(kReceipt, "CJ01");
  writeSale("XS01", "2026-06-20", {{"G1", 5, 9, -1, "", 4}}, 45);
  pending(kSale, "XS01");
  audit(kSale, "XS01");
  const QVector<LedgerValues> before = ledger("G1");
  ASSERT_EQ(before.size(), 2);
  EXPECT_NEAR(before[1].pjjj, 4, 1e-9);

  writeReceipt("CJ02", "2026-06-05", {{"G1", 10, 7}}, 70);
  pending(kReceipt, "CJ02");
  audit(kReceipt, "CJ02");
  const QVector<LedgerValues> during = ledger("G1");
  ASSERT_EQ(during.size(), 3);
  EXPECT_NEAR(during[2].pjjj, 5.5, 1e-9);
  EXPECT_NEAR(during[2].kc, 15, 1e-9);

  uncheck(kReceipt, "CJ02");
  const QVector<LedgerValues> after = ledger("G1");
  ASSERT_EQ(after.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i].id, before[i].id);
    EXPECT_NEAR(after[i].sqsl, before[i].sqsl, 1e-9) << i;
    EXPECT_NEAR(after[i].sqje, before[i].sqje, 1e-9) << i;
    EXPECT_NEAR(after[i].kc, before[i].kc, 1e-9) << i;
    EXPECT_NEAR(after[i].kczje, before[i].kczje, 1e-9) << i;
    EXPECT_NEAR(after[i].pjjj, before[i].pjjj, 1e-9) << i;
  }
  EXPECT_NEAR(number("select kc_cbj from jxc_kcsp where g_sn='G1'"), 4, 1e-9);
  EXPECT_NEAR(number("select g_pjjj from jxc_goods where g_sn='G1'"), 4, 1e-9);
  expectStockAndLedgerAgree();
}

// Audits and un-audits in any order, re-audits included, keep stock, ledger and every running
// balance consistent after each step.
TEST_F(UncheckRestoreTest, AnySequenceOfAuditsAndUnauditsKeepsStockLedgerAndBalancesConsistent) {
  history();
  writeReceipt("CJ10", "2026-06-10", {{"G1", 10, 5}, {"G2", 8, 2.75}}, 60);
  writeReceipt("CJ11", "2026-06-03", {{"G1", 6, 3.5}}, 0, "1");
  writePurchaseReturn("CT10", "2026-06-12", {{"G1", 3, 4}}, 12);
  writeSale("XS10", "2026-06-11", {{"G1", 4, 9, -1, "", 4}, {"KIT", 1, 20}}, 30);
  writeSaleReturn("XT10", "2026-06-22", {{"G1", 1, 9, -1, "", 4}}, 9);
  const std::vector<std::pair<const DocKind*, const char*>> docs{
      {&kReceipt, "CJ10"}, {&kReceipt, "CJ11"}, {&kPurchaseReturn, "CT10"}, {&kSale, "XS10"}, {&kSaleReturn, "XT10"}};
  for (const auto& [kind, no] : docs) pending(*kind, no);

  struct Step {
    bool auditIt;
    const DocKind* kind;
    const char* no;
  };
  const std::vector<Step> steps{
      {true, &kReceipt, "CJ10"},         {true, &kSale, "XS10"},           {true, &kReceipt, "CJ11"},
      {false, &kReceipt, "CJ10"},        {true, &kPurchaseReturn, "CT10"}, {true, &kSaleReturn, "XT10"},
      {false, &kSale, "XS10"},           {true, &kReceipt, "CJ10"},        {false, &kReceipt, "CJ11"},
      {false, &kPurchaseReturn, "CT10"}, {true, &kSale, "XS10"},           {false, &kSaleReturn, "XT10"},
      {false, &kSale, "XS02"},           {true, &kPurchaseReturn, "CT10"}, {false, &kReceipt, "CJ02"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.auditIt ? "audit " : "un-audit ") + s.no);
    if (s.auditIt)
      audit(*s.kind, s.no);
    else
      uncheck(*s.kind, s.no);
    expectStockAndLedgerAgree();
    expectRunningBalances();
  }
}

}  // namespace
