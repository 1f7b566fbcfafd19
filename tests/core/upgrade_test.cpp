#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/schema/drivers.h"
#include "core/schema/schema.h"
#include "core/upgrade.h"
#include "platform/db/catalogue.h"
#include "platform/db/query.h"
#include "tests/support/programfolder.h"
#include "tests/support/testserver.h"

namespace {

qdb::Database& db() { return F_DataModule->ADOConn; }

QStringList upgradedTableNames() { return qdb::tableNames(db()).filter(QRegularExpression("^jxc")); }

// Every table with its column names (sorted: an added column comes last).
QStringList schemaOf() {
  QStringList out;
  for (const QString& t : upgradedTableNames()) {
    QStringList cols = db().columnNames(t);
    for (QString& c : cols) c = c.toLower();
    cols.sort();
    out << t + ": " + cols.join(',');
  }
  return out;
}

// Every row of every table, by column name.
QStringList contentOf() {
  QStringList out;
  for (const QString& t : upgradedTableNames()) {
    qdb::Query q(&db());
    q.setSql(QString("select * from [%1] order by id").arg(t));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      QStringList cells;
      for (int c = 0; c < q.columnCount(); ++c) cells << q.columnNames()[c] + "=" + q.field(c).asText();
      cells.sort();
      out << t + "|" + cells.join('|');
    }
  }
  return out;
}

QString version() { return queryValue("select cs_employdate from jxc_xtcs"); }

class UpgradeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    curOperatorName = "admin";
    createAllTables();
    currentSchema_ = schemaOf();
  }
  void TearDown() override {
    setUpgradeStepHook({});
    curOperatorName.clear();
    ProgramFolderTest::TearDown();
  }

  // Takes columns out of a table by rebuilding it without them, keeping its rows.
  static void removeColumns(const QString& table, const QStringList& columns) {
    TableDef old = *findTableDef(table);
    old.columns.removeIf([&](const ColumnDef& c) { return columns.contains(c.name); });
    QStringList kept{"id"};
    for (const ColumnDef& c : old.columns) kept << "[" + c.name + "]";
    execSql(QString("create table upgrade_tmp as select %1 from [%2]").arg(kept.join(','), table));
    execSql(QString("drop table [%1]").arg(table));
    execSql(createStatement(old, db().engine()));
    execSql(QString("insert into [%1] (%2) select %2 from upgrade_tmp").arg(table, kept.join(',')));
    execSql("drop table upgrade_tmp");
  }
  static void setVersion(const QString& v) { execSql("update jxc_xtcs set cs_employdate=:v", {{"v", v}}); }

  // A file as the version of 2016-01-01 left it, with a few rows that later steps convert.
  void makeFileOf20160101() {
    for (const char* t : {"jxc_hyczzs", "jxc_khjhsptmp", "jxc_cgsp", "jxc_cgd", "jxc_xssp", "jxc_xsd", "jxc_wxcs",
                          "jxc_wxsp", "jxc_wxd"})
      dropTable(t);
    removeColumns("jxc_goodslist", {"gl_bz"});
    removeColumns("jxc_user", {"u_tcfs", "u_zdlr", "u_tctxt"});
    removeColumns("jxc_khjhsp", {"jh_yj", "jh_yj2", "jh_zj", "jh_ts", "jh_zzj", "jh_thyj", "jh_kmmc", "id2"});
    removeColumns("jxc_khjh", {"jh_flag"});
    removeColumns("jxc_fpdjb", {"fp_kprq"});
    removeColumns("jxc_lsxssp", {"ls_cbj2", "id3"});
    removeColumns("jxc_goodsclass", {"gc_key"});
    QStringList params;
    for (int i = 7; i <= 20; ++i) params << QString("cs_cs%1").arg(i, 3, 10, QChar('0'));
    removeColumns("jxc_xtcs", params);
    removeColumns("jxc_jhsp", {"gl_djh2", "id3"});
    removeColumns("jxc_jfsz", {"jf_hyr", "jf_hyr1", "jf_hyr2", "jf_hyrmy1", "jf_hyrmy2", "jf_hyrzk"});
    removeColumns("jxc_jxchz", {"id2"});
    execSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_cbj, ls_sl) values ('XS16010110001', '00000000', 7.5, 2)");
    execSql("insert into jxc_khjh (gl_djh, kh_sn) values ('JH16010110001', '100001')");
    execSql("insert into jxc_khjhsp (gl_djh, g_sn, jh_sl) values ('JH16010110001', '00000000', 3)");
    execSql("insert into jxc_jxchz (g_sn, a_name) values ('left-over', 'admin')");
    setVersion("2016-01-01");
  }

  QStringList currentSchema_;
};

TEST_F(UpgradeTest, OlderFileReachesTheCurrentVersionAndLayout) {
  QUARROW_FILE_ONLY("the upgrade of an older file");
  makeFileOf20160101();
  ASSERT_NE(schemaOf(), currentSchema_);
  updateDatabase();
  EXPECT_EQ(version(), currentSchemaVersion);
  EXPECT_EQ(schemaOf(), currentSchema_);

  // The conversions of the steps after 2016-01-01.
  EXPECT_EQ(queryValue("select ls_cbj2 from jxc_lsxssp where gl_djh='XS16010110001'"), "7.5");
  EXPECT_EQ(queryValue("select count(*) from jxc_goodsclass where gc_key is not gc_cid"), "0");
  EXPECT_EQ(queryValue("select count(*) from jxc_user where u_tctxt<>'按销售额提成' or u_tcfs<>0 or u_tctxt is null"),
            "0");
  EXPECT_EQ(queryValue("select jh_flag from jxc_khjh"), "jh");
  EXPECT_EQ(queryValue("select jh_kmmc from jxc_khjhsp"), "现金");
  EXPECT_EQ(queryValue("select jh_yj from jxc_khjhsp"), "0");
  EXPECT_EQ(queryValue("select id2 from jxc_khjhsp"), "0");
  EXPECT_EQ(queryValue("select cs_cs013 || cs_cs007 || cs_cs014 || cs_cs015 || cs_cs020 from jxc_xtcs"), "10000");
  // The work table of the stock summary is emptied by its re-creation.
  EXPECT_EQ(queryValue("select count(*) from jxc_jxchz"), "0");
}

// Columns of later versions are no step: a file at the current version gains them at the back
// office's login or the till's start; one of an older version only with its steps, so that a
// step looking for a column of its own before it adds and fills its columns does not find one.
TEST_F(UpgradeTest, AFileAtTheCurrentVersionGainsTheColumnsOfLaterVersions) {
  const QStringList later{"pos_hyzje", "pos_hycs", "pos_hlsn1", "pos_hlsn2"};
  auto posColumns = [] { return db().columnNames("jxc_posxsd").filter("pos_h"); };
  removeColumns("jxc_posxsd", later);
  setVersion("2016-01-01");
  addColumnsOfLaterVersions();
  EXPECT_TRUE(posColumns().isEmpty()) << "an older file waits for its steps";
  setVersion(currentSchemaVersion);
  addColumnsOfLaterVersions();
  EXPECT_EQ(posColumns(), later);
  EXPECT_EQ(schemaOf(), currentSchema_);
}

// A database of the programs before unsaved lines named their window: its line tables gain
// a_window, keeping the lines left there, which their operator takes up as before.
TEST_F(UpgradeTest, LinesLeftBeforeLinesNamedTheirWindowAreTakenUpAfterTheUpgrade) {
  for (const char* table : {"jxc_lsxssp", "jxc_xsthsp", "jxc_jhsp"}) removeColumns(table, {"a_window"});
  execSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, a_name) values ('XS26121610001', '00000000', 2, 'admin')");
  setVersion(currentSchemaVersion);
  addColumnsOfLaterVersions();
  EXPECT_EQ(schemaOf(), currentSchema_);
  curOperatorName = "admin";
  const LineWindow window;
  EXPECT_FALSE(docNoTaken("jxc_lsxssp", "gl_djh", "XS26121610001", window));
  EXPECT_TRUE(takeDocNo("jxc_lsxssp", "gl_djh", "XS26121610001", window));
  EXPECT_EQ(queryValue("select a_window from jxc_lsxssp where gl_djh = 'XS26121610001' and ls_sl = 2"), window.mark());
}

// Earlier versions indexed the partners' accounts twice, by partner and date and by partner,
// kind and date with the amounts the ledgers sum; one index holds both now, and a database that
// has the two keeps neither up.
TEST_F(UpgradeTest, TheAccountsIndexesOfEarlierVersionsGiveWayToTheOneThatHoldsBoth) {
  execSql("drop index [jxc_ysyfk_k_ghskh_k_type_k_rq_id_k_yfje_k_sfje_u_sn]");
  execSql("create index [jxc_ysyfk_k_ghskh_k_rq_id] on [jxc_ysyfk] ([k_ghskh], [k_rq], [id])");
  execSql(
      "create index [jxc_ysyfk_k_ghskh_k_type_k_rq_k_yfje_k_sfje_u_sn] on [jxc_ysyfk] ([k_ghskh], [k_type], [k_rq], "
      "[k_yfje], [k_sfje], [u_sn])");
  updateDatabase();
  EXPECT_EQ(qdb::indexNames(db(), "jxc_ysyfk"), (QStringList{"jxc_ysyfk_gl_djh", "jxc_ysyfk_gl_djh2",
                                                             "jxc_ysyfk_k_ghskh_k_type_k_rq_id_k_yfje_k_sfje_u_sn"}));
}

// Earlier versions indexed the ledger by date alone; the date index holds what the statistics
// sum now, and a database of theirs gains it and keeps the old one up no more.
TEST_F(UpgradeTest, TheLedgersDateIndexOfEarlierVersionsGivesWayToTheOneThatHoldsTheSums) {
  execSql("drop index [jxc_goodslist_gl_kdrq_sums]");
  execSql("create index [jxc_goodslist_gl_kdrq] on [jxc_goodslist] ([gl_kdrq])");
  updateDatabase();
  const QStringList names = qdb::indexNames(db(), "jxc_goodslist");
  EXPECT_TRUE(names.contains("jxc_goodslist_gl_kdrq_sums")) << names.join(", ").toStdString();
  EXPECT_FALSE(names.contains("jxc_goodslist_gl_kdrq")) << names.join(", ").toStdString();
}

TEST_F(UpgradeTest, SecondRunAndCurrentFileChangeNothing) {
  QUARROW_FILE_ONLY("the upgrade of an older file");
  makeFileOf20160101();
  updateDatabase();
  const QStringList schema = schemaOf();
  const QStringList content = contentOf();
  updateDatabase();
  EXPECT_EQ(schemaOf(), schema);
  EXPECT_EQ(contentOf(), content);
}

TEST_F(UpgradeTest, FailedStepLeavesTheVersionBeforeItWholeAndIsTriedAgain) {
  QUARROW_FILE_ONLY("the upgrade of an older file");
  makeFileOf20160101();
  setUpgradeStepHook([](const QString& date) {
    if (date == "2016-07-18") throw std::runtime_error("step made to fail");
  });
  EXPECT_THROW(updateDatabase(), std::runtime_error);
  EXPECT_EQ(version(), "2016-06-09");
  EXPECT_TRUE(db().columnNames("jxc_user").contains("u_tcfs"));  // the step before it stays
  EXPECT_TRUE(db().tableExists("jxc_hyczzs"));
  EXPECT_FALSE(db().tableExists("jxc_khjhsptmp"));  // the failed step left nothing
  EXPECT_FALSE(db().columnNames("jxc_khjhsp").contains("jh_yj"));
  EXPECT_FALSE(db().columnNames("jxc_khjh").contains("jh_flag"));

  setUpgradeStepHook({});
  updateDatabase();
  EXPECT_EQ(version(), currentSchemaVersion);
  EXPECT_EQ(schemaOf(), currentSchema_);
  EXPECT_EQ(queryValue("select jh_flag from jxc_khjh"), "jh");
}

// A new database, updated at its first login, is at the current version with the current
// layout; an update after that changes neither its layout nor its rows. A server's database
// starts at that version.
TEST_F(UpgradeTest, ANewDatabaseReachesTheCurrentVersionOnceAndStaysThere) {
  if (testsOnServer()) EXPECT_EQ(version(), currentSchemaVersion);
  const QString admin = queryValue("select a_name from jxc_admin order by id limit 1");
  updateDatabase();
  EXPECT_EQ(version(), currentSchemaVersion);
  EXPECT_EQ(schemaOf(), currentSchema_);
  const QStringList content = contentOf();
  updateDatabase();
  EXPECT_EQ(schemaOf(), currentSchema_);
  EXPECT_EQ(contentOf(), content);
  EXPECT_EQ(queryValue("select a_name from jxc_admin order by id limit 1"), admin);
}

TEST_F(UpgradeTest, NewFileRunsEveryStepWithoutLosingItsDefaultRows) {
  QUARROW_FILE_ONLY("the version steps of a new file (a server's database starts at the current version)");
  ASSERT_EQ(version(), "");
  const QString kdgsRows = queryValue("select count(*) from jxc_kdgs");
  updateDatabase();
  EXPECT_EQ(version(), currentSchemaVersion);
  EXPECT_EQ(schemaOf(), currentSchema_);
  EXPECT_EQ(queryValue("select count(*) from jxc_kdgs"), kdgsRows);
  EXPECT_EQ(queryValue("select a_name from jxc_admin order by id limit 1"), "admin");
  const QStringList steps = schemaVersionSteps();
  EXPECT_EQ(steps.size(), 56);
  EXPECT_EQ(steps.last(), currentSchemaVersion);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

TEST_F(UpgradeTest, EarlyStepsConvertTheRowsTheyFind) {
  QUARROW_FILE_ONLY("the upgrade of an older file");
  removeColumns("jxc_jhd", {"j_status", "j_checker", "j_chkrq", "j_jsfs", "j_kmmc"});
  removeColumns("jxc_ghsxx", {"ck_sn", "ck_name"});
  removeColumns("jxc_kcsp", {"kc_zsl"});
  removeColumns("jxc_zone", {"z_jm"});
  execSql("insert into jxc_zone (z_sn, z_name) values ('100009', '华东区')");
  execSql(
      "insert into jxc_ysyfk (gl_djh, k_rq, k_djlx, k_sfje, a_name) values ('SK13050610001', '2013-05-06', 'SK', 8, "
      "'王五')");
  execSql("insert into jxc_ysyfk (gl_djh, k_rq, k_djlx, a_name) values ('CJ13050610001', '2013-05-06', 'CJ', '王五')");
  execSql(
      "insert into jxc_jhd (j_sn, j_jhrq, a_name, j_yfje, j_sfje, j_yhje) "
      "values ('CJ13050610001', '2013-05-06', '王五', 100, 100, 5)");
  execSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('00000000', '100001', 4)");
  execSql("insert into jxc_xjyh (gl_djh, xj_je) values ('FK13050610001', 30)");
  execSql("insert into jxc_role (r_sn, r_name, cggl, xsgl) values ('100009', '店员', '10', '01')");
  const QString adminRights = queryValue("select cggl || '/' || xsgl from jxc_role where r_sn='100001'");
  setVersion("2013-10-30");
  updateDatabase();

  EXPECT_EQ(queryValue("select j_status || '/' || j_checker || '/' || j_chkrq || '/' || j_jsfs || '/' || j_kmmc "
                       "from jxc_jhd"),
            "1/王五/2013-05-06/0/现金");
  EXPECT_EQ(queryValue("select j_yfje from jxc_jhd"), "105");  // settled in full with a discount
  EXPECT_EQ(queryValue("select count(*) from jxc_goodslist where gl_flag='qc' and g_sn='00000000' and gl_sl=4 "
                       "and gl_kc=4 and a_name='admin' and gl_note='期初结转'"),
            "1");
  EXPECT_EQ(queryValue("select xj_je from jxc_xjyh where gl_djh='FK13050610001'"), "-30");
  EXPECT_EQ(queryValue("select cggl || '/' || xsgl from jxc_role where r_sn='100009'"), "101/011");
  EXPECT_EQ(queryValue("select cggl || '/' || xsgl from jxc_role where r_sn='100001'"), adminRights);
  EXPECT_EQ(queryValue("select count(*) from jxc_ghsxx where ck_sn<>'-1' or ck_name<>'所有仓库' or ck_sn is null"),
            "0");
  EXPECT_EQ(queryValue("select kc_zsl from jxc_kcsp where g_sn='00000000'"), "4");
  EXPECT_EQ(queryValue("select z_jm from jxc_zone where z_sn='100009'"), "HDQ");
  EXPECT_EQ(queryValue("select count(*) from jxc_ysyfk_dj"), "1");  // receipts and payments only
  EXPECT_EQ(queryValue("select gl_djh || '/' || k_sfje || '/' || k_check || '/' || k_checker || '/' || k_chkrq "
                       "from jxc_ysyfk_dj"),
            "SK13050610001/8.0/1/王五/2013-05-06");
  EXPECT_EQ(queryValue("select count(*) from jxc_fylx where fy_lx='运费'"), "1");
  EXPECT_EQ(schemaOf(), currentSchema_);
}

// The FTP and text-message password columns of an older file are declared as wide as a typed
// password; the upgrade of a file of any version declares them as wide as their sealed form,
// keeping the row.
TEST_F(UpgradeTest, ANarrowPasswordColumnIsWidenedKeepingItsRow) {
  QUARROW_FILE_ONLY("the widths the file declares");
  struct Case {
    const char* table;
    const char* column;
    const char* insert;  // the row as the older file holds it, id 7
    const char* read;    // the row read back
    const char* kept;
    const char* next;  // a further row's insert
  };
  const Case cases[] = {
      {"jxc_ftpcs", "ftp_pwd",
       "insert into jxc_ftpcs (id, ftp_ip, ftp_user, ftp_pwd, ftp_port, ftp_folder) values (7, '10.0.0.2', 'shop', "
       "'s3cret', '21', 'ht')",
       "select id || '|' || ftp_ip || '|' || ftp_user || '|' || ftp_pwd || '|' || ftp_port || '|' || ftp_folder from "
       "jxc_ftpcs",
       "7|10.0.0.2|shop|s3cret|21|ht", "insert into jxc_ftpcs (ftp_ip) values ('next')"},
      {"jxc_smscs", "sms_pwd",
       "insert into jxc_smscs (id, sms_sign, sms_user, sms_pwd, sms_cznote, sms_xfnote) values (7, '小店', 'shop', "
       "'s3cret', 'a', 'b')",
       "select id || '|' || sms_sign || '|' || sms_user || '|' || sms_pwd || '|' || sms_cznote || '|' || sms_xfnote "
       "from jxc_smscs",
       "7|小店|shop|s3cret|a|b", "insert into jxc_smscs (sms_user) values ('next')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QString table = QString::fromLatin1(c.table), column = QString::fromLatin1(c.column);
    const auto declared = [&] {
      qdb::Query q(&db());
      q.setSql("pragma table_info([" + table + "])");
      q.open();
      QStringList types;
      for (q.first(); !q.eof(); q.next()) types << q.field(1).asText() + " " + q.field(2).asText();
      return types.join(", ");
    };
    const QString current = declared();
    TableDef narrow = *findTableDef(table);
    for (ColumnDef& d : narrow.columns)
      if (d.name == column) d.type = "varchar (32)";
    dropTable(table);
    execSql(createStatement(narrow));
    execSql(QString::fromUtf8(c.insert));
    setVersion(currentSchemaVersion);
    ASSERT_TRUE(declared().contains(column + " varchar(32)"));
    updateDatabase();
    EXPECT_EQ(declared(), current);
    EXPECT_TRUE(current.contains(column + " varchar(255)"));
    EXPECT_EQ(queryValue(QString::fromUtf8(c.read)), QString::fromUtf8(c.kept));
    EXPECT_FALSE(db().tableExists(table + "_narrow"));
    execSql(QString::fromUtf8(c.next));
    EXPECT_EQ(queryValue("select max(id) from " + table), "8") << "the numbering goes on";
  }
}

}  // namespace
