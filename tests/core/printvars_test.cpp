/*
 * Checks what a printed document is fed with: the header variables from setPrintVars, the line
 * statement from docPrintSql and, for till documents, both from posDocPrint. Each test writes rows
 * into the posting shop, asks for variables or a statement, and compares the text or runs the
 * statement on the real schema. The fixture supplies one purchase receipt, CJ1, and the csDysx
 * global that selects the line order. docPrintSql also writes a log row, so tests that look at the
 * log depend on the order of calls.
 */
#include <gtest/gtest.h>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/memberlevel.h"
#include "core/posprint.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/core/posting_shop.h"

namespace {

class PrintVarsTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    saveOwnCompany({.name = QStringLiteral("星河商行"),
                    .tele = QStringLiteral("0571-8888"),
                    .address = QStringLiteral("文一路 8 号")});
    csDysx = QStringLiteral("0");
    execSql("update jxc_ghsxx set ghs_name = '华源五金', ghs_lxr = '林工', ghs_tele = '139', ghs_address = '城西'");
    // Names sort otherwise than numbers, numbers otherwise than entry order.
    addGoods("G1");
    addGoods("G2");
    addGoods("G3");
    execSql("update jxc_goods set g_name = 'C-螺丝' where g_sn = 'G1'");
    execSql("update jxc_goods set g_name = 'A-垫片' where g_sn = 'G2'");
    execSql("update jxc_goods set g_name = 'B-螺母' where g_sn = 'G3'");
    // Entry order is G3, G1, G2; by number it is G1, G2, G3 and by name G2, G3, G1, so each sort
    // gives a different result. The lines add up to 1234.5, of which 1000 is paid.
    writeReceipt("CJ1", "2026-06-10", {{"G3", 7, 19}, {"G1", 10, 50}, {"G2", 3, 200.5}}, 1000);
  }
  void TearDown() override {
    csDysx.clear();
    PostingShopTest::TearDown();
  }

  // Fetching the statement adds a log row for a known prefix, so this must not come between a
  // print and a check of lastLog.
  QStringList lineGoods(const QString& prefix, const QString& no) {
    qdb::Query q(&F_DataModule->ADOConn);
    openQuery(q, docPrintSql(no, prefix), {{kPrintDocParam, no}});
    QStringList goods;
    for (q.first(); !q.eof(); q.next()) goods << q.field("g_sn").asText();
    return goods;
  }
  QString lastLog() { return queryValue("select log_note from jxc_log order by id desc limit 1"); }
  int logCount() { return queryValue("select count(*) from jxc_log").toInt(); }
};

TEST_F(PrintVarsTest, APurchaseReceiptGivesItsHeaderAndItsLines) {
  // The stale entry shows that the map is emptied before it is filled for this kind.
  PrintVariables vars{{"stale", "x"}};
  setPrintVars(vars, "CJ1", "cgjh");
  EXPECT_FALSE(vars.contains("stale"));
  const QMap<QString, QString> expected{
      {"comName", "星河商行"},        {"comTele", "0571-8888"}, {"comAddress", "文一路 8 号"},
      {"ghsName", "华源五金"},        {"ghsLxr", "林工"},       {"ghsTele", "139"},
      {"ghsAddress", "城西"},         {"jhDate", "2026-06-10"}, {"xxyf", "1,234.50"},
      {"xxsf", "1,000.00"},           {"gldjh2", "P-1"},        {"Kmmc", "现金"},
      {"yf", "壹仟贰佰叁拾肆元伍角"}, {"sf", "壹仟元整"},       {"Note", "note"}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(vars.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
  // These names come from the schema's built-in rows, so the test asks only that they were found.
  EXPECT_FALSE(vars.value("ckName").isEmpty());
  EXPECT_FALSE(vars.value("uName").isEmpty());

  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, docPrintSql("CJ1", "CJ"), {{kPrintDocParam, "CJ1"}});
  QStringList rows;
  for (q.first(); !q.eof(); q.next())
    rows << q.field("g_name").asText() + "|" + q.field("jh_sl").asText() + "|" + q.field("jh_zje").asText();
  EXPECT_EQ(rows, QStringList({"B-螺母|7|133", "C-螺丝|10|500", "A-垫片|3|601.5"}));
}

TEST_F(PrintVarsTest, ADocumentWithNothingPaidNamesNoSettlementAccount) {
  writeReceipt("CJ2", "2026-06-10", {{"G1", 1, 50}}, 0);
  PrintVariables vars;
  setPrintVars(vars, "CJ2", "cgjh");
  EXPECT_EQ(vars.value("Kmmc"), QString());
  // The receipt does store an account, so the empty variable above results from the paid amount of
  // 0 and not from missing data.
  EXPECT_EQ(queryValue("select j_kmmc from jxc_jhd where j_sn = 'CJ2'"), "现金");
}

TEST_F(PrintVarsTest, APrintOrderFollowsTheParameterWhereTheKindHasOne) {
  struct Case {
    const char* csDysx;
    const char* prefix;
    QStringList goods;
  };
  // Entered in the same order as CJ1. If csDysx applied to returns, the value 2 would give G2, G3,
  // G1; the last case expects the entry order instead.
  writePurchaseReturn("CT1", "2026-06-11", {{"G3", 1, 1}, {"G1", 1, 1}, {"G2", 1, 1}}, 0);
  const Case cases[] = {
      {"0", "CJ", {"G3", "G1", "G2"}},
      {"1", "CJ", {"G1", "G2", "G3"}},
      {"2", "CJ", {"G2", "G3", "G1"}},
      {"2", "CT", {"G3", "G1", "G2"}},
  };
  for (const Case& c : cases) {
    csDysx = c.csDysx;
    // Both documents end in 1, so the prefix alone picks CJ1 or CT1.
    const QString no = QString(c.prefix) + "1";
    EXPECT_EQ(lineGoods(c.prefix, no), c.goods) << c.csDysx << " " << c.prefix;
  }
  // Any other value prints the lines in the order they were entered.
  csDysx = "9";
  EXPECT_TRUE(docPrintSql("CJ1", "CJ").endsWith(" order by l.id"));
}

TEST_F(PrintVarsTest, EveryPrefixRunsOnTheSchemaAndLogsItsPrint) {
  struct Case {
    const char* prefix;
    const char* log;
    bool printOrder;
  };
  const Case cases[] = {
      {"XS", "打印商品销售单", true},  {"XT", "打印顾客退货单", false},   {"XH", "打印商品换货单", false},
      {"CJ", "打印采购进货单", true},  {"CT", "打印采购退货单", false},   {"CD", "打印采购订单", true},
      {"XD", "打印销售订单", true},    {"DB", "打印库存调拨单", false},   {"BS", "打印商品报损单", false},
      {"BY", "打印商品报溢单", false}, {"CF", "打印商品拆分单", false},   {"KB", "打印商品捆绑单", false},
      {"PD", "打印库存盘点单", false}, {"khjh", "打印客户借货单", false},
  };
  // With this value a kind that has a print order sorts by l.g_sn, which makes printOrder visible
  // in the SQL text.
  csDysx = "1";
  for (const Case& c : cases) {
    const QString sql = docPrintSql("N1", c.prefix);
    EXPECT_EQ(lastLog().toStdString(), c.log) << c.prefix;
    EXPECT_EQ(sql.contains("order by l.g_sn"), c.printOrder) << c.prefix;
    qdb::Query q(&F_DataModule->ADOConn);
    // No document N1 exists, so the result has no lines; the run proves only that the tables and
    // columns named in the statement exist.
    EXPECT_NO_THROW(openQuery(q, sql, {{kPrintDocParam, "N1"}})) << c.prefix;
  }
  // Counted after the loop, so the unknown prefix must add nothing to the log besides returning an
  // empty statement.
  const int logs = logCount();
  EXPECT_TRUE(docPrintSql("N1", "ZZ").isEmpty());
  EXPECT_EQ(logCount(), logs);
  // The log carries the operator name that PostingShopTest::SetUp puts into curOperatorName.
  EXPECT_EQ(queryValue("select a_name from jxc_log order by id desc limit 1"), "admin");
}

TEST_F(PrintVarsTest, SaleLinesWithoutDiscountFactorAndStocktakingDifferences) {
  writeSale("XS1", "2026-06-12", {{"G1", 1, 9}, {"G2", 1, 9}}, 0);
  // writeSale stores a factor of 1, so the line is set to 0 afterwards; the statement then leaves
  // G2 out.
  execSql("update jxc_lsxssp set ls_dzl = 0 where g_sn = 'G2'");
  EXPECT_EQ(lineGoods("XS", "XS1"), QStringList({"G1"}));

  // The difference is the counted quantity minus the stock: 5 - 8 = -3 for G1 and 4 - 1 = 3 for
  // G2. G2 is expected first although it was entered second.
  execSql("insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl, kc_sl) values ('PD1', 'G1', 5, 8), ('PD1', 'G2', 4, 1)");
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, docPrintSql("PD1", "PD"), {{kPrintDocParam, "PD1"}});
  QStringList rows;
  for (q.first(); !q.eof(); q.next()) rows << q.field("g_sn").asText() + ":" + q.field("cysl").asText();
  EXPECT_EQ(rows, QStringList({"G2:3", "G1:-3"}));
}

TEST_F(PrintVarsTest, ANoteWithQuotesAndBracketsIsPassedThroughExactly) {
  // The text [comName] has the form of a reference to a variable that is set as well, yet it must
  // stay as typed.
  const QString note = QStringLiteral("it's \"ok\" [x] ]]> [comName]");
  execSql("update jxc_jhd set j_note = :n where j_sn = 'CJ1'", {{"n", note}});
  PrintVariables vars;
  setPrintVars(vars, "CJ1", "cgjh");
  EXPECT_EQ(vars.value("Note"), note);
}

TEST_F(PrintVarsTest, EveryKindRunsOnTheSchemaAndClearsOnlyWhereItSetsTheCompany) {
  struct Case {
    const char* kind;
    bool clears;
    const char* key;  // a variable only this branch sets
    const char* value;
  };
  const Case cases[] = {
      {"cgjh", true, "ghsName", ""},  {"cgth", true, "ghsName", ""},          {"spxs", true, "khNote", ""},
      {"xsth", true, "khqk", "0.00"}, {"xshh", true, "ljqkje", "0.00"},       {"cgd", true, "xxyf", ""},
      {"spdd", true, "khqk", "0.00"}, {"kcdb", false, "ckOut", ""},           {"spcf", false, "cfZje", ""},
      {"spkb", false, "cfZje", ""},   {"spbs", false, "title", "商品报损单"}, {"spby", false, "title", "商品报溢单"},
      {"kcpd", false, "Note", ""},    {"khjh", true, "djName", "借货"},
  };
  for (const Case& c : cases) {
    PrintVariables vars{{"own", "x"}};
    // No document has this number, so each branch runs without a header row and must still set its
    // key, to an empty text, a zero amount or a fixed title.
    setPrintVars(vars, "NONE", c.kind);
    EXPECT_EQ(!vars.contains("own"), c.clears) << c.kind;
    EXPECT_EQ(vars.contains("comName"), c.clears) << c.kind;
    // value() returns an empty string for a missing key too, so without this check the cases that
    // expect "" would pass even if the key was never set.
    ASSERT_TRUE(vars.contains(c.key)) << c.kind;
    EXPECT_EQ(vars.value(c.key).toStdString(), c.value) << c.kind;
  }
  PrintVariables vars{{"own", "x"}};
  // The number decides the name for this kind: NONE gave 借货 above, while a number starting with HH
  // gives 还货.
  setPrintVars(vars, "HH1", "khjh");
  EXPECT_EQ(vars.value("djName"), "还货");
  // An unknown kind leaves the map as it was, so djName keeps its value from the call before.
  setPrintVars(vars, "CJ1", "nope");
  EXPECT_EQ(vars.value("djName"), "还货");
}

TEST_F(PrintVarsTest, ASalesBalanceIsShownBeforeAndAfterTheDocument) {
  struct Case {
    int status;
    const char* mode;
    double balance;
    const char* khqk;
    const char* ljqkje;
  };
  // The sale is 10 × 10 = 100 with 30 paid, so 70 stays owed. At status 1 the stored balance of
  // 570 already contains it and 500 is worked out backwards; at status 0 the balance is still 500
  // and 70 is added. In mode "0" the sale does not change the balance.
  const Case cases[] = {{1, "1", 570, "500.00", "570.00"},
                        {0, "1", 500, "500.00", "570.00"},
                        {1, "0", 500, "500.00", "500.00"},
                        {0, "0", 500, "500.00", "500.00"}};
  for (const Case& c : cases) {
    // Each case writes XS7 again and needs its own balance row as the only one, so the rows of the
    // case before are removed.
    execSql("delete from jxc_lsxsd");
    execSql("delete from jxc_ysyfk");
    writeSale("XS7", "2026-06-12", {{"G1", 10, 10}}, 30, c.mode);
    // writeSale stores status 1 in every case, so the status under test is set afterwards.
    execSql("update jxc_lsxsd set ls_status = :s", {{"s", c.status}});
    execSql("insert into jxc_ysyfk (gl_djh, k_rq, k_type, k_ghskh, k_ljje) values ('X', '2026-06-01', 'kh', :kh, :b)",
            {{"kh", kCustomer}, {"b", c.balance}});
    PrintVariables vars;
    setPrintVars(vars, "XS7", "spxs");
    EXPECT_EQ(vars.value("khqk").toStdString(), c.khqk) << c.status << c.mode;
    EXPECT_EQ(vars.value("ljqkje").toStdString(), c.ljqkje) << c.status << c.mode;
  }
  // A customer return's words are those of the positive amount.
  writeSaleReturn("XT1", "2026-06-12", {{"G1", 8, 10}}, 0);
  PrintVariables vars;
  setPrintVars(vars, "XT1", "xsth");
  // The header holds -80, from 8 × 10 negated by writeSaleReturn.
  EXPECT_EQ(vars.value("yf").toStdString(), "捌拾元整");
}

TEST_F(PrintVarsTest, MemberLevelsIncludeTheirBounds) {
  // Built-in levels could also match these points, so only the two ranges below are left.
  execSql("delete from jxc_hyfl");
  execSql(
      "insert into jxc_hyfl (hl_sn, hl_name, hl_jfxx, hl_jfsx) values ('L1', '银卡', 0, 99.5), ('L2', '金卡', 100, "
      "500)");
  // Both ends belong to a level: 99.5 is still L1 and 500 still L2. Points outside both ranges,
  // such as 500.01 or -1, fall back to level 100001.
  const std::pair<const char*, const char*> cases[] = {{"0", "L1"},   {"99.5", "L1"},       {"100", "L2"},
                                                       {"500", "L2"}, {"500.01", "100001"}, {"-1", "100001"}};
  for (const auto& [points, level] : cases) EXPECT_EQ(memberLevelForPoints(points).toStdString(), level) << points;
}

TEST_F(PrintVarsTest, ATillDocumentPrintsItsMemberAsTheyAreNow) {
  execSql(
      "insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hy_zhje, hy_zjf, hy_mobile) "
      "values ('M1', 'K-01', '王芳', 88.5, 120, '138')");
  execSql("insert into jxc_posxsd (gl_djh, hy_sn, pos_yfje, pos_sfje) values ('XS9', 'M1', 12.5, 20)");
  execSql(
      "insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_dzl, pos_sl, pos_zje) values "
      "('XS9', 'G2', 10, 0.5, 1, 5), ('XS9', 'G1', 7.5, 1, 1, 7.5)");
  const PosDocPrint p = posDocPrint("XS9");
  EXPECT_TRUE(p.templatePath.endsWith("report/posxsd.fr3"));
  EXPECT_EQ(p.variables.value("sTitle"), "POS销售单");
  EXPECT_EQ(p.variables.value("yf"), "壹拾贰元伍角");
  EXPECT_EQ(p.variables.value("hyname"), "王芳");
  // The member's balance is shown as stored, without the two fixed decimals that amounts such as
  // 1,234.50 get from setPrintVars.
  EXPECT_EQ(p.variables.value("hyye"), "88.5");
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, p.linesSql, p.linesParams);
  QStringList rows;
  for (q.first(); !q.eof(); q.next()) rows << q.field("g_sn").asText() + ":" + q.field("zhdj").asText();
  // zhdj is the price times the discount factor: 10 × 0.5 = 5 and 7.5 × 1 = 7.5. The lines keep
  // their entry order, G2 before G1.
  EXPECT_EQ(rows, QStringList({"G2:5", "G1:7.5"}));

  const PosDocPrint none = posDocPrint("ZZ1");
  EXPECT_EQ(none.variables.value("sTitle"), "");
  EXPECT_EQ(none.variables.value("hybh"), "");
  // Comparing values cannot tell an empty variable from a missing one, so this checks that the key
  // is set even without a document.
  EXPECT_TRUE(none.variables.contains("hymobile"));
}

}  // namespace
