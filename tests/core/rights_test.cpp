/*
 * Exercises the permission checks, the refusal message and the operation log against a fresh set
 * of tables. The fixture stores a clerk role and operator, then makes that operator current
 * through global variables, which checkRight and writeLog work from. checkUserRight is given an
 * operator name instead. Tests change the globals or the warehouse rows to switch the warehouse
 * condition on and off, so each expectation depends on the state set just before it.
 */
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/rights.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "coreui/rightrefusal.h"
#include "platform/os/clock.h"
#include "platform/ui/prompt.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"

namespace {

// Installs itself as the prompt service for its own lifetime and records messages instead of
// showing them. Keep it local to a test, since the destructor leaves no service installed.
struct RightsPrompts : qui::PromptService {
  struct Shown {
    QString text, title;
    qui::Icon icon;
  };
  QList<Shown> shown;
  RightsPrompts() { qui::setPromptService(this); }
  ~RightsPrompts() override { qui::setPromptService(nullptr); }
  void message(const QString& text, const QString& title, qui::Icon icon) override {
    shown.append({text, title, icon});
  }
  bool question(const QString&, const QString&) override { return false; }
};

// A clerk role with rights 1 and 3 of purchasing (15 positions) and the operator "clerk" in it.
class RightsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    // Position 1 is the first character, so this string grants 1 and 3 of cggl and nothing else.
    // The empty xsgl grants nothing.
    execSql("insert into jxc_role (r_sn, r_name, cggl, xsgl) values ('100002', 'clerk', '101000000000000', '')");
    execSql("insert into jxc_admin (a_sn, a_name, r_sn) values ('100002', 'clerk', '100002')");
    // No warehouse lists any operator at the start, so a test that turns the binding on begins
    // without access.
    execSql("update jxc_ckxx set ck_asn = ''");
    logInAs("100002", "clerk", "100002");
    csCgyh = "0";
  }
  // The operator and the binding switch are globals that outlive the fixture, so they are cleared
  // for the next test.
  void TearDown() override {
    logInAs("", "", "");
    csCgyh.clear();
    ProgramFolderTest::TearDown();
  }
  static void logInAs(const QString& sn, const QString& name, const QString& role) {
    curOperatorSn = sn;
    curOperatorName = name;
    curRoleSn = role;
  }
};

TEST_F(RightsTest, APositionIsGrantedByItsCharacter) {
  struct Case {
    const char* module;
    int position;
    bool granted;
  };
  // Positions 0 and 17 lie outside the 15 characters. r_sn is a real column whose value 100002
  // starts with 1, so reading it as a rights string would wrongly grant position 1. The last
  // module is SQL text and must not be run as part of a statement.
  for (const Case& c : {Case{"cggl", 1, true}, Case{"cggl", 2, false}, Case{"cggl", 3, true}, Case{"cggl", 15, false},
                        Case{"cggl", 17, false}, Case{"cggl", 0, false}, Case{"xsgl", 1, false}, Case{"qtcz", 1, false},
                        Case{"r_sn", 1, false}, Case{"cggl from jxc_role --", 1, false}}) {
    SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.position));
    EXPECT_EQ(checkRight(c.module, c.position), c.granted);
  }
}

TEST_F(RightsTest, TheAdministratorRoleHasEveryRightAndIsNeverRefused) {
  logInAs("100001", "admin", "100001");
  csCgyh = "1";  // and owns no warehouse
  for (const char* module : {"cggl", "xsgl", "kcgl", "wlzk", "tjgl", "rcgl", "qtcz"})
    for (int position : {1, 30, 60}) EXPECT_TRUE(checkRight(module, position)) << module << position;
  EXPECT_TRUE(checkUserRight("qtcz", 60, "admin"));
}

TEST_F(RightsTest, WarehouseBindingRefusesOperatorsWithoutAWarehouseAsWholeEntries) {
  csCgyh = "1";
  EXPECT_FALSE(checkRight("cggl", 1));
  // Both 1000021 and 2100002 contain 100002, so a plain substring search would accept them.
  execSql("update jxc_ckxx set ck_asn = '1000021,2100002,' where ck_sn = '100001'");  // only look-alikes
  EXPECT_FALSE(checkRight("cggl", 1));
  execSql("update jxc_ckxx set ck_asn = '100001,100002,' where ck_sn = '100002'");
  EXPECT_TRUE(checkRight("cggl", 1));
  // Having a warehouse does not replace the position test: the second character is still 0.
  EXPECT_FALSE(checkRight("cggl", 2));
  // The argument is an operator number, not a warehouse number: 100001 is found in the list of
  // warehouse 100002. A partial number, a wildcard or the separator alone must not match.
  EXPECT_TRUE(ownsWarehouse("100001"));
  EXPECT_FALSE(ownsWarehouse("00001"));
  EXPECT_FALSE(ownsWarehouse("%"));
  EXPECT_FALSE(ownsWarehouse(","));
  csCgyh = "0";
  execSql("update jxc_ckxx set ck_asn = ''");
  EXPECT_TRUE(checkRight("cggl", 1));
}

TEST_F(RightsTest, CheckUserRightReadsTheNamedOperatorsRoleWithoutWarehouseTest) {
  // With the binding on and no warehouse assigned, checkRight would refuse this clerk, which shows
  // that checkUserRight skips that condition.
  csCgyh = "1";
  EXPECT_TRUE(checkUserRight("cggl", 3, "clerk"));
  EXPECT_FALSE(checkUserRight("cggl", 2, "clerk"));
  EXPECT_FALSE(checkUserRight("cggl", 1, "nobody"));
  EXPECT_FALSE(checkUserRight("cggl", 1, "clerk' or '1'='1"));
  const QString tricky = QStringLiteral("O'Neil%--; drop table jxc_role");
  execSql("insert into jxc_admin (a_sn, a_name, r_sn) values ('100003', :n, '100002')", {{"n", tricky}});
  EXPECT_TRUE(checkUserRight("cggl", 1, tricky));
  // The underscore stands where the stored name has a percent sign. A pattern comparison would
  // accept it, an exact one does not.
  EXPECT_FALSE(checkUserRight("cggl", 1, "O'Neil_--; drop table jxc_role"));
}

TEST_F(RightsTest, TheRefusalNamesTheCommandAndTheWarehouseLine) {
  EXPECT_EQ(rightRefusalText(QStringLiteral("采购进货！")),
            QStringLiteral("您没有权限进行采购进货！\r\n\r\n或者没有可用的仓库。"));
  // The closing mark is optional in the argument, and both forms give the same text with a single
  // mark.
  EXPECT_EQ(rightRefusalText(QStringLiteral("采购进货")),
            QStringLiteral("您没有权限进行采购进货！\r\n\r\n或者没有可用的仓库。"));
  RightsPrompts prompts;
  showRightRefusal(QStringLiteral("销售退货！"));
  ASSERT_EQ(prompts.shown.size(), 1);
  EXPECT_EQ(prompts.shown[0].text, QStringLiteral("您没有权限进行销售退货！\r\n\r\n或者没有可用的仓库。"));
  EXPECT_EQ(prompts.shown[0].title, QStringLiteral("系统提示"));
  EXPECT_EQ(prompts.shown[0].icon, qui::Icon::Information);
}

TEST_F(RightsTest, WriteLogAppendsOneRowForTheCurrentOperator) {
  // The fixed clock makes the stored time predictable and shows that hours, minutes and seconds
  // are padded to two digits.
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9)));
  execSql("delete from jxc_log");
  // The quote, the semicolons and the percent sign must come back unchanged, as data and not as
  // SQL.
  const QString note = QStringLiteral("审核单据 CJ26121410001'; drop table jxc_log; --%");
  writeLog(QStringLiteral("登录系统"));
  writeLog(note);
  openSelect("select log_time, a_name, log_note from jxc_log order by id");
  ASSERT_EQ(dataModule().QuerySelect.recordCount(), 2);
  EXPECT_EQ(dataModule().QuerySelect.field("log_time").asText(), "2026-12-14 08:05:09");
  EXPECT_EQ(dataModule().QuerySelect.field("a_name").asText(), "clerk");
  EXPECT_EQ(dataModule().QuerySelect.field("log_note").asText(), QStringLiteral("登录系统"));
  dataModule().QuerySelect.next();
  EXPECT_EQ(dataModule().QuerySelect.field("log_note").asText(), note);
}

}  // namespace
