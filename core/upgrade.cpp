/*
 * Brings a database file of any earlier version to the current layout. The file's version is a
 * date stored in jxc_xtcs, and updateDatabase runs the steps with later dates in order, each in
 * its own transaction together with the new date. A step usually probes for a column or table of
 * its own, then creates tables, adds columns and fills them for the existing rows through the
 * small helpers at the top. After the steps come the columns, widths, indexes and text rules that
 * belong to no step. The steps work through the connection of F_DataModule, which must be open
 * before.
 */
#include "core/upgrade.h"

#include <QRegularExpression>
#include <QSet>
#include <utility>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/pinyin.h"
#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/schema/textrules.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

namespace {

using CreateRoutine = void (*)();

// "Cash", the settlement account that existing documents, expenses and plan lines are given when
// their account column is added.
const QString kCash = QStringLiteral("现金");
// "All warehouses", the name stored beside the warehouse number -1 for suppliers, customers and
// users that existed before they had a warehouse column.
const QString kAllWarehouses = QStringLiteral("所有仓库");

// Returns a reference to the one shared hook, so setUpgradeStepHook can assign to it and
// updateDatabase can test and call it. Being a local static, it is built at first use and does not
// depend on the order in which globals are initialised.
std::function<void(const QString&)>& stepHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

// Looks the connection up at each call instead of keeping it, so F_DataModule must exist whenever
// a helper here runs.
qdb::Database& conn() { return F_DataModule->ADOConn; }

bool hasTable(const QString& table) { return conn().tableExists(table); }

// Compares without regard to case because SQL column names ignore it. A plain comparison could
// miss a column spelled differently in the file, and adding it again would fail as a duplicate.
bool hasColumn(const QString& table, const QString& column) {
  for (const QString& name : conn().columnNames(table))
    if (name.compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A step names its column types briefly: int, decimal, bit, text(n) for varchar and
// ntext(n) for nvarchar. They are only used when the table's definition lacks the column.
QString declaredType(const QString& stepType) {
  // The first group catches the optional n and the second the width: text(32) becomes varchar (32)
  // and ntext(200) becomes nvarchar (200).
  static const QRegularExpression sized(QStringLiteral("^(n?)text\\((\\d+)\\)$"));
  if (auto m = sized.match(stepType); m.hasMatch())
    return QStringLiteral("%1varchar (%2)").arg(m.captured(1), m.captured(2));
  if (stepType == QLatin1String("decimal")) return QStringLiteral("numeric(28,6)");
  // int and bit come through unchanged, as does a type already written in full.
  return stepType;
}

// The column as the table's creation routine declares it, so an upgraded table matches a
// new one.
ColumnDef columnOf(const QString& table, const QString& column, const QString& stepType) {
  // The schema's definition wins over the type named in the step. A step may therefore say
  // text(32) while the file gets a wider column, if the definition has been widened since.
  if (const TableDef* def = findTableDef(table))
    for (const ColumnDef& c : def->columns)
      if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c;
  return ColumnDef{column, declaredType(stepType)};
}

// Does not check whether the column is there, and the engine refuses a duplicate, so callers look
// first.
void alterAddColumn(const QString& table, const ColumnDef& column) {
  execSql(QStringLiteral("alter table [%1] add column %2").arg(table, columnDefinition(column, conn().engine())));
}

// Adds the column to a table that lacks it. A table that doesn't exist yet is left alone:
// the step that creates it gives it every current column.
void addColumn(const QString& table, const QString& column, const QString& type) {
  // Both tests make a repeated call harmless. No value is written here: existing rows hold
  // whatever the column's declaration gives them.
  if (!hasTable(table) || hasColumn(table, column)) return;
  alterAddColumn(table, columnOf(table, column, type));
}

// Adds the column when missing and gives every row the value of the SQL expression, which
// may use the row's columns and the bound parameters.
void addColumnSet(const QString& table, const QString& column, const QString& type, const QString& expression,
                  const QVariantMap& params = {}) {
  // Without this return the update below would fail on a missing table, since addColumn passes
  // over such a table silently.
  if (!hasTable(table)) return;
  addColumn(table, column, type);
  // The update has no where clause and also runs when the column was already there, so it
  // overwrites every row. Steps therefore probe for one of their columns first; without the probe
  // a repeated step would reset values entered since.
  execSql(QStringLiteral("update [%1] set [%2]=%3").arg(table, column, expression), params);
}

// Binds the value as a parameter, so texts need no quoting. Use addColumnSet when the value comes
// from other columns of the row.
void addColumnValue(const QString& table, const QString& column, const QString& type, const QVariant& value) {
  addColumnSet(table, column, type, QStringLiteral(":v"), {{"v", value}});
}

void addColumns(const QString& table, const QStringList& columns, const QString& type) {
  for (const QString& c : columns) addColumn(table, c, type);
}

// Gives all the columns the same type and the same starting value, with one update of the whole
// table for each column.
void addColumnsValue(const QString& table, const QStringList& columns, const QString& type, const QVariant& value) {
  for (const QString& c : columns) addColumnValue(table, c, type, value);
}

// Runs a statement on a table that may not exist yet in a very old file.
void execOn(const QString& table, const QString& sql, const QVariantMap& params = {}) {
  // Only this one table is checked. Other tables that the statement reads must exist, or it fails
  // and takes the step with it.
  if (hasTable(table)) execSql(sql, params);
}

// The program-supplied lists and work tables: a step that creates them empties them and
// writes their default rows again. Every other table that exists keeps its rows.
bool isProgramSupplied(const QString& table) {
  static const QSet<QString> tables = {"jxc_kdgs", "jxc_import", "jxc_tempspxf", "jxc_khjhsptmp", "jxc_jxchz"};
  return tables.contains(table);
}

// An ordinary table that exists is left with its rows and its old layout, and gains columns only
// from the steps or from addMissingColumnsOfAllTables. A program-supplied one is created anew each
// time a step names it, so nothing an operator entered there survives.
void createStepTable(const QString& table, CreateRoutine create) {
  if (!hasTable(table) || isProgramSupplied(table)) create();
}

// A change whose failure the step ignores; whatever it did before failing is undone.
void trapped(const std::function<void()>& change) {
  // Runs nested inside the step's own transaction. When the change throws a DbError, the commit is
  // skipped and only this part is undone, while the step carries on. Any other exception still
  // leaves the function and ends the step.
  qdb::Transaction savepoint(conn());
  try {
    change();
    savepoint.commit();
  } catch (const qdb::DbError&) {
  }
}

// Every table of the schema that the file holds gains the columns of its creation routine
// that it lacks, so an upgraded file ends with the current layout.
void addMissingColumnsOfAllTables() {
  // Fills nothing, unlike the steps: the added columns hold only what their declaration gives.
  // Columns that need a value computed from old data must get it from a step that runs before
  // this.
  for (const TableDef* def : allTableDefs()) {
    if (!hasTable(def->name)) continue;
    // The names are read once per table, before the first alter, which is enough because each
    // definition is walked through just once.
    const QStringList present = conn().columnNames(def->name);
    for (const ColumnDef& c : def->columns)
      if (!present.contains(c.name, Qt::CaseInsensitive)) alterAddColumn(def->name, c);
  }
}

// Gives the declared width of a column as the file itself states it, or 0 when the engine is not
// SQLite or the table has no such column. The caller must treat 0 as "nothing to compare", not as
// a very narrow column.
int widthInFile(const QString& table, const QString& column) {
  // A server's tables are made at the current widths, which its checks hold, not its
  // declarations: none is declared narrower.
  if (conn().engine() != qdb::Engine::Sqlite) return 0;
  // The table name comes from the schema's definitions, never from data.
  qdb::Query q(&conn());
  q.setSql(QStringLiteral("pragma table_info([%1])").arg(table));
  q.open();
  for (q.first(); !q.eof(); q.next())
    if (q.field(1).asText().compare(column, Qt::CaseInsensitive) == 0) return declaredWidth(q.field(2).asText());
  return 0;
}

// Rebuilds the table with its current definition, keeping its rows and their ids.
void rebuildTable(const TableDef& def) {
  // The old column names must be read before the rename, while the table still answers to its own
  // name. The copy then lists only columns that both layouts have: a column missing from the
  // definition is lost with the old table, and one new in the definition takes its declared
  // default.
  const QStringList present = conn().columnNames(def.name);
  // The id is named apart from the definition's columns, so that rows keep their numbers and other
  // tables can go on referring to them.
  QStringList kept{QStringLiteral("[id]")};
  for (const ColumnDef& c : def.columns)
    if (present.contains(c.name, Qt::CaseInsensitive)) kept << "[" + c.name + "]";
  const QString narrow = def.name + QStringLiteral("_narrow");
  // The order matters: the old table moves aside to free the name, for instance jxc_ftpcs to
  // jxc_ftpcs_narrow, then the new one is created and filled, and only then is the old one
  // dropped. The caller's transaction has to cover all four statements, or a failure midway would
  // leave the rows under the _narrow name.
  execSql(QStringLiteral("alter table [%1] rename to [%2]").arg(def.name, narrow));
  execSql(createStatement(def, conn().engine()));
  execSql(QStringLiteral("insert into [%1] (%2) select %2 from [%3]").arg(def.name, kept.join(','), narrow));
  // Dropping the old table also drops the indexes that moved with it, which is why updateDatabase
  // creates missing indexes after the widening.
  execSql(QStringLiteral("drop table [%1]").arg(narrow));
}

// Columns a later version declares wider than older files do (a sealed password needs more
// room than the password typed). The engine keeps a text of any length whatever its column
// declares, but a file should declare the layout it holds: a table with such a column
// declared narrower is rebuilt. Only small settings tables belong in this list. A server's
// database was made with the widths of its version, which is the current one.
void widenNarrowColumns() {
  if (conn().engine() != qdb::Engine::Sqlite) return;
  // Pairs of table and column. Two columns of one table may both be listed: the first rebuild
  // applies the whole definition, so the second finds its width already right.
  static const QList<std::pair<QString, QString>> widened = {{QStringLiteral("jxc_ftpcs"), QStringLiteral("ftp_pwd")},
                                                             {QStringLiteral("jxc_smscs"), QStringLiteral("sms_pwd")}};
  for (const auto& [table, column] : widened) {
    const TableDef* def = findTableDef(table);
    if (!def || !hasTable(table)) continue;
    const int inFile = widthInFile(table, column);
    const ColumnDef current = columnOf(table, column, {});
    // A width of 0 means that the column was not found, and such a table is left alone. If the
    // file declared 32 and the definition 64, the table would be rebuilt; on the next run both say
    // 64 and nothing happens.
    if (inFile > 0 && inFile < declaredWidth(current.type)) rebuildTable(*def);
  }
}

// Year first and zero-padded, so dates stored as text sort and compare in calendar order.
QString today() { return qos::Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

// ---- The version steps ----------------------------------------------------------------

// Audit columns of a document header: status 1, checker the operator who entered it.
void addAuditColumns(const QString& table, const QString& prefix, const QString& checkDate) {
  // checkDate is an SQL expression over the row, not a value: either a date column such as j_jhrq,
  // or substr(ls_xsrq,1,10), which keeps the ten characters of the date from a value like
  // 2013-10-31 09:15:00. The prefix completes the names, so "j_" gives j_status, j_checker and
  // j_chkrq.
  if (!hasTable(table)) return;
  addColumnValue(table, prefix + "status", "int", 1);
  addColumnSet(table, prefix + "checker", "text(32)", QStringLiteral("a_name"));
  addColumnSet(table, prefix + "chkrq", "text(16)", checkDate);
}

// Existing documents get settlement mode 0 and the cash account. Like the other helpers that fill,
// it overwrites every row and relies on the caller's probe.
void addSettlementColumns(const QString& table, const QString& prefix) {
  addColumnValue(table, prefix + "jsfs", "int", 0);
  addColumnValue(table, prefix + "kmmc", "text(32)", kCash);
}

// The probe for j_checker covers only the first block; the statements after it run whenever the
// step runs, and carry their own conditions. The sign change of supplier payments takes only rows
// with xj_je above 0, so an amount of 500 becomes -500 and is not turned back by a repeat.
void step20131031() {
  if (!hasColumn("jxc_jhd", "j_checker")) {
    createStepTable("jxc_jxchz", createJxchzTable);
    createStepTable("jxc_nj", createNjTable);
    createStepTable("jxc_bqjl", createBqjlTable);
    addAuditColumns("jxc_jhd", "j_", "j_jhrq");
    addSettlementColumns("jxc_jhd", "j_");
    addAuditColumns("jxc_thd", "th_", "th_thrq");
    addSettlementColumns("jxc_thd", "th_");
    addAuditColumns("jxc_lsxsd", "ls_", "substr(ls_xsrq,1,10)");
    addSettlementColumns("jxc_lsxsd", "ls_");
    addColumnValue("jxc_lsxsd", "ls_dhbz", "int", 0);
    addAuditColumns("jxc_xsthd", "th_", "substr(th_xsrq,1,10)");
    addSettlementColumns("jxc_xsthd", "th_");
    addAuditColumns("jxc_kcdbd", "db_", "db_dbrq");
    addAuditColumns("jxc_bsd", "bs_", "bs_bsrq");
    addAuditColumns("jxc_byd", "by_", "by_byrq");
    addAuditColumns("jxc_cfd", "cf_", "cf_cfrq");
    addAuditColumns("jxc_kbd", "kb_", "kb_kbrq");

    // The ledger columns are added and filled before the opening rows are inserted, for two
    // reasons: the insert names several of them, and the fills write to every row. In the other
    // order the opening rows would lose their own note to the one meant for earlier entries. A
    // stock of 5 at an average cost of 2.4 gives an opening row with quantity and balance 5, price
    // 2.4 and both amounts 12; goods without a record or a cost count as 0.
    const QString gl = QStringLiteral("jxc_goodslist");
    addColumnsValue(gl, {"gl_sqsl", "gl_sqje", "gl_kc", "gl_kczje"}, "decimal", 0);
    addColumnSet(gl, "gl_pjjj", "decimal", "gl_dj");
    addColumnSet(gl, "gl_checker", "text(32)", "a_name");
    addColumnSet(gl, "gl_chkrq", "text(16)", "substr(gl_kdrq,1,10)");
    addColumnValue(gl, "gl_note", "ntext(200)", QStringLiteral("[-前期数据-]"));
    addColumnValue(gl, "gl_dzl", "decimal", 1);
    // One opening row per goods and warehouse, valued at the goods' average cost.
    execOn(gl,
           QStringLiteral("insert into jxc_goodslist (gl_flag, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj, gl_pjjj, gl_zje, "
                          "gl_kc, gl_kczje, ghs_name, gl_note, a_name) "
                          "select 'qc', :today, k.g_sn, k.ck_sn, ifnull(k.kc_sl,0), ifnull(g.g_pjjj,0), "
                          "ifnull(g.g_pjjj,0), ifnull(g.g_pjjj,0)*ifnull(k.kc_sl,0), ifnull(k.kc_sl,0), "
                          "ifnull(g.g_pjjj,0)*ifnull(k.kc_sl,0), :note, :note, :op "
                          "from jxc_kcsp k left join jxc_goods g on g.g_sn=k.g_sn order by k.id"),
           {{"today", today()}, {"note", QStringLiteral("期初结转")}, {"op", curOperatorName}});
    createStepTable("jxc_kcpd", createKcpdTable);
    createStepTable("jxc_kcpdsp", createKcpdspTable);
  }
  // Supplier payments leave the cash account: their cash rows are negative.
  execOn("jxc_xjyh", QStringLiteral("update jxc_xjyh set xj_je=-xj_je where gl_djh like :fk and xj_je>0"),
         {{"fk", QStringLiteral("FK%")}});
  if (!hasColumn("jxc_cfsptmp", "a_name")) addColumn("jxc_cfsptmp", "a_name", "text(32)");
  // The price has to be filled before the total that multiplies it. Three pieces of goods with an
  // average cost of 4 get db_dj 4 and db_zje 12; goods that are unknown or have no cost get 0
  // instead of null, which would make the total null as well.
  if (hasTable("jxc_dbsp") && !hasColumn("jxc_dbsp", "db_dj")) {
    addColumnSet("jxc_dbsp", "db_dj", "decimal",
                 "ifnull((select g.g_pjjj from jxc_goods g where g.g_sn=jxc_dbsp.g_sn),0)");
    addColumnSet("jxc_dbsp", "db_zje", "decimal", "db_sl*db_dj");
  }
  // Has its own probe because a file may hold db_dj without db_sj. The selling price starts equal
  // to db_dj.
  if (hasTable("jxc_dbsp") && !hasColumn("jxc_dbsp", "db_sj")) {
    addColumnSet("jxc_dbsp", "db_sj", "decimal", "db_dj");
    addColumnSet("jxc_dbsp", "db_zje", "decimal", "db_sl*db_dj");
  }
}

void step20131102() {
  if (!hasColumn("jxc_goods", "g_dzll")) addColumnValue("jxc_goods", "g_dzll", "decimal", 1);
}

// Needs no probe: it touches only rows whose factor is 0 or null, and leaves none of those behind.
void step20131103() { execSql(QStringLiteral("update jxc_goods set g_dzll=1 where g_dzll=0 or g_dzll is null")); }

void step20131208() {
  if (hasColumn("jxc_lsxssp", "t_zp")) return;
  addColumnValue("jxc_skin", "a_name", "text(32)", QStringLiteral("admin"));
  addColumnValue("jxc_goods", "g_iszp", "bit", 0);
  addColumnValue("jxc_lsxssp", "t_zp", "text(16)", QString(""));
  addColumn("jxc_tempspxf", "t_zp", "text(16)");

  // Every warehouse belongs to the first administrator; every customer to the first staff member.
  const QString admin = queryValue(QStringLiteral("select a_name from jxc_admin where r_sn=:r order by id limit 1"),
                                   {{"r", "100001"}});
  // Names and numbers are stored as lists in which each entry is followed by a comma, so even a
  // single entry ends with one: "100001,". The customer columns further down follow the same form.
  addColumnValue("jxc_ckxx", "ck_aname", "ntext(200)", admin + ",");
  addColumnValue("jxc_ckxx", "ck_asn", "text(200)", QStringLiteral("100001,"));
  // Names the staff member 100001 if the name is still blank, and must come before the query for
  // the first staff member, whose name is then written to every customer.
  execSql(QStringLiteral("update jxc_user set u_name=:n, u_jm=:jm, u_duty='', u_tele='', u_address='', u_note='' "
                         "where u_sn=:sn and (u_name is null or u_name='')"),
          {{"n", QStringLiteral("默认员工")}, {"jm", QStringLiteral("MRYG")}, {"sn", "100001"}});
  const QString staff = queryValue(QStringLiteral("select u_name from jxc_user order by id limit 1"));
  addColumnValue("jxc_khxx", "kh_uname", "ntext(200)", staff + ",");
  addColumnValue("jxc_khxx", "kh_usn", "text(200)", QStringLiteral("100001,"));

  execSql(QStringLiteral("update jxc_goodsclass set gc_sn='', gc_jm='' where gc_sn is null"));
  addColumnValue("jxc_xtcs", "cs_xsjgts", "bit", 1);
  addColumnValue("jxc_xtcs", "cs_activatets", "bit", 0);
}

void step20131215() {
  if (hasColumn("jxc_goods", "g_sj1")) return;
  createStepTable("jxc_import", createImportTable);
  createStepTable("jxc_khtype", createKhtypeTable);
  addColumnValue("jxc_khxx", "kt_sn", "text(8)", QStringLiteral("1000"));
  addColumnValue("jxc_khxx", "kt_name", "ntext(32)", QStringLiteral("零售客户"));
  // The five additional prices start at the ordinary selling price g_sj, so goods cost the same
  // whichever of them is used until someone changes them.
  for (const char* c : {"g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5"}) addColumnSet("jxc_goods", c, "decimal", "g_sj");
}

// Audited documents that were settled in full with a discount owe the discount as well.
void step20131218() {
  // With 90 payable, 90 paid and a discount of 10, the payable amount becomes 100. The row then no
  // longer meets the condition that payable equals paid, so running the statement again would not
  // add the discount twice. The sales documents below follow the same rule.
  execSql(
      QStringLiteral("update jxc_jhd set j_yfje=j_yfje+j_yhje "
                     "where j_status=1 and j_yfje=j_sfje and ifnull(j_yhje,0)<>0"));
  execSql(
      QStringLiteral("update jxc_lsxsd set ls_yfje=ls_yfje+ls_yhje "
                     "where ls_status=1 and ls_yfje=ls_sfje and ifnull(ls_yhje,0)<>0"));
}

// Tax columns of a line table: the amount before tax is the total, tax 0, the price with
// tax the price.
void addLineTaxColumns(const QString& table, const QString& prefix) {
  // The table must already have the total and price columns under the same prefix, such as jh_zje
  // and jh_dj, since the expressions read them.
  addColumnSet(table, prefix + "je", "decimal", prefix + "zje");
  addColumnValue(table, prefix + "tax", "decimal", 0);
  addColumnSet(table, prefix + "taxdj", "decimal", prefix + "dj");
  addColumnValue(table, prefix + "taxje", "decimal", 0);
}

// Copies the four kinds of receivable and payable entries into jxc_ysyfk_dj, marked as checked by
// the operator who entered them on the day of the entry. It does not look for entries copied
// earlier, so a second call would double them; the probe at the start of step20140101 prevents
// that.
void copyReceivableEntriesAsAudited() {
  if (!hasTable("jxc_ysyfk") || !hasTable("jxc_ysyfk_dj")) return;
  // The column list is built from what both tables really hold, because an old file may lack
  // columns of the new table. The id is left out so that the target numbers its own rows, and the
  // audit columns because the insert appends them itself and may not name a column twice.
  const QStringList target = conn().columnNames("jxc_ysyfk_dj");
  static const QStringList audit = {"k_check", "k_checker", "k_chkrq"};
  QStringList columns;
  for (const QString& c : conn().columnNames("jxc_ysyfk"))
    if (c.compare("id", Qt::CaseInsensitive) != 0 && target.contains(c, Qt::CaseInsensitive) &&
        !audit.contains(c, Qt::CaseInsensitive))
      columns << QStringLiteral("[%1]").arg(c);
  const QString list = columns.join(',');
  execSql(QStringLiteral("insert into jxc_ysyfk_dj (%1, k_check, k_checker, k_chkrq) "
                         "select %1, 1, a_name, k_rq from jxc_ysyfk where k_djlx in (:yf, :fk, :ys, :sk) order by id")
              .arg(list),
          {{"yf", "YF"}, {"fk", "FK"}, {"ys", "YS"}, {"sk", "SK"}});
}

// Computes each code in the program with getPyCode, which SQL cannot call, hence one update per
// zone. The column z_jm must have been added before, and codes already present are overwritten.
void fillZoneShortCodes() {
  qdb::Query zones(&conn());
  zones.setSql(QStringLiteral("select id, z_name from jxc_zone order by id"));
  zones.open();
  for (zones.first(); !zones.eof(); zones.next())
    execSql(QStringLiteral("update jxc_zone set z_jm=:jm where id=:id"),
            {{"jm", getPyCode(zones.field("z_name").asText())}, {"id", zones.field("id").asInteger()}});
}

void addExpenseTypeIfMissing(const QString& type, const QString& note) {
  // queryValue returns text, so the count is compared with "0". A type that the shop already has
  // keeps its own direction and note.
  if (queryValue(QStringLiteral("select count(*) from jxc_fylx where fy_lx=:t"), {{"t", type}}) != "0") return;
  execSql(QStringLiteral("insert into jxc_fylx (fy_lx, fy_fx, fy_note) values (:t, 0, :n)"),
          {{"t", type}, {"n", note}});
}

void step20140101() {
  // Checks for jxc_kcsp.kc_zsl, which this step adds further down. Because the whole step is one
  // transaction, finding that column means that the rest was done too.
  if (hasColumn("jxc_kcsp", "kc_zsl")) return;
  createStepTable("jxc_tempspxf", createTempspxfTable);
  createStepTable("jxc_rksp", createRkspTable);
  createStepTable("jxc_rkd", createRkdTable);
  createStepTable("jxc_cksp", createCkspTable);
  createStepTable("jxc_ckd", createCkdTable);
  createStepTable("jxc_import", createImportTable);
  createStepTable("jxc_ysyfk_dj", createYsyfkDjTable);
  createStepTable("jxc_xtcs", createXtcsTable);
  // Must follow the creation of jxc_ysyfk_dj above; without that table the copy returns without
  // doing anything.
  copyReceivableEntriesAsAudited();
  // The wider goods names need no change: SQLite keeps text of any length.
  addColumnSet("jxc_goods", "g_lsj", "decimal", "g_sj");
  addColumnValue("jxc_goods", "g_tclb", "int", 0);
  addColumnValue("jxc_goods", "g_tc", "decimal", 0);
  addColumnSet("jxc_kcsp", "kc_zsl", "decimal", "kc_sl");
  // Trapped, so an old stocktaking table that cannot take the change does not stop the upgrade.
  // The same holds for the line after it.
  trapped([] { addColumnSet("jxc_kcpdsp", "kc_zsl", "decimal", "kc_sl"); });
  trapped([] { addColumnValue("jxc_ysyfk", "gl_djh2", "text(16)", QString("")); });
  addColumnValue("jxc_jhd", "j_hkje", "decimal", 0);
  addLineTaxColumns("jxc_jhsp", "jh_");
  addColumnSet("jxc_jhsp", "jh_rksl", "decimal", "jh_sl");
  addLineTaxColumns("jxc_thsp", "th_");
  addColumnValue("jxc_lsxsd", "ls_hkje", "decimal", 0);
  addLineTaxColumns("jxc_lsxssp", "ls_");
  addColumnSet("jxc_lsxssp", "ls_lsj", "decimal", "ls_dj");
  addColumnSet("jxc_lsxssp", "ls_cksl", "decimal", "ls_sl");
  addLineTaxColumns("jxc_xsthsp", "th_");
  addLineTaxColumns("jxc_goodslist", "gl_");
  addColumn("jxc_goodslist", "gl_lsj", "decimal");
  addColumn("jxc_zone", "z_jm", "text(32)");
  // Comes after z_jm is added, since it writes to that column.
  fillZoneShortCodes();
  addExpenseTypeIfMissing(QStringLiteral("运费"), QStringLiteral("运费支出"));
  addExpenseTypeIfMissing(QStringLiteral("包装费"), QStringLiteral("包装费支出"));
}

// The line id of a ledger row: the id2 of the document line it was posted from.
void takeLedgerLineIds(const QString& lineTable, const QString& docColumn) {
  // Returns early when the line table or its id2 is missing, because the update reads both.
  if (!hasTable(lineTable) || !hasColumn(lineTable, "id2")) return;
  const QString match = QStringLiteral("from [%1] s where s.[%2]=jxc_goodslist.gl_djh and s.g_sn=jxc_goodslist.g_sn")
                            .arg(lineTable, docColumn);
  // Lines are matched by document number and goods number. If a document has the same goods on two
  // lines with id2 7 and 9, both ledger rows get the id2 of the line with the lowest id. The
  // exists condition leaves unmatched rows with the value they had; without it they would be set
  // to null.
  execSql(
      QStringLiteral("update jxc_goodslist set id2=(select s.id2 %1 order by s.id limit 1) where exists (select 1 %1)")
          .arg(match));
}

// Values old lines at the goods' average cost at the time of the upgrade, as no earlier cost is
// read. A cost of 2.5 and a quantity of 4 give a total of 10. The cost column must be filled
// first, because the second update multiplies it.
void addLineCost(const QString& table, const QString& costColumn, const QString& totalColumn,
                 const QString& qtyColumn) {
  addColumnSet(table, costColumn, "decimal",
               QStringLiteral("ifnull((select g.g_pjjj from jxc_goods g where g.g_sn=[%1].g_sn),0)").arg(table));
  addColumnSet(table, totalColumn, "decimal", QStringLiteral("%1*%2").arg(costColumn, qtyColumn));
}

void step20140102() {
  // Like most steps, this one returns at once when its probe column exists; the fills below would
  // otherwise reset invoice, freight and cost data entered since.
  if (hasColumn("jxc_jhd", "j_fpno")) return;
  createStepTable("jxc_import", createImportTable);
  createStepTable("jxc_fpdjb", createFpdjbTable);
  createStepTable("jxc_tempspxf", createTempspxfTable);
  createStepTable("jxc_kdd", createKddTable);
  createStepTable("jxc_kdgs", createKdgsTable);
  createStepTable("jxc_xtcs", createXtcsTable);
  createStepTable("jxc_plxx", createPlxxTable);
  createStepTable("jxc_gnb", createGnbTable);
  createStepTable("jxc_poscs", createPoscsTable);
  addColumn("jxc_jhd", "j_fpno", "text(32)");
  addColumn("jxc_jhd", "j_fpje", "decimal");
  addColumnValue("jxc_jhsp", "jh_dzl", "decimal", 1);
  addColumn("jxc_thd", "th_fpno", "text(32)");
  addColumn("jxc_thd", "th_fpje", "decimal");
  addColumnSet("jxc_thd", "th_hkje", "decimal", "th_sfje");
  addColumnValue("jxc_thsp", "th_dzl", "decimal", 1);
  addColumn("jxc_lsxsd", "ls_fpno", "text(32)");
  addColumn("jxc_lsxsd", "ls_fpje", "decimal");
  addColumnsValue("jxc_lsxsd", {"ls_yf", "ls_bzf"}, "decimal", 0);
  addColumn("jxc_xsthd", "th_fpno", "text(32)");
  addColumn("jxc_xsthd", "th_fpje", "decimal");
  addColumnSet("jxc_xsthd", "th_hkje", "decimal", "th_sfje");
  addColumnSet("jxc_xsthsp", "th_lsj", "decimal", "th_dj");
  trapped([] { addColumn("jxc_rkd", "ghs_sn", "text(8)"); });
  trapped([] { addColumn("jxc_ckd", "kh_sn", "text(8)"); });
  addColumnValue("jxc_goods", "g_sy", "bit", 0);

  addLineCost("jxc_lsxssp", "ls_cbj", "ls_zcb", "ls_sl");
  addLineCost("jxc_posxssp", "pos_cbj", "pos_zcb", "pos_sl");
  addColumn("jxc_posxssp", "pos_lsj", "decimal");
  addLineCost("jxc_xsthsp", "th_cbj", "th_zcb", "th_sl");
  addLineCost("jxc_goodslist", "gl_cbj", "gl_zcb", "gl_sl");
  addColumn("jxc_goodslist", "gl_djh2", "text(16)");
  // Every line and ledger row first takes its own id as id2. The calls of takeLedgerLineIds below
  // then replace it in ledger rows that match a document line, so these fills must come before
  // them.
  for (const char* t : {"jxc_jhsp", "jxc_lsxssp", "jxc_goodslist"}) addColumnSet(t, "id2", "int", "id");
  trapped([] { addColumnSet("jxc_kcpdsp", "id2", "int", "id"); });
  takeLedgerLineIds("jxc_jhsp", "j_sn");
  takeLedgerLineIds("jxc_lsxssp", "gl_djh");
  takeLedgerLineIds("jxc_kcpdsp", "gl_djh");
}

// Stock-in headers take the supplier of their receipt, stock-out headers the customer of their sale.
void step20140104() {
  // Goes from the stock-in header through its lines to the receipt named there by j_sn, and takes
  // the supplier of the first line that has one. The text is used twice: in the subquery that gets
  // the value and in the exists test that keeps headers without a receipt unchanged. ghs_sn and
  // kh_sn were added by step20140102.
  const QString rkSource = QStringLiteral(
      "from jxc_rksp s join jxc_jhd h on h.j_sn=s.j_sn where s.gl_djh=jxc_rkd.gl_djh");
  execOn("jxc_rkd", QStringLiteral("update jxc_rkd set ghs_sn=(select h.ghs_sn %1 order by s.id limit 1) "
                                   "where exists (select 1 %1)")
                        .arg(rkSource));
  const QString ckSource = QStringLiteral(
      "from jxc_cksp s join jxc_lsxsd l on l.gl_djh=s.gl_djh2 where s.gl_djh=jxc_ckd.gl_djh");
  execOn("jxc_ckd", QStringLiteral("update jxc_ckd set kh_sn=(select l.kh_sn %1 order by s.id limit 1) "
                                   "where exists (select 1 %1)")
                        .arg(ckSource));
}

// A step that only adds columns of one table, each with a value for the existing rows.
void addColumnsUnlessProbed(const QString& table, const QString& probe,
                            const QList<std::pair<QString, QString>>& columnsAndTypes, const QVariant& value) {
  // Finding the probe column skips all the columns, so values set since are kept. The probe should
  // therefore be one of the columns in the list, and the single starting value has to suit every
  // type there.
  if (hasColumn(table, probe)) return;
  for (const auto& [column, type] : columnsAndTypes) addColumnValue(table, column, type, value);
}

void step20140213() {
  if (hasColumn("jxc_lsxsd", "ls_yffs")) return;
  addColumnValue("jxc_lsxsd", "ls_yffs", "text(16)", QString(""));
  addColumnsValue("jxc_jhd", {"j_yf", "j_bzf"}, "decimal", 0);
  addColumnValue("jxc_jhd", "j_yffs", "text(16)", QString(""));
}

void step20140214() {
  // The cumulative column xj_ljje starts as a copy of each row's own amount; nothing is summed
  // here.
  if (hasColumn("jxc_xjyh", "xj_ljje")) return;
  createStepTable("jxc_dept", createDeptTable);
  addColumnSet("jxc_xjyh", "xj_ljje", "decimal", "xj_je");
  addColumnValue("jxc_xjyh", "xj_chk", "text(1)", QStringLiteral("1"));
  addColumnValue("jxc_yyfy", "de_sn", "text(8)", QStringLiteral("100001"));
  addColumnValue("jxc_yyfy", "fy_kmmc", "ntext(32)", kCash);
  addColumnValue("jxc_yyfy", "fy_chk", "text(1)", QStringLiteral("1"));
}

void step20140218() {
  // Has no probe: existing tables are left alone, and the two updates give the same result however
  // often they run. They derive fy_flag from the kind of entry, 1 for expenses (费用) and 2 for
  // income (收入), and need the column that the step of 2014-02-12 adds.
  createStepTable("jxc_htgl", createHtglTable);
  createStepTable("jxc_ftpcs", createFtpcsTable);
  execSql(QStringLiteral("update jxc_yyfy set fy_flag=:f where fy_sc=:sc"),
          {{"f", "1"}, {"sc", QStringLiteral("费用")}});
  execSql(QStringLiteral("update jxc_yyfy set fy_flag=:f where fy_sc=:sc"),
          {{"f", "2"}, {"sc", QStringLiteral("收入")}});
}

void step20140219() {
  // Three separate probes, because the tables concerned may have gained their columns
  // independently: a jxc_htgl created by the previous step, for one, already has the columns of
  // its current definition.
  if (!hasColumn("jxc_jhd", "ht_sn")) {
    createStepTable("jxc_sms", createSmsTable);
    createStepTable("jxc_smshy", createSmshyTable);
    createStepTable("jxc_smscs", createSmscsTable);
    addColumnValue("jxc_jhd", "ht_sn", "text(8)", QString(""));
    addColumnValue("jxc_lsxsd", "ht_sn", "text(8)", QString(""));
  }
  if (!hasColumn("jxc_xtcs", "cs_ht")) addColumnValue("jxc_xtcs", "cs_ht", "bit", 0);
  if (!hasColumn("jxc_htgl", "gl_djh")) addColumnValue("jxc_htgl", "gl_djh", "text(16)", QString(""));
}

void step20150219() {
  if (hasColumn("jxc_lsxssp", "ls_qxsl")) return;
  createStepTable("jxc_khjh", createKhjhTable);
  createStepTable("jxc_khjhsp", createKhjhspTable);
  // Each trapped block stands or falls as a whole: if cs_tax fails, cs_sms is undone too, but the
  // second block and the rest still run. The step is not repeated afterwards; a column lost here
  // can still arrive without a value through addMissingColumnsOfAllTables.
  trapped([] {
    addColumnValue("jxc_xtcs", "cs_sms", "bit", 0);
    addColumnValue("jxc_xtcs", "cs_tax", "decimal", 0);
  });
  trapped([] {
    addColumns("jxc_smscs", {"sms_cznote", "sms_xfnote"}, "ntext(250)");
    addColumn("jxc_smshy", "sms_rq", "text(32)");
    addColumn("jxc_smshy", "sms_note", "ntext(250)");
  });
  addColumnValue("jxc_lsxssp", "ls_qxsl", "decimal", 0);
  addColumnValue("jxc_jhsp", "jh_qxsl", "decimal", 0);
  addColumnValue("jxc_goodslist", "gl_qxsl", "decimal", 0);
}

void step20150221() {
  if (hasColumn("jxc_xtcs", "cs_djrq")) return;
  createStepTable("jxc_poshb", createPoshbTable);
  addColumnValue("jxc_xtcs", "cs_djrq", "int", 0);
}

// Every role but the administrator's gains the newest purchase and sales right.
void step20150224() {
  // Rights are strings with one character for each right, so a new right is appended at the end:
  // 1101 becomes 11011, and ifnull turns a missing string into 1, since null joined to text stays
  // null. This is not repeatable: a second run would append another character, and only the stored
  // version date prevents it.
  execSql(QStringLiteral("update jxc_role set cggl=ifnull(cggl,'')||'1', xsgl=ifnull(xsgl,'')||'1' where r_sn<>:admin"),
          {{"admin", "100001"}});
}

void step20150228() {
  if (hasColumn("jxc_thsp", "id2")) return;
  // Leaves id2 of existing return lines unfilled, unlike step20140102, which gave the other line
  // tables their own id.
  addColumn("jxc_thsp", "id2", "int");
  addColumn("jxc_xsthsp", "id2", "int");
}

void step20150305() {
  if (hasColumn("jxc_ghsxx", "ck_sn")) return;
  // Existing suppliers and customers are tied to no single warehouse: number -1 with the name for
  // all warehouses. step20150508 does the same for users.
  for (const char* t : {"jxc_ghsxx", "jxc_khxx"}) {
    addColumnValue(t, "ck_sn", "text(8)", QStringLiteral("-1"));
    addColumnValue(t, "ck_name", "ntext(64)", kAllWarehouses);
  }
}

void step20150306() {
  if (hasTable("jxc_xshhd")) return;
  createStepTable("jxc_xshhsp", createXshhspTable);
  createStepTable("jxc_xshhd", createXshhdTable);
}

void step20150307() {
  if (hasColumn("jxc_cksp", "t_jhrq")) return;
  // jxc_tempspxf is a work table, so this call empties it and gives it the current columns.
  createStepTable("jxc_tempspxf", createTempspxfTable);
  // Each stock line takes the date of its own header. There is no ifnull here, so a line whose
  // header is missing gets null.
  addColumnSet("jxc_rksp", "t_jhrq", "text(16)", "(select h.rk_rq from jxc_rkd h where h.gl_djh=jxc_rksp.gl_djh)");
  addColumnSet("jxc_cksp", "t_jhrq", "text(16)", "(select h.ck_rq from jxc_ckd h where h.gl_djh=jxc_cksp.gl_djh)");
}

// The express-company list was probed by a select of one of its rows, which succeeds
// whenever the table exists: it is only created when missing.
void createKdgsWhenMissing() {
  // Calls the routine directly, since createStepTable would renew this program-supplied list even
  // when it exists.
  if (!hasTable("jxc_kdgs")) createKdgsTable();
}

void step20150316() {
  if (hasColumn("jxc_xtcs", "cs_wxzf")) return;
  createStepTable("jxc_wxfk", createWxfkTable);
  addColumnValue("jxc_xtcs", "cs_wxzf", "bit", 0);
  addColumnsValue("jxc_xtcs", {"cs_mchid", "cs_key"}, "text(64)", QString(""));
  addColumn("jxc_lsxsd", "ls_zftype", "text(32)");
  addColumn("jxc_lsxsd", "ls_transactionid", "text(64)");
  // The till's sales table has a probe of its own, so a file that already has its payment columns
  // keeps the amounts stored there.
  if (hasTable("jxc_posxsd") && !hasColumn("jxc_posxsd", "pos_wxje")) {
    addColumnValue("jxc_posxsd", "pos_wxje", "decimal", 0);
    addColumn("jxc_posxsd", "pos_zftype", "text(32)");
    addColumn("jxc_posxsd", "pos_transactionid", "text(64)");
  }
}

void step20150428() {
  if (hasColumn("jxc_posxsd", "pos_zfbje")) return;
  createStepTable("jxc_poshb", createPoshbTable);
  addColumnValue("jxc_posxsd", "pos_zfbje", "decimal", 0);
  trapped([] {
    addColumn("jxc_hyxf", "gl_djh", "text(16)");
    addColumnsValue("jxc_hyxf", {"xf_wxje", "xf_zfbje", "xf_zlje"}, "decimal", 0);
  });
}

void step20150502() {
  if (hasColumn("jxc_hyxx", "hy_zjf")) return;
  createStepTable("jxc_gnb", createGnbTable);
  // The accumulated points start at the member's present points, the only figure read for them
  // here.
  addColumnSet("jxc_hyxx", "hy_zjf", "decimal", "hy_jf");
}

void step20150503() {
  if (hasColumn("jxc_khjhsp", "jh_zje")) return;
  addColumnValue("jxc_khjhsp", "jh_zje", "decimal", 0);
  addColumnSet("jxc_khjhsp", "jh_sl2", "decimal", "jh_sl");
}

void step20150504() {
  if (hasColumn("jxc_jhsp", "jh_bz")) return;
  addColumn("jxc_jhsp", "jh_bz", "ntext(64)");
  addColumn("jxc_thsp", "th_bz", "ntext(64)");
  addColumn("jxc_xsthsp", "th_bz", "ntext(64)");
  trapped([] { addColumn("jxc_lsxssp", "ls_bz", "ntext(64)"); });
}

void step20150508() {
  if (hasColumn("jxc_user", "ck_sn")) return;
  addColumnValue("jxc_user", "ck_sn", "text(8)", QStringLiteral("-1"));
  addColumnValue("jxc_user", "ck_name", "ntext(64)", kAllWarehouses);
}

void step20160609() {
  if (hasColumn("jxc_user", "u_tcfs")) return;
  createStepTable("jxc_hyczzs", createHyczzsTable);
  addColumnValue("jxc_user", "u_tcfs", "int", 0);
  addColumnValue("jxc_user", "u_zdlr", "decimal", 0);
  // The text says that commission is reckoned on the sales amount; it goes with the mode 0 set
  // above.
  addColumnValue("jxc_user", "u_tctxt", "ntext(8)", QStringLiteral("按销售额提成"));
}

void step20160718() {
  // Stands before the probes because the work table is renewed whenever this step runs; the two
  // tables below are changed only if they lack the columns.
  createStepTable("jxc_khjhsptmp", createKhjhsptmpTable);
  if (!hasColumn("jxc_khjhsp", "jh_yj")) {
    addColumnsValue("jxc_khjhsp", {"jh_yj", "jh_yj2", "jh_zj", "jh_ts", "jh_zzj", "jh_thyj"}, "decimal", 0);
    addColumnValue("jxc_khjhsp", "jh_kmmc", "ntext(32)", kCash);
    addColumnValue("jxc_khjhsp", "id2", "int", 0);
  }
  if (!hasColumn("jxc_khjh", "jh_flag")) addColumnValue("jxc_khjh", "jh_flag", "text(2)", QStringLiteral("jh"));
}

void step20160828() {
  if (hasColumn("jxc_lsxssp", "ls_cbj2")) return;
  // Needs ls_cbj, the cost filled by step20140102, as its source.
  addColumnSet("jxc_lsxssp", "ls_cbj2", "decimal", "ls_cbj");
  createStepTable("jxc_tempspxf", createTempspxfTable);
}

void step20181228() {
  if (hasColumn("jxc_goodsclass", "gc_key")) return;
  addColumnSet("jxc_goodsclass", "gc_key", "int", "gc_cid");
  // Pads the number to three digits, so the loop adds cs_cs007 to cs_cs014. Only cs_cs013 starts
  // switched on.
  for (int i = 7; i <= 14; ++i)
    addColumnValue("jxc_xtcs", QStringLiteral("cs_cs%1").arg(i, 3, 10, QChar('0')), "bit", i == 13 ? 1 : 0);
  addColumn("jxc_jhsp", "gl_djh2", "text(16)");
  addColumn("jxc_jhsp", "id3", "int");
  addColumn("jxc_lsxssp", "id3", "int");
  createStepTable("jxc_cgsp", createCgspTable);
  createStepTable("jxc_cgd", createCgdTable);
  createStepTable("jxc_xssp", createXsspTable);
  createStepTable("jxc_xsd", createXsdTable);
  createStepTable("jxc_import", createImportTable);
}

void step20190218() {
  if (hasTable("jxc_wxcs")) return;
  const std::pair<const char*, CreateRoutine> tables[] = {
      {"jxc_wxcs", createWxcsTable},     {"jxc_wxsp", createWxspTable},       {"jxc_wxd", createWxdTable},
      {"jxc_hyfl", createHyflTable},     {"jxc_hyxx", createHyxxTable},       {"jxc_hyjbxx", createHyjbxxTable},
      {"jxc_posxsd", createPosxsdTable}, {"jxc_posxssp", createPosxsspTable}, {"jxc_jfsz", createJfszTable},
      {"jxc_jfdh", createJfdhTable},     {"jxc_hyxssp", createHyxsspTable},   {"jxc_hyxsd", createHyxsdTable},
      {"jxc_poskx", createPoskxTable},   {"jxc_dhd", createDhdTable},         {"jxc_dhzp", createDhzpTable},
      {"jxc_crk", createCrkTable},       {"jxc_rjd", createRjdTable},         {"jxc_rjsp", createRjspTable},
      {"jxc_zpxx", createZpxxTable},     {"jxc_zpjh", createZpjhTable},       {"jxc_zsd", createZsdTable},
      {"jxc_zszp", createZszpTable},     {"jxc_hyyh", createHyyhTable},       {"jxc_hyczzs", createHyczzsTable},
      {"jxc_hyxf", createHyxfTable},     {"jxc_hyzp", createHyzpTable},       {"jxc_poscs", createPoscsTable},
      {"jxc_dept", createDeptTable},     {"jxc_sms", createSmsTable},         {"jxc_smshy", createSmshyTable},
      {"jxc_smscs", createSmscsTable},   {"jxc_gnb", createGnbTable},         {"jxc_poshb", createPoshbTable}};
  // None of these tables is in the list of isProgramSupplied, so one that exists keeps its rows
  // and only the missing ones are created.
  for (const auto& [table, create] : tables) createStepTable(table, create);
}

void step20190226() {
  if (hasColumn("jxc_jfsz", "jf_hyr")) return;
  addColumnValue("jxc_jfsz", "jf_hyr", "int", 0);
  addColumnsValue("jxc_jfsz", {"jf_hyr1", "jf_hyr2"}, "text(32)", QString(""));
  addColumnsValue("jxc_jfsz", {"jf_hyrmy1", "jf_hyrmy2"}, "text(2)", QString(""));
  addColumnValue("jxc_jfsz", "jf_hyrzk", "decimal", 0);
}

void step20190404() {
  if (!hasColumn("jxc_jxchz", "id2")) addColumn("jxc_jxchz", "id2", "int");
  // Belongs at the end of the steps. The definitions are the current ones, so a step placed after
  // it would find its probe column already added and would skip the filling of old rows.
  addMissingColumnsOfAllTables();
}

// One entry of the upgrade list. The date is both the condition for running the step and the
// version written to the file once it has run, so it must keep the form yyyy-MM-dd.
struct VersionStep {
  QString date;
  std::function<void()> run;
};

using C = QList<std::pair<QString, QString>>;

// Keep the dates ascending. updateDatabase runs the list from top to bottom and stores each date
// in turn, so an entry out of order would set the version back, and a new entry dated before a
// file's version would never run on that file.
const QList<VersionStep>& versionSteps() {
  static const QList<VersionStep> steps = {
      {"2013-10-31", step20131031},
      {"2013-11-02", step20131102},
      {"2013-11-03", step20131103},
      {"2013-12-08", step20131208},
      {"2013-12-15", step20131215},
      {"2013-12-18", step20131218},
      {"2014-01-01", step20140101},
      {"2014-01-02", step20140102},
      {"2014-01-04", step20140104},
      {"2014-02-08",
       [] {
         addColumnsUnlessProbed("jxc_backup", "back_days", C{{"back_days", "int"}}, 0);
       }},
      {"2014-02-09",
       [] {
         addColumnsUnlessProbed("jxc_poscs", "pos_kxjk", C{{"pos_kxjk", "int"}}, 0);
       }},
      {"2014-02-12",
       [] {
         // Both columns stay unfilled here; step20140218 later sets fy_flag from the kind of
         // entry.
         if (hasColumn("jxc_yyfy", "fy_flag")) return;
         addColumn("jxc_yyfy", "gl_djh", "text(16)");
         addColumn("jxc_yyfy", "fy_flag", "text(1)");
       }},
      {"2014-02-13", step20140213},
      {"2014-02-14", step20140214},
      {"2014-02-15", [] { createKdgsTable(); }},
      {"2014-02-18", step20140218},
      {"2014-02-19", step20140219},
      {"2015-02-19", step20150219},
      {"2015-02-20",
       [] {
         addColumnsUnlessProbed("jxc_xtcs", "cs_zdzk", C{{"cs_zdzk", "decimal"}}, 0);
       }},
      {"2015-02-21", step20150221},
      {"2015-02-24", step20150224},
      {"2015-02-25",
       [] {
         addColumnsUnlessProbed("jxc_posprint", "pp_kd", C{{"pp_kd", "int"}}, 1);
       }},
      {"2015-02-26", [] { createKdgsTable(); }},
      {"2015-02-27",
       [] {
         addColumnsUnlessProbed("jxc_xtcs", "cs_hcj", C{{"cs_hcj", "bit"}}, 0);
       }},
      {"2015-02-28", step20150228},
      {"2015-03-05", step20150305},
      {"2015-03-06", step20150306},
      {"2015-03-07", step20150307},
      {"2015-03-10",
       [] {
         addColumnsUnlessProbed("jxc_xtcs", "cs_zjews", C{{"cs_zjews", "bit"}}, 0);
       }},
      {"2015-03-11", createKdgsWhenMissing},
      {"2015-03-16", step20150316},
      {"2015-03-18", createKdgsWhenMissing},
      {"2015-03-20", [] { createStepTable("jxc_gdzc", createGdzcTable); }},
      {"2015-03-22",
       [] {
         addColumnsUnlessProbed("jxc_xtcs", "cs_jews", C{{"cs_jews", "int"}}, 0);
       }},
      {"2015-04-22",
       [] {
         // The first column is the probe for all four, so a file that has cs_bcqdy gets none of
         // the others from this step.
         addColumnsUnlessProbed("jxc_xtcs", "cs_bcqdy",
                                C{{"cs_bcqdy", "bit"}, {"cs_cs001", "bit"}, {"cs_cs002", "bit"}, {"cs_cs003", "bit"}},
                                0);
       }},
      {"2015-04-26",
       [] {
         addColumnsUnlessProbed("jxc_xtcs", "cs_dysx",
                                C{{"cs_dysx", "int"}, {"cs_cs004", "int"}, {"cs_cs005", "int"}, {"cs_cs006", "int"}},
                                0);
       }},
      {"2015-04-28", step20150428},
      {"2015-05-01",
       [] {
         addColumnsUnlessProbed("jxc_posxssp", "t_zp", C{{"t_zp", "ntext(16)"}}, QString(""));
       }},
      {"2015-05-02", step20150502},
      {"2015-05-03", step20150503},
      {"2015-05-04", step20150504},
      {"2015-05-05", [] { createStepTable("jxc_bbgl", createBbglTable); }},
      {"2015-05-08", step20150508},
      {"2016-01-01",
       [] {
         addColumnsUnlessProbed("jxc_user", "u_jy", C{{"u_jy", "bit"}}, 0);
       }},
      {"2016-06-06",
       [] {
         if (!hasColumn("jxc_goodslist", "gl_bz")) addColumn("jxc_goodslist", "gl_bz", "ntext(64)");
       }},
      {"2016-06-09", step20160609},
      {"2016-07-18", step20160718},
      {"2016-07-28",
       [] {
         if (!hasColumn("jxc_fpdjb", "fp_kprq")) addColumn("jxc_fpdjb", "fp_kprq", "text(32)");
       }},
      {"2016-08-08", [] { createJxchzTable(); }},
      {"2016-08-28", step20160828},
      {"2016-09-02", [] { createStepTable("jxc_nj", createNjTable); }},
      {"2018-12-28", step20181228},
      {"2019-02-18", step20190218},
      {"2019-02-26", step20190226},
      {"2019-04-01",
       [] {
         addColumnsUnlessProbed("jxc_xtcs", "cs_cs015",
                                C{{"cs_cs015", "bit"},
                                  {"cs_cs016", "bit"},
                                  {"cs_cs017", "bit"},
                                  {"cs_cs018", "bit"},
                                  {"cs_cs019", "bit"},
                                  {"cs_cs020", "bit"}},
                                0);
       }},
      {"2019-04-04", step20190404},
  };
  return steps;
}

// An empty result sorts before every date, so updateDatabase then runs the whole list, and
// addColumnsOfLaterVersions does nothing.
QString storedVersion() {
  try {
    return queryValue(QStringLiteral("select cs_employdate from jxc_xtcs order by id limit 1"));
  } catch (const qdb::DbError&) {
    return {};  // a file without a parameter row has no version yet
  }
}

}  // namespace

// Lists the dates in the order in which the steps run, whatever the version of the open file.
QStringList schemaVersionSteps() {
  QStringList dates;
  for (const VersionStep& s : versionSteps()) dates << s.date;
  return dates;
}

// The hook replaces any earlier one, and an empty function switches it off. It is called inside
// the step's transaction, after the changes and before the commit, so an exception thrown from it
// undoes that step.
void setUpgradeStepHook(std::function<void(const QString& stepDate)> hook) { stepHook() = std::move(hook); }

// Reads the version from the file again at each call, because updateDatabase has moved it on just
// before.
void addColumnsOfLaterVersions() {
  // A file of an older version gains them with its steps: a step that looks for a column of its
  // own before it adds and fills its columns must not find one added here.
  if (storedVersion() < currentSchemaVersion) return;
  qdb::Transaction transaction(conn());
  addMissingColumnsOfAllTables();
  transaction.commit();
}

// If a step fails, its transaction is not committed and the error goes to the caller. The steps
// before it stay in place with their date, so the next call resumes at the one that failed.
void updateDatabase() {
  // Read once before the loop; the dates written inside it do not affect which steps this run
  // selects.
  const QString version = storedVersion();
  for (const VersionStep& step : versionSteps()) {
    // Compares text, which works because the dates are year first and zero-padded. A file at
    // 2015-05-04 skips that step and starts with 2015-05-05.
    if (!(version < step.date)) continue;
    qdb::Transaction transaction(conn());
    step.run();
    if (stepHook()) stepHook()(step.date);
    // Written in the same transaction as the changes, so the file can hold neither a step without
    // its date nor a date without its step. This matters most for steps that may not run twice,
    // such as step20150224.
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate=:d"), {{"d", step.date}});
    transaction.commit();
  }
  addColumnsOfLaterVersions();
  // Widened columns and indexes of later versions of the programs are not a schema step: a
  // file of any version gains those it lacks.
  qdb::Transaction transaction(conn());
  // Widening comes first, because a rebuilt table has lost its old indexes and the loop below
  // creates them again. The text rules come last, when tables and columns are final. All three
  // share one transaction, so a failure leaves no table half rebuilt.
  widenNarrowColumns();
  for (const TableDef* def : allTableDefs())
    if (hasTable(def->name)) createMissingIndexes(*def);
  // The file keeps the server's text rules on every table, at the columns it holds now.
  setTextRulesOfAllTables(conn());
  transaction.commit();
}
