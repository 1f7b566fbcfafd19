/*
 * Checks how loadSysParams turns rows of the parameter, role, company, backup, message and
 * member-day tables into globals, and how strToBool reads stored text. The fixture creates the
 * tables from the template and logs in as role and operator 100001. A test then changes rows with
 * execSql, calls loadSysParams and compares the globals. A changed row or role shows only after
 * another load, and a global that a load does not reach keeps its earlier value.
 */
#include <gtest/gtest.h>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/para.h"
#include "core/schema/drivers.h"
#include "core/schema/tabledef.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"

namespace {

class SysParamsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    // The role must be set before loadSysParams runs, since the canSee flags and the choice of
    // report layouts follow it.
    curRoleSn = "100001";
    curOperatorSn = "100001";
    curOperatorName = "admin";
  }
  void TearDown() override {
    curRoleSn.clear();
    curOperatorSn.clear();
    curOperatorName.clear();
    ProgramFolderTest::TearDown();
  }
};

TEST_F(SysParamsTest, ANewDatabaseGivesTheDefaults) {
  loadSysParams();
  EXPECT_EQ(projectName, "quarrow");
  EXPECT_EQ(productTitle, QStringLiteral("沧朴"));
  EXPECT_EQ(csCgdj, "0");
  EXPECT_EQ(csXsdj, "0");
  EXPECT_EQ(csKc, "True");
  EXPECT_EQ(csSpbh, "True");
  EXPECT_EQ(csShdj, "False");
  // Compared through strToBool, so any text it reads as true passes, whereas csKc above must be
  // exactly "True".
  EXPECT_TRUE(strToBool(csCt));
  EXPECT_TRUE(strToBool(csCs013));
  EXPECT_EQ(csXsjgts, "1");
  EXPECT_EQ(csActivatets, "1");
  EXPECT_EQ(moneyDecimals, 2);
  EXPECT_EQ(qtyDecimals, 2);
  // A new database yields 2400, while a null in the same column gives 9600, as the next test
  // shows.
  EXPECT_EQ(csCs004, "2400");
  EXPECT_EQ(csZdzk, "0");
  EXPECT_EQ(rptSale, "spxs.fr3");
  EXPECT_EQ(rptPurchase, "cgjh.fr3");
  EXPECT_EQ(rptTransfer, "kcdbd.fr3");
  EXPECT_TRUE(canSeeCost && canSeePrice && canChangeDocDate && canSeeSaleCost);
  EXPECT_EQ(memberDayToday, "");
}

TEST_F(SysParamsTest, ParametersDecimalsAndEmptyValuesDefaults) {
  // cs_xsws feeds moneyDecimals (3), and cs_cbjs feeds both qtyDecimals and csCbjs (4). Each
  // nulled column takes its own fallback instead of empty text.
  execSql(
      "update jxc_xtcs set cs_xsws = 3, cs_cbjs = 4, cs_cs004 = null, cs_jews = null, cs_djrq = null, cs_zdzk = null, "
      "cs_tax = 13.5, cs_cgyh = 1");
  loadSysParams();
  EXPECT_EQ(moneyDecimals, 3);
  EXPECT_EQ(qtyDecimals, 4);
  EXPECT_EQ(csCbjs, "4");
  EXPECT_EQ(csCs004, "9600");
  EXPECT_EQ(csJews, "2");
  EXPECT_EQ(csDjrq, "0");
  EXPECT_EQ(csZdzk, "0");
  EXPECT_EQ(csTax, "13.5");
  EXPECT_EQ(csCgyh, "1");
}

TEST_F(SysParamsTest, ReportTemplatesFollowTheParametersAndRights) {
  // Eight flags leave the ninth position absent, which counts as a right not held.
  execSql("insert into jxc_role (r_sn, r_name, qtcz, xsgl) values ('100002', 'clerk', '11111111', '1')");
  execSql("update jxc_xtcs set cs_lsj = 1, cs_dbdj = 1");
  loadSysParams();
  EXPECT_EQ(rptSale, "spxs2.fr3");
  EXPECT_EQ(rptSaleReturn, "xsth2.fr3");
  EXPECT_EQ(rptTransfer, "kcdbd2.fr3");

  curRoleSn = "100002";  // without right 9 of qtcz: no sale prices, wins over the retail layouts
  loadSysParams();
  EXPECT_TRUE(canSeeCost);
  EXPECT_FALSE(canSeePrice);
  EXPECT_FALSE(canSeeSaleCost);
  EXPECT_EQ(rptSale, "spxs4.fr3");
  EXPECT_EQ(rptSaleReturn, "xsth4.fr3");
  EXPECT_EQ(rptPurchase, "cgjh.fr3");

  // Now only the ninth flag is set, so sale prices show again and the sale layout returns to the
  // one cs_lsj and cs_dbdj selected, while the purchase layouts change.
  execSql("update jxc_role set qtcz = '000000001' where r_sn = '100002'");
  loadSysParams();
  EXPECT_EQ(rptPurchase, "cgjh2.fr3");
  EXPECT_EQ(rptPurchaseReturn, "cgth2.fr3");
  EXPECT_EQ(rptSale, "spxs2.fr3");
}

TEST_F(SysParamsTest, CompanyBackupAndMessageSettings) {
  // The quote, semicolon, dashes and percent sign must come back unchanged, so the name is bound
  // as a parameter and not pasted into the statement.
  const QString name = QStringLiteral("张记五金'; drop table x; --%");  // within the column's 32
  execSql("update jxc_company set c_name = :n, c_jc = '张记', c_tele = '010-1', c_address = :a",
          {{"n", name}, {"a", "北京"}});
  execSql("insert into jxc_backup (back_sj, back_auto, back_exit) values (6, 1, 0)");
  execSql("delete from jxc_smscs");
  execSql(
      "insert into jxc_smscs (sms_sign, sms_user, sms_pwd, sms_cznote, sms_xfnote) values ('sig', 'u', 'p', 'top', "
      "'sale')");
  loadSysParams();
  EXPECT_EQ(ownCompany().name, name);
  EXPECT_EQ(ownCompany().shortName, QStringLiteral("张记"));
  EXPECT_EQ(ownCompany().tele, "010-1");
  EXPECT_EQ(ownCompany().address, QStringLiteral("北京"));
  EXPECT_EQ(backSj, 6);
  EXPECT_EQ(backAuto, "1");
  EXPECT_EQ(backExit, "0");
  // Joining five distinct values checks them in one comparison; two swapped fields would change
  // the text.
  EXPECT_EQ(smsSign + smsUser + smsPwd + smsTopupNote + smsSaleNote,
            "sigupt"
            "opsale");

  // The globals still hold 6 and "1" from the load above, so a load that finds no row must reset
  // them.
  execSql("delete from jxc_company");
  execSql("delete from jxc_backup");
  loadSysParams();
  EXPECT_EQ(ownCompany().name, "");
  EXPECT_EQ(backSj, 0);
  EXPECT_EQ(backAuto, "0");

  // A backup table without its other columns makes the load throw, unlike the parameter table in
  // the next test.
  createTable(TableDef{"jxc_backup", {{"back_sj", "int"}}});
  EXPECT_ANY_THROW(loadSysParams());
}

TEST_F(SysParamsTest, AMissingParameterColumnKeepsWhatWasReadSoFar) {
  // A marker: this global has no column in the table below, so it must survive the load.
  csTmscff = "old";
  createTable(TableDef{"jxc_xtcs", {{"cs_cgdj", "int"}, {"cs_xsdj", "int"}}});
  execSql("insert into jxc_xtcs (cs_cgdj, cs_xsdj) values (2, 1)");
  EXPECT_NO_THROW(loadSysParams());
  EXPECT_EQ(csCgdj, "2");
  EXPECT_EQ(csXsdj, "1");
  EXPECT_EQ(csTmscff, "old");
}

TEST_F(SysParamsTest, MemberDays) {
  struct Case {
    const char* mode;
    const char *from, *to;
    QDate today;
    const char* expected;
  };
  // Both ends count in mode 1: days 5 and 15 match 05 to 15, day 16 does not. Mode 0 gives nothing
  // even for 01 to 31.
  for (const Case& c :
       {Case{"1", "05", "15", QDate(2026, 12, 15), "1"}, Case{"1", "05", "15", QDate(2026, 12, 16), ""},
        Case{"1", "05", "15", QDate(2026, 12, 5), "1"}, Case{"2", "2026-12-01", "2026-12-03", QDate(2026, 12, 2), "1"},
        Case{"2", "2026-12-01", "2026-12-03", QDate(2026, 12, 4), ""}, Case{"0", "01", "31", QDate(2026, 12, 2), ""}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.today.toString().toStdString());
    // The clock is set before the load because memberDayToday is worked out there.
    qos::Clock::setFixed(QDateTime(c.today, QTime(10, 0)));
    // The days of the month are two digits; with dates, days that take in every day of the
    // month, which the dates' mode must not read.
    const bool dates = QByteArray(c.mode) == "2";
    execSql("update jxc_jfsz set jf_hyr = :m, jf_hyrmy1 = :df, jf_hyrmy2 = :dt, jf_hyr1 = :f, jf_hyr2 = :t",
            {{"m", c.mode}, {"df", dates ? "01" : c.from}, {"dt", dates ? "31" : c.to}, {"f", c.from}, {"t", c.to}});
    loadSysParams();
    EXPECT_EQ(memberDayToday, c.expected);
  }
}

// The match is exact: "False" is false, but "false", "00" and a single space are true.
TEST(StrToBool, FalseOnlyForEmptyZeroAndFalse) {
  for (const char* t : {"", "0", "False"}) EXPECT_FALSE(strToBool(t)) << t;
  for (const char* t : {"1", "True", "false", "FALSE", "00", " "}) EXPECT_TRUE(strToBool(t)) << t;
}

}  // namespace
