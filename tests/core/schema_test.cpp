/*
 * Checks the program's database against its table declarations: which tables, columns, indexes and
 * default rows a new database gets, and what the drivers that create or clear tables keep, refill
 * and roll back. The schema cases start from a fixture that fixes the clock and creates the
 * tables; those on the drivers then change rows, run a driver and compare text dumps from before
 * and after. The dumps read through the shared F_DataModule connection, so they see whatever the
 * last driver left there. The first-start cases let the connect itself make the database.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/kindfacts.h"
#include "core/para.h"
#include "core/schema/drivers.h"
#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/schema/tabledef.h"
#include "core/schema/tablesubjects.h"
#include "core/upgrade.h"
#include "platform/db/catalogue.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "tests/support/programfolder.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

// Readable failure messages for texts and lists of texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Every row of a table in id order, one text line per row; null shows as "<null>".
QStringList dumpRows(const QString& sql) {
  qdb::Query q(&F_DataModule->ADOConn);
  q.setSql(sql);
  q.open();
  QStringList rows;
  for (; !q.eof(); q.next()) {
    QStringList cells;
    for (int c = 0; c < q.columnCount(); ++c)
      cells << (q.field(c).isNull() ? QStringLiteral("<null>") : q.field(c).asText());
    // The bar lets a caller pick a cell again with section('|', n). A value that holds a bar
    // itself would shift the cells after it.
    rows << cells.join('|');
  }
  return rows;
}

// The columns that remain after leaveOut keep the catalogue's order. Whatever stands under the
// name, a view included, needs an id column, because the rows are sorted by it to make two dumps
// comparable.
QStringList dumpTable(const QString& table, const QStringList& leaveOut = {}) {
  QStringList columns;
  // Every column unless some are left out (the catalogue's look-up costs a server more than
  // the rows).
  if (!leaveOut.isEmpty())
    for (const QString& c : F_DataModule->ADOConn.columnNames(table))
      if (!leaveOut.contains(c)) columns << "[" + c + "]";
  const QString list = columns.isEmpty() ? QStringLiteral("*") : columns.join(',');
  return dumpRows(QStringLiteral("select %1 from [%2] order by id").arg(list, table));
}

// The program's tables, as the engine lists them.
QStringList tableNames() { return qdb::tableNames(F_DataModule->ADOConn).filter(QRegularExpression("^jxc")); }

// The indexes of every table of the program.
QStringList allIndexNames() {
  QStringList names;
  for (const QString& table : tableNames()) names << qdb::indexNames(F_DataModule->ADOConn, table);
  // The names were gathered table by table, so sorting makes the list independent of the order of
  // the tables.
  names.sort();
  return names;
}

// The content of every table of the schema; jxc_goods without the two columns that
// clearBusinessData sets.
QMap<QString, QStringList> dumpSchema() {
  // Keyed by table name, so two dumps can be compared whole or table by table. A case that cares
  // about g_kc or ghs_sn has to read jxc_goods itself, as a change in them does not show here.
  QMap<QString, QStringList> all;
  for (const TableDef* def : allTableDefs())
    all.insert(def->name, def->name == "jxc_goods" ? dumpTable(def->name, {"g_kc", "ghs_sn"}) : dumpTable(def->name));
  return all;
}

// One row more in every table, so a table that a driver recreates is told from one it keeps.
void addMarkerRowToEveryTable() {
  // jxc_lsfdxx declares fd_sn as not null, so its marker needs a value there; the other tables
  // take a row with nothing but an id. The id 900 lies far above those of the default rows, which
  // reach 57 at most, so it collides with none of them.
  for (const TableDef* def : allTableDefs()) {
    if (def->name == "jxc_lsfdxx")
      execSql("insert into jxc_lsfdxx (id, fd_sn) values (900, 'x')");
    else
      execSql(QStringLiteral("insert into [%1] (id) values (900)").arg(def->name));
  }
}

// Puts a view in the place of a table, so that the driver's create statement of that table fails.
void makeCreateOfTableFail(const QString& table) {
  // Tables and views share one set of names, so the table has to go first. The view gets an id
  // column because dumpTable sorts by it and dumps are taken while the view stands. The caller has
  // to drop the view before the schema can be created again.
  execSql(QStringLiteral("drop table [%1]").arg(table));
  execSql(QStringLiteral("create view [%1] as select 1 as id").arg(table));
}

// The 27 tables whose rows survive clearBusinessData. jxc_goods is among them although the driver
// resets two of its columns; the comparison holds because dumpSchema leaves those two out. A
// further table that the driver keeps belongs here, otherwise the case expects it to hold only its
// default rows.
const QStringList kKeptByClearBusinessData = {
    "jxc_skin", "jxc_goodsclass", "jxc_goods",   "jxc_color",   "jxc_dw",   "jxc_ggxh",   "jxc_ckxx",
    "jxc_kcsp", "jxc_ghsxx",      "jxc_import",  "jxc_ghstype", "jxc_zone", "jxc_khxx",   "jxc_khtype",
    "jxc_user", "jxc_admin",      "jxc_company", "jxc_hyfl",    "jxc_hyxx", "jxc_hyjbxx", "jxc_posprint",
    "jxc_gnb",  "jxc_posfont",    "jxc_backup",  "jxc_role",    "jxc_mryt", "jxc_xtcs"};

// These 20 tables are all in the list above too. The seven that are not repeated, jxc_kcsp,
// jxc_ghsxx, jxc_ghstype, jxc_zone, jxc_khxx, jxc_khtype and jxc_hyxx, survive clearBusinessData
// but go back to their default rows under clearAllData.
const QStringList kKeptByClearAllData = {"jxc_goods", "jxc_goodsclass", "jxc_dw",     "jxc_color",  "jxc_ggxh",
                                         "jxc_ckxx",  "jxc_user",       "jxc_admin",  "jxc_role",   "jxc_company",
                                         "jxc_skin",  "jxc_import",     "jxc_hyfl",   "jxc_hyjbxx", "jxc_posprint",
                                         "jxc_gnb",   "jxc_posfont",    "jxc_backup", "jxc_mryt",   "jxc_xtcs"};

// The tables that only code of later versions uses: master data and staging rows that the
// clearing drivers leave alone.
const QStringList kOutsideTheClearingDrivers = {"jxc_goodsdw", "jxc_goodstm", "jxc_tempspxf2"};

class SchemaTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The clock has to be fixed before the tables are made, because default rows store the day of
    // creation: the jxc_xjyh rows are expected with 2024-03-05. With the real date that
    // expectation would fail on any other day.
    qos::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    createAllTables();
  }
};

TEST_F(SchemaTest, CreatesEveryTableOfTheListAndNothingElse) {
  QStringList expected;
  for (const TableDef* def : allTableDefs()) expected << def->name;
  ASSERT_EQ(expected.size(), 157);
  // Only the expected names are sorted. tableNames() is compared as it comes, so the engine's list
  // has to be in name order as well.
  expected.sort();
  EXPECT_EQ(tableNames(), expected);
  for (const TableDef* def : allTableDefs()) {
    // A declaration does not list id; the create statement puts it in front of the declared
    // columns, so it is put in front here. The comparison below also fails when the same columns
    // stand in another order.
    QStringList columns = {"id"};
    for (const ColumnDef& c : def->columns) columns << c.name;
    EXPECT_EQ(dataModule().ADOConn.columnNames(def->name), columns) << def->name.toStdString();
  }
}

// A refused value names its table's subject where the form on screen does not show its
// field: every table of the schema has one.
TEST(TableSubjectsTest, EveryTableOfTheSchemaHasASubject) {
  for (const TableDef* def : allTableDefs()) EXPECT_NE(tableSubject(def->name), u"数据"_s) << def->name.toStdString();
  // The upper-case name finds the subject too, so the look-up does not depend on case. An unknown
  // name gets the general word 数据, which is why the loop above takes that word as the sign of a
  // table without a subject of its own.
  EXPECT_EQ(tableSubject(u"JXC_GOODS"_s), u"商品资料"_s);
  EXPECT_EQ(tableSubject(u"not_ours"_s), u"数据"_s);
}

TEST_F(SchemaTest, TablesHoldTheirColumnsInOrder) {
  // These lists are written out rather than taken from allTableDefs(). The case above compares the
  // database with the declarations and would pass if both changed together; a column renamed,
  // moved or dropped in a declaration is noticed only against a fixed list like this.
  const QMap<QString, QStringList> cases = {
      {"jxc_goods",
       {"id",      "g_sn",       "g_name", "g_jm",        "g_jj",   "g_sj",   "g_sj1",  "g_sj2",  "g_sj3",  "g_sj4",
        "g_sj5",   "g_lsj",      "g_zdkc", "g_tjsp",      "g_sccs", "g_bz",   "g_kc",   "g_scjj", "g_cbj",  "g_cgpl",
        "g_xspl",  "g_jy",       "bl",     "g_sptm",      "g_pjjj", "g_zbq",  "g_dzll", "g_hyj",  "g_tj",   "g_tjqx",
        "g_ks",    "g_js",       "g_dxdz", "g_updatepos", "g_iszp", "g_zpjf", "g_zpck", "g_clxs", "g_yjlx", "g_tym",
        "g_sy",    "g_tcje",     "g_bzq",  "g_tclb",      "g_tc",   "g_tssp", "g_tsjf", "gc_cid", "gc_sn",  "dw_name",
        "gg_name", "color_name", "gg_jm",  "color_jm",    "ghs_sn"}},
      {"jxc_admin", {"id", "a_sn", "a_name", "r_sn", "a_zreoje", "a_pwd", "a_fdmc"}},
      {"jxc_xtcs", {"id",         "cs_cgdj",      "cs_xsdj",       "cs_xgdj",     "cs_kc",      "cs_ysdh",
                    "cs_spbh",    "cs_ct",        "cs_xt",         "cs_cgyh",     "cs_xsyh",    "cs_shdj",
                    "cs_shtc",    "cs_xjyh",      "cs_cbjs",       "cs_xsws",     "cs_zjews",   "cs_jews",
                    "cs_ts",      "cs_posdj",     "cs_tjcyjf",     "cs_posfkws",  "cs_posblur", "cs_poshooktoday",
                    "cs_barcode", "cs_barunique", "cs_zerocost",   "cs_possk",    "cs_xsjgts",  "cs_djsh",
                    "cs_employ",  "cs_employts",  "cs_employdate", "cs_wxzf",     "cs_mchid",   "cs_key",
                    "cs_kp",      "cs_hs",        "cs_tax",        "cs_sms",      "cs_hcj",     "cs_sprk",
                    "cs_spck",    "cs_lsj",       "cs_scjh",       "cs_scrk",     "cs_spcz",    "cs_dbdj",
                    "cs_jhzk",    "cs_zdzk",      "cs_ht",         "cs_kddy",     "cs_fzdw",    "cs_cgje",
                    "cs_xsje",    "cs_activate",  "cs_activatets", "cs_djrq",     "cs_dysx",    "cs_cs001",
                    "cs_cs002",   "cs_cs003",     "cs_cs004",      "cs_cs005",    "cs_cs006",   "cs_cs007",
                    "cs_cs008",   "cs_cs009",     "cs_cs010",      "cs_cs011",    "cs_cs012",   "cs_cs013",
                    "cs_cs014",   "cs_cs015",     "cs_cs016",      "cs_cs017",    "cs_cs018",   "cs_cs019",
                    "cs_cs020",   "cs_bcqdy",     "cs_djzddy",     "cs_djzddysl", "cs_tmzdsc",  "cs_tmscff",
                    "cs_posrq",   "cs_adminsn",   "cs_usersn"}},
      {"jxc_goodslist", {"id",       "gl_flag",  "gl_djh",  "gl_kdrq",  "g_sn",    "g_name",     "g_jm",     "dw_name",
                         "gl_dj",    "gl_cbj",   "gl_zcb",  "gl_sl",    "gl_dzl",  "gl_zje",     "gl_je",    "gl_tax",
                         "gl_taxdj", "gl_taxje", "gl_lsj",  "gl_lr",    "gl_qxsl", "gl_checker", "gl_chkrq", "gl_sqsl",
                         "gl_sqje",  "gl_pjjj",  "gl_kc",   "gl_kczje", "gl_note", "gl_bz",      "u_name",   "a_name",
                         "ck_sn",    "ck_name",  "ghs_sn",  "ghs_name", "gg_name", "color_name", "gl_sysl",  "id2",
                         "gl_djh2",  "gl_fdmc",  "gl_dqkc", "t_ph",     "t_scrq",  "g_xlh"}},
      {"jxc_kcsp", {"id", "kc_sl", "kc_cbj", "kc_zsl", "kc_xssl", "g_sn", "ck_sn"}},
      {"jxc_posxssp",
       {"id", "gl_djh", "g_sn", "pos_dj", "pos_sl", "pos_zje", "t_zp", "a_name", "pos_dzl", "pos_cbj", "pos_zcb",
        "pos_lsj", "g_xlh", "pos_zhje"}},
      {"jxc_hyfl", {"id", "hl_sn", "hl_name", "hl_zk", "hl_jfxx", "hl_jfsx"}},
  };
  for (auto it = cases.constBegin(); it != cases.constEnd(); ++it)
    EXPECT_EQ(dataModule().ADOConn.columnNames(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(SchemaTest, ColumnTypesFollowTheirDeclaration) {
  QUARROW_FILE_ONLY("the file's declared column types (the server's: ServerSchemaTest)");
  // Declared type and not-null flag of some columns, as the catalogue holds them.
  struct Case {
    const char* table;
    const char* column;
    const char* type;
    int notNull;
  };
  // The id column comes in two forms: jxc_goods.id is an integer without the not-null flag, while
  // jxc_wxd.id carries it. Types are compared as text, so varchar(32) with another length or
  // spacing counts as a difference.
  const Case cases[] = {
      {"jxc_goods", "id", "integer", 0},
      {"jxc_goods", "g_sn", "varchar(32)", 0},
      {"jxc_goods", "g_name", "nvarchar(64)", 0},
      {"jxc_goods", "g_kc", "real", 0},
      {"jxc_goods", "g_jy", "bit", 0},
      {"jxc_goods", "g_zdkc", "integer", 0},
      {"jxc_goodslist", "g_xlh", "text", 0},
      {"jxc_hyxsd", "hy_xsrq", "datetime", 0},
      {"jxc_lsfdxx", "fd_sn", "varchar(8)", 1},
      {"jxc_wxd", "id", "integer", 1},
  };
  for (const Case& c : cases) {
    // pragma table_info: cid | name | type | notnull | default | pk
    QString found;
    // For g_sn the row begins 1|g_sn|varchar(32)|0: section 1 is the name, and sections 2 to 3
    // give "varchar(32)|0", the form of the expected text. A column that does not exist leaves
    // found empty, so the comparison fails.
    for (const QString& row : dumpRows(QStringLiteral("pragma table_info([%1])").arg(c.table)))
      if (row.section('|', 1, 1) == c.column) found = row.section('|', 2, 3);
    EXPECT_EQ(found, QStringLiteral("%1|%2").arg(c.type).arg(c.notNull)) << c.table << "." << c.column;
  }
}

// The document forms and the un-audits put every kind's declared tables and columns into their
// statements, and the un-audit of a number is found by its prefix.
TEST_F(SchemaTest, EveryDocumentKindNamesItsOwnTablesAndColumns) {
  QSet<QString> prefixes;
  for (const KindFacts& k : everyKindFacts()) {
    const std::string kind = k.prefix.toStdString();
    // A prefix must be neither empty nor shared by two kinds, because a document's number is
    // matched to its kind by the prefix alone. The set holds the prefixes of the kinds already
    // visited, so the second user of a prefix is the one reported.
    EXPECT_TRUE(!k.prefix.isEmpty() && !prefixes.contains(k.prefix)) << kind;
    prefixes << k.prefix;
    const QStringList header = dataModule().ADOConn.columnNames(k.header);
    for (const QString& column : {k.number, k.date, k.status, k.checker, k.checkDate, k.note})
      EXPECT_TRUE(header.contains(column)) << kind << ": " << k.header.toStdString() << "." << column.toStdString();
    // One field, k.number, names the number column of both tables, so the lines table has to call
    // it exactly as the header does.
    EXPECT_TRUE(dataModule().ADOConn.columnNames(k.lines).contains(k.number))
        << kind << ": " << k.lines.toStdString() << "." << k.number.toStdString();
  }
}

TEST(ServerSchemaTest, ColumnsTakeTheServersTypesOfTheirDeclaration) {
  // No database is needed, as createStatement only builds text. Column a has a space before its
  // length and must still give the check on 16 characters; b alone sets the not-null flag, and the
  // others are expected as null. The lengths turn into checks because citext itself takes none.
  const TableDef def{"jxc_t",
                     {{"a", "varchar (16)"},
                      {"b", "nvarchar(64)", true},
                      {"c", "numeric(28,6)"},
                      {"d", "int"},
                      {"e", "integer"},
                      {"f", "bit"},
                      {"g", "text"},
                      {"h", "datetime"}}};
  EXPECT_EQ(
      createStatement(def, qdb::Engine::Postgres),
      "create table \"jxc_t\" (\"id\" bigint generated by default as identity primary key, "
      "\"a\" citext check (char_length(\"a\") <= 16) null, \"b\" citext check (char_length(\"b\") <= 64) not null, "
      "\"c\" double precision null, \"d\" integer null, \"e\" integer null, \"f\" integer null, "
      "\"g\" citext null, \"h\" text null)");
}

TEST_F(SchemaTest, TextComparesWithoutCaseAndAmountsDivideAsDecimals) {
  insertRow("jxc_goods", {{"g_sn", "abc1"}, {"g_name", "Tea cup"}, {"g_kc", 5}, {"g_cgpl", 5}});
  EXPECT_EQ(queryValue("select count(*) from jxc_goods where g_sn=:sn", {{"sn", "ABC1"}}), "1");
  EXPECT_EQ(queryValue("select count(*) from jxc_goods where g_name=:n", {{"n", "TEA CUP"}}), "1");
  // g_kc is declared real, so 5/2 keeps its fraction.
  EXPECT_EQ(queryValue("select g_kc/2 from jxc_goods where g_sn='abc1'"), "2.5");
  // g_cgpl divides as an integer: the same 5/2 gives 2 here, so a statement that needs the
  // fraction of such a column has to convert it first.
  EXPECT_EQ(queryValue("select g_cgpl/2 from jxc_goods where g_sn='abc1'"), "2");
  // The repair tables number their rows like every other.
  insertRow("jxc_wxd", {{"gl_djh", "WX24030500001"}});
  EXPECT_EQ(queryValue("select id from jxc_wxd"), "1");
}

TEST_F(SchemaTest, NewDatabaseHoldsExactlyTheDefaultRows) {
  // A table that is not named here is expected to be empty, since the look-up below falls back to
  // 0. A default row added to or taken from the program therefore needs its count changed here.
  const QMap<QString, int> counts = {
      {"jxc_goodsclass", 2}, {"jxc_goods", 1},   {"jxc_dw", 2},       {"jxc_color", 2},   {"jxc_ggxh", 2},
      {"jxc_tmdy", 1},       {"jxc_ckxx", 2},    {"jxc_ghsxx", 1},    {"jxc_ghstype", 3}, {"jxc_zone", 3},
      {"jxc_khxx", 1},       {"jxc_khtype", 6},  {"jxc_user", 1},     {"jxc_dept", 1},    {"jxc_admin", 1},
      {"jxc_role", 1},       {"jxc_company", 1}, {"jxc_skin", 1},     {"jxc_mryt", 16},   {"jxc_txdisp", 1},
      {"jxc_fd", 1},         {"jxc_fkfs", 2},    {"jxc_xtcs", 1},     {"jxc_kdgs", 23},   {"jxc_xjyh", 3},
      {"jxc_yhzh", 3},       {"jxc_fylx", 4},    {"jxc_hyfl", 2},     {"jxc_hyxx", 1},    {"jxc_hyyh", 1},
      {"jxc_jfsz", 1},       {"jxc_poscs", 1},   {"jxc_posprint", 1}, {"jxc_gnb", 12},    {"jxc_posfont", 1},
      {"jxc_import", 57},
  };
  for (const TableDef* def : allTableDefs()) {
    const QString n = queryValue(QStringLiteral("select count(*) from [%1]").arg(def->name));
    EXPECT_EQ(n.toInt(), counts.value(def->name, 0)) << def->name.toStdString();
    // Together with the count this shows that the ids run from 1 without a gap: three rows give
    // "1-3". An empty table has neither minimum nor maximum, and the two ifnull defaults make it
    // "1-0", which matches a count of 0.
    EXPECT_EQ(queryValue(QStringLiteral("select ifnull(min(id),1)||'-'||ifnull(max(id),0) from [%1]").arg(def->name)),
              QStringLiteral("1-%1").arg(counts.value(def->name, 0)))
        << def->name.toStdString();
  }
}

TEST_F(SchemaTest, DefaultRowsCarryTheBuiltInRecords) {
  // A new file's version is none (its first login runs every version step); a server's
  // database starts at the current one.
  const QString version = testsOnServer() ? currentSchemaVersion : QString();
  // Each key is a statement, each value its rows as dumpRows writes them. For the role, the seven
  // permission texts together are 420 characters long and nothing is left once each '1' is
  // removed, so every flag is set. The space before the bar in "工行合计 |" belongs to the stored
  // value. In the jxc_xtcs row the version is the cell of cs_employdate, the tenth one.
  const QMap<QString, QStringList> cases = {
      {"select a_sn, a_name, r_sn, a_pwd from jxc_admin", {"100001|admin|100001|"}},
      {"select r_sn, r_name, length(cggl||xsgl||kcgl||wlzk||tjgl||rcgl||qtcz), "
       "replace(cggl||xsgl||kcgl||wlzk||tjgl||rcgl||qtcz, '1', '') from jxc_role",
       {"100001|系统管理员|420|"}},
      {"select ck_sn, ck_name, ck_aname, ck_asn, ck_default from jxc_ckxx order by id",
       {"100001|主仓库|admin,|100001,|1", "100002|配件仓库|admin,|100001,|1"}},
      {"select ghs_sn, ghs_name, ghs_default, ck_sn, ck_name from jxc_ghsxx", {"100001|普通供货商|1|-1|所有仓库"}},
      {"select kh_sn, kh_name, kt_sn, kt_name, kh_uname, kh_usn from jxc_khxx",
       {"100001|普通客户|1000|零售客户|默认员工,|100001,"}},
      {"select u_sn, u_name, u_cg, u_xs, u_kc, u_tctxt from jxc_user", {"100001|默认员工|1|1|1|按销售额提成"}},
      {"select g_sn, g_name, g_jy, ghs_sn, gc_cid, g_dzll, g_kc, g_sptm from jxc_goods",
       {"00000000|优惠商品|1|100001|2|1|0|"}},
      {"select gc_name, gc_pid, gc_cid, gc_sn from jxc_goodsclass order by id", {"所有类别|0|1|", "默认类别|1|2|1000"}},
      {"select hy_sn, hy_bh, hy_name, hl_sn, hh_sn from jxc_hyxx", {"100001|0000|无卡客户|100001|100001"}},
      {"select yh_sn, yh_type, yh_name from jxc_yhzh order by id",
       {"100001|现金 |现金", "100002|工行合计 |工行帐号", "100003|建行合计 |建行帐号"}},
      {"select xj_rq, xj_dlx, xj_kmmc, xj_note, a_name, xj_je, xj_chk from jxc_xjyh order by id",
       {"2024-03-05|期初金额|现金|现金期初数|admin|0|1", "2024-03-05|期初金额|工行帐号|工行期初数|admin|0|1",
        "2024-03-05|期初金额|建行帐号|建行期初数|admin|0|1"}},
      {"select cs_kc, cs_spbh, cs_ct, cs_xt, cs_cbjs, cs_xsws, cs_cs013, cs_xsjgts, cs_activatets, cs_employdate, "
       "cs_shdj, cs_posfkws from jxc_xtcs",
       {"1|1|1|1|2|2|1|1|1|" + version + "|0|2"}},
      {"select font_size from jxc_posfont", {"14"}},
      {"select gn_name, gn_jz from jxc_gnb where id in (1, 12) order by id", {"付款结账|187", "设为赠品|123"}},
      {"select count(*) from jxc_mryt where mr_ts like '%\"进销存统计\"%'", {"1"}},
      {"select mr_ts from jxc_mryt where id=11", {"系统对商品成本价，采用加权平均算法! "}},
      {"select i_fieldid, i_fieldname, i_tablename from jxc_import where id in (1, 57) order by id",
       {"g_sn|商品编号|jxc_goods", "db_sl|数量|jxc_dbsp"}},
  };
  for (auto it = cases.constBegin(); it != cases.constEnd(); ++it)
    EXPECT_EQ(dumpRows(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(SchemaTest, DefaultRowsTakeTheProductConstantsAtCreation) {
  // The four constants are global and can be written to, so their values are kept here for the end
  // of the case.
  const QString company = makerCompany, brand = brandName, phone = makerPhone, shortBrand = brandShort;
  makerCompany = "某某软件公司";
  brandName = "某某进销存";
  makerPhone = "010-12345678";
  brandShort = "某某";
  // The fixture has already filled the tables with the usual constants. Only a second creation
  // writes default rows with the new ones; changing a constant does not touch rows that exist.
  createAllTables();
  EXPECT_EQ(dumpRows("select c_sn, c_name, c_jc, c_tele from jxc_company"),
            QStringList{"100001|某某软件公司|某某进销存|010-12345678"});
  EXPECT_EQ(dumpRows("select fd_sn, fd_name from jxc_fd"), QStringList{"100001|某某旗舰店"});
  EXPECT_EQ(dumpRows("select tm_title, tm_foot from jxc_tmdy"), QStringList{"某某软件标题|某某软件脚注"});
  EXPECT_EQ(dumpRows("select pp_bt1, pp_jz1, pp_jz2 from jxc_posprint"),
            QStringList{"某某旗舰店|欢迎使用某某进销存|管理软件 某某是专家"});
  // The globals outlive this case, and later cases in the same process would create their rows
  // with the test names. A failed EXPECT does not leave the function, so a mismatch above still
  // reaches these lines.
  makerCompany = company;
  brandName = brand;
  makerPhone = phone;
  brandShort = shortBrand;
}

TEST_F(SchemaTest, CreatingTwiceGivesTheSameContentWithIdsFromOne) {
  const QMap<QString, QStringList> first = dumpSchema();
  // Without the markers a driver that left an existing table alone would pass too, because its
  // content would equal the first dump anyway.
  addMarkerRowToEveryTable();
  createAllTables();
  EXPECT_EQ(dumpSchema(), first);
  insertRow("jxc_dw", {{"dw_sn", "100003"}, {"dw_name", "瓶"}});
  // jxc_dw has two default rows, so the next id is 3. Had the numbering survived the recreation,
  // the marker with id 900 would have pushed it to 901.
  EXPECT_EQ(queryValue("select id from jxc_dw where dw_sn='100003'"), "3");
}

TEST_F(SchemaTest, SingleCreationRoutineRecreatesOneTableWithItsIndexes) {
  addMarkerRowToEveryTable();
  // The two routines meet different states: jxc_poskx is gone when its routine runs, while
  // jxc_posfont still stands with its marker. Both must end with a fresh table, the first empty
  // and the second with its default row 1 alone.
  dropTable("jxc_poskx");
  createPoskxTable();
  createPosfontTable();
  EXPECT_EQ(queryValue("select count(*) from jxc_poskx"), "0");
  EXPECT_EQ(dumpRows("select id, font_size from jxc_posfont"), QStringList{"1|14"});
  createGoodsTable();
  // The whole list is compared, so recreating the table must bring back both indexes and add no
  // third.
  EXPECT_EQ(qdb::indexNames(dataModule().ADOConn, "jxc_goods"), (QStringList{"jxc_goods_g_sn", "jxc_goods_g_sptm"}));
}

TEST_F(SchemaTest, ClearBusinessDataKeepsMasterDataAndEmptiesTheRest) {
  // The stock of 12 and the supplier 100002 differ from what the driver sets, 0 and 100001, so the
  // reset can be seen. The two stock rows below add up to the same 12, 7 in one warehouse and 5 in
  // the other.
  insertRow("jxc_goods", {{"g_sn", "10000001"},
                          {"g_name", "茶杯"},
                          {"g_jj", 3.5},
                          {"g_sj", 6},
                          {"g_sj1", 5.5},
                          {"g_kc", 12},
                          {"ghs_sn", "100002"},
                          {"gc_sn", "1000"}});
  insertRow("jxc_kcsp", {{"g_sn", "10000001"}, {"ck_sn", "100001"}, {"kc_sl", 7}, {"kc_cbj", 3.5}});
  insertRow("jxc_kcsp", {{"g_sn", "10000001"}, {"ck_sn", "100002"}, {"kc_sl", 5}, {"kc_cbj", 3.5}});
  // Two dumps serve as expectations. This one, taken before the markers, is what an emptied table
  // must return to, default rows included; the later one, with the markers, is what a kept table
  // must still hold.
  const QMap<QString, QStringList> fresh = dumpSchema();
  addMarkerRowToEveryTable();
  const QMap<QString, QStringList> before = dumpSchema();

  clearBusinessData();

  EXPECT_EQ(dumpRows("select g_sn, g_name, g_jj, g_sj, g_sj1, g_kc, ghs_sn from jxc_goods where g_sn='10000001'"),
            QStringList{"10000001|茶杯|3.5|6|5.5|0|100001"});
  // The reset covers every goods row, not only the one inserted above.
  EXPECT_EQ(queryValue("select count(*) from jxc_goods where g_kc<>0 or ghs_sn<>'100001'"), "0");
  // The rows per warehouse keep their quantities although the total in jxc_goods has been set to
  // 0.
  EXPECT_EQ(dumpRows("select ck_sn, kc_sl from jxc_kcsp where g_sn='10000001' order by id"),
            (QStringList{"100001|7", "100002|5"}));
  const QMap<QString, QStringList> after = dumpSchema();
  for (const TableDef* def : allTableDefs()) {
    const bool kept = kKeptByClearBusinessData.contains(def->name) || kOutsideTheClearingDrivers.contains(def->name);
    EXPECT_EQ(after[def->name], kept ? before[def->name] : fresh[def->name]) << def->name.toStdString();
  }
  // The schema has 157 tables and three lie outside the clearing drivers, which leaves 154: 27
  // kept and 127 in businessDataTables(). A table that is in neither list, or in both, upsets this
  // sum.
  EXPECT_EQ(kKeptByClearBusinessData.size() + businessDataTables().size(), 154);
}

TEST_F(SchemaTest, ClearAllDataKeepsExactlyGoodsOperatorsAndSettings) {
  const QMap<QString, QStringList> fresh = dumpSchema();
  addMarkerRowToEveryTable();
  const QMap<QString, QStringList> before = dumpSchema();

  clearAllData();

  const QMap<QString, QStringList> after = dumpSchema();
  for (const TableDef* def : allTableDefs()) {
    const bool keeps = kKeptByClearAllData.contains(def->name) || kOutsideTheClearingDrivers.contains(def->name);
    // A table that is not kept must equal its state before the markers, so it has its default rows
    // again: jxc_khtype, for example, holds six rows and no id 900.
    EXPECT_EQ(after[def->name], keeps ? before[def->name] : fresh[def->name]) << def->name.toStdString();
  }
  EXPECT_EQ(kKeptByClearAllData.size(), 20);
}

TEST_F(SchemaTest, DriverThatFailsHalfwayLeavesEveryTableAsItWas) {
  struct Case {
    const char* driver;
    std::function<void()> run;
    const char* failingTable;
  };
  // Each failing table is one that its driver recreates. jxc_khtype is kept by clearBusinessData
  // and reset only by clearAllData, so the work of the inner driver is already done when the
  // failure comes and has to be undone with the rest.
  const Case cases[] = {
      {"createAllTables", [] { createAllTables(); }, "jxc_posprint"},
      {"clearBusinessData", [] { clearBusinessData(); }, "jxc_cgd"},
      {"clearAllData", [] { clearAllData(); }, "jxc_khtype"},  // fails after the whole of clearBusinessData
  };
  for (const Case& c : cases) {
    // Each round needs a full schema of its own, as the round before has replaced one table by a
    // view and dropped that view at its end.
    createAllTables();
    addMarkerRowToEveryTable();
    // These values are unlike those the clearing drivers set. Since dumpSchema leaves both columns
    // out, jxc_goods is also dumped in full below; otherwise a reset that was not rolled back
    // would go unnoticed.
    execSql("update jxc_goods set g_kc=4, ghs_sn='100002'");
    makeCreateOfTableFail(c.failingTable);
    const QMap<QString, QStringList> before = dumpSchema();
    const QStringList goodsBefore = dumpTable("jxc_goods");

    EXPECT_THROW(c.run(), qdb::DbError) << c.driver;

    // The first dump was taken with the view already in place, so the view too must still be there
    // with its single row.
    EXPECT_EQ(dumpSchema(), before) << c.driver;
    EXPECT_EQ(dumpTable("jxc_goods"), goodsBefore) << c.driver;
    // A depth other than 0 would mean that the driver let the exception out with its transaction
    // still open, and later statements would run inside it.
    EXPECT_EQ(dataModule().ADOConn.transactionDepth(), 0) << c.driver;
    execSql(QStringLiteral("drop view [%1]").arg(c.failingTable));
  }
}

TEST_F(SchemaTest, IndexesServeTheKeysAndTheLedgerWalk) {
  const QStringList indexes = allIndexNames();
  // An index is named after its table and then its columns in their order:
  // jxc_jhsp_j_sn_id_jh_sl_jh_zje stands for j_sn, id, jh_sl and jh_zje. The loop further down
  // therefore accepts gl_djh alone or as the first of several columns.
  for (const char* name : {"jxc_goods_g_sn", "jxc_goods_g_sptm", "jxc_khxx_kh_sn", "jxc_ghsxx_ghs_sn", "jxc_user_u_sn",
                           "jxc_ckxx_ck_sn", "jxc_admin_a_sn", "jxc_admin_a_name", "jxc_hyxx_hy_bh", "jxc_jhd_j_sn",
                           "jxc_jhsp_j_sn_id_jh_sl_jh_zje", "jxc_xsd_gl_djh", "jxc_xssp_gl_djh", "jxc_goodslist_gl_djh",
                           "jxc_goodslist_g_sn_ck_sn_gl_kdrq_id", "jxc_kcsp_g_sn_ck_sn"})
    EXPECT_TRUE(indexes.contains(name)) << name;
  // Every table that holds a document number can find a document by it.
  for (const TableDef* def : allTableDefs())
    if (dataModule().ADOConn.columnNames(def->name).contains("gl_djh"))
      EXPECT_TRUE(indexes.contains(def->name + "_gl_djh") || !indexes.filter(def->name + "_gl_djh_").isEmpty())
          << def->name.toStdString();
}

// The walks of the stock ledger and of a partner's account, and the ledgers' sums of a
// partner's period, read through one index each in their order, sorting nothing.
TEST_F(SchemaTest, TheWalksReadThroughTheirIndexInTheirOrder) {
  QUARROW_FILE_ONLY("the file engine's plan of the statement");
  // With g_sn and ck_sn fixed, the first index already holds its rows by gl_kdrq and id. The third
  // statement asks for the descending order, which the same index gives when read backwards. The
  // sums must be answered by a covering index, that is without touching the table, which is why
  // k_yfje, k_sfje and u_sn are part of it.
  const struct {
    const char* sql;
    const char* index;
  } cases[] = {
      {"select * from jxc_goodslist where g_sn='1' and ck_sn='2' order by gl_kdrq, id",
       "jxc_goodslist_g_sn_ck_sn_gl_kdrq_id"},
      {"select id, k_ljje from jxc_ysyfk where k_ghskh='1' and k_type='kh' and k_rq>='2024-01-01' order by k_rq, id",
       "jxc_ysyfk_k_ghskh_k_type_k_rq_id_k_yfje_k_sfje_u_sn"},
      {"select id, k_ljje from jxc_ysyfk where k_ghskh='1' and k_type='kh' and k_rq<'2024-01-01' "
       "order by k_rq desc, id desc limit 1",
       "jxc_ysyfk_k_ghskh_k_type_k_rq_id_k_yfje_k_sfje_u_sn"},
      {"select sum(k_yfje), sum(k_sfje) from jxc_ysyfk where k_ghskh='1' and k_type='kh' and k_rq>='2024-01-01' "
       "and k_rq<='2024-01-31' and u_sn='100001'",
       "COVERING INDEX jxc_ysyfk_k_ghskh_k_type_k_rq_id_k_yfje_k_sfje_u_sn"},
  };
  for (const auto& c : cases) {
    const QString plan = dumpRows(QString("explain query plan ") + c.sql).join('\n');
    EXPECT_TRUE(plan.contains(c.index)) << c.sql << "\n" << plan.toStdString();
    // SQLite reports a temporary B-tree in the plan when it has to sort rows itself, so its
    // absence shows that the index alone gives the order.
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << c.sql << "\n" << plan.toStdString();
  }
}

using FirstStartTest = ProgramFolderTest;

void removeDatabaseFile(TF_DataModule& dm, const QString& fileName) {
  // The connection is closed first so that nothing holds the files. SQLite keeps its write-ahead
  // log and shared memory beside the database in -wal and -shm files; a log left behind would not
  // belong to the next file of that name. A file that does not exist is passed over, as the result
  // of remove is not looked at.
  dm.ADOConn.close();
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(dataFilePath(fileName) + suffix);
}

// On the server the case's database is as empty as a new one: filled the same way.
TEST_F(FirstStartTest, MissingDatabaseIsCreatedAndFilledOnConnect) {
  if (!testsOnServer()) removeDatabaseFile(dataModule(), "jxc.mdb");
  dataModule().DataModuleCreate();
  if (!testsOnServer()) EXPECT_TRUE(QFile::exists(dataFilePath("jxc.mdb")));
  EXPECT_EQ(tableNames().size(), 157);
  EXPECT_EQ(queryValue("select a_name from jxc_admin"), "admin");

  // The next start finds the file and keeps what it holds.
  execSql("insert into jxc_dw (dw_sn, dw_name) values ('100003', '瓶')");
  dataModule().DataModuleCreate();
  // Two default rows and the one just added; a start that filled the tables again would give 2.
  EXPECT_EQ(queryValue("select count(*) from jxc_dw"), "3");
}

TEST_F(FirstStartTest, FileThatIsNotOursRaisesTheFileError) {
  QUARROW_FILE_ONLY("a file that is not ours");
  removeDatabaseFile(dataModule(), "jxc.mdb");
  QFile file(dataFilePath("jxc.mdb"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A SQLite database begins with a fixed header, which a block of x does not have, so the file
  // exists and can be read but is no database.
  file.write(QByteArray(4096, 'x'));
  file.close();
  // The exception is caught by hand because its kind and message are checked as well. The message
  // has to name the file, so that the user can tell which one is meant.
  try {
    dataModule().DataModuleCreate();
    FAIL() << "a foreign file was opened";
  } catch (const qdb::DbError& e) {
    EXPECT_TRUE(e.isFileError());
    EXPECT_TRUE(e.message().contains("jxc.mdb")) << e.message().toStdString();
  }
}

TEST_F(FirstStartTest, AccountSetListIsMadeWithTheBuiltInSetOnly) {
  connectCodeInfo();
  EXPECT_EQ(queryValueZt("select count(*) from jxc_xtzt"), "1");
  qdb::Query q(&dataModule().ADOConnZT);
  // The account sets live behind a connection of their own, ADOConnZT, not the one the dump
  // helpers read. A null password is read as empty text here, so the case accepts either form.
  q.setSql("select zt_sn, zt_default, zt_forbid, zt_dbname, ifnull(zt_dbpwd, '') as pwd from jxc_xtzt");
  q.open();
  EXPECT_EQ(q.field("zt_sn").asText(), "100001");
  EXPECT_TRUE(q.field("zt_default").asBool());
  EXPECT_FALSE(q.field("zt_forbid").asBool());
  EXPECT_EQ(q.field("zt_dbname").asText(), "jxc.mdb");
  EXPECT_EQ(q.field("pwd").asText(), "");
  q.close();

  // The added set tells a list that was kept from one made anew: after closing and connecting
  // again there must be 2 rows, while a rebuilt list would hold only the built-in one.
  dataModule().ADOConnZT.exec("insert into jxc_xtzt (zt_sn, zt_dbname) values ('100002', 'jxc_100002.mdb')");
  closeCodeInfo();
  connectCodeInfo();
  EXPECT_EQ(queryValueZt("select count(*) from jxc_xtzt"), "2");
  closeCodeInfo();
}

}  // namespace
