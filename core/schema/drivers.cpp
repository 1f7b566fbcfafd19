/*
 * Creates or clears whole groups of tables by running their creation routines one after another.
 * Each driver opens a transaction on the main connection, weighs the tables it is about to make
 * again, recreates them in list order while reporting progress, and commits at the end. The
 * helpers open no transaction of their own, so they must run inside a driver's.
 */
#include "core/schema/drivers.h"

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/schema.h"
#include "core/schema/serverschema.h"
#include "core/upgrade.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <algorithm>

namespace {

// Throws a database error instead of dereferencing a null data module, so callers handle one kind
// of failure.
qdb::Database& mainConnection() {
  if (!F_DataModule) throw qdb::DbError(qdb::DbError::Kind::Statement, QStringLiteral("data module is not created"));
  return F_DataModule->ADOConn;
}

// How far a clearing is: each table it makes again weighs its rows as they were, and one for
// itself, so that the bar moves most where the work is (the ledgers).
class TablesDone {
 public:
  // Must run before the first table is made again, as the rows are gone afterwards. Tables of 999
  // and 0 rows weigh 1000 and 1, total 1001, so the first one done reports 1000 of 1001. Without a
  // callback the counting queries are spared.
  TablesDone(const QStringList& tables, const qos::Progress& progress) : progress_(progress) {
    if (!progress_) return;
    for (const QString& table : tables) {
      qint64 rows = 0;
      if (mainConnection().tableExists(table))
        rows = queryValue(QStringLiteral("select count(*) from ") + table).toLongLong();
      // The 1 on top lets an empty or absent table still move the bar. Keys are in lower case here
      // and in made(), so the spelling of a name does not matter.
      weights_[table.toLower()] = rows + 1;
      total_ += rows + 1;
    }
  }
  void made(const QString& table) {
    if (!progress_) return;
    done_ += weights_.value(table.toLower(), 1);
    // A table that was not weighed counts as 1 in made(), so the sum could pass the total; the
    // smaller of the two keeps the bar within its end.
    progress_(std::min(done_, total_), total_);
  }

 private:
  // A reference, so the callback must outlive this object; the drivers pass their own parameter,
  // which does.
  const qos::Progress& progress_;
  QHash<QString, qint64> weights_;
  qint64 total_ = 0, done_ = 0;
};

void recreateTables(const QStringList& tables, TablesDone& done) {
  for (const QString& table : tables) {
    const TableDef* def = findTableDef(table);
    // Tables before the unknown one have already been made again, so the exception has to leave
    // the driver before its commit.
    if (!def) throw qdb::DbError(qdb::DbError::Kind::Statement, QStringLiteral("unknown table ") + table);
    createTable(*def);
    done.made(table);
  }
}

void clearBusinessTables(TablesDone& done) {
  // jxc_goods is in neither table list, so its rows survive and are reset here instead. Pointing
  // each at supplier 100001 also leaves none naming a supplier that clearAllData wipes.
  execSql(QStringLiteral("update jxc_goods set g_kc=0,ghs_sn='100001'"));
  recreateTables(businessDataTables(), done);
}

}  // namespace

// A name added here must also have a table definition, or recreateTables throws and the clearing
// fails.
const QStringList& businessDataTables() {
  static const QStringList tables = {
      "jxc_goodstmp",   "jxc_goodsprice", "jxc_importchk", "jxc_importdata", "jxc_goodsremind", "jxc_ghsfk",
      "jxc_khfk",       "jxc_goodslist",  "jxc_djbz",      "jxc_jhsp",       "jxc_jhd",         "jxc_tempspbd",
      "jxc_tempspxf",   "jxc_wxfk",       "jxc_tempyyfx",  "jxc_xjyh",       "jxc_shdj",        "jxc_shsp",
      "jxc_ghsbj",      "jxc_thd",        "jxc_thsp",      "jxc_log",        "jxc_fkfs",        "jxc_fkmx",
      "jxc_bbgl",       "jxc_lsxssp",     "jxc_lsxsd",     "jxc_xsthsp",     "jxc_xsthd",       "jxc_khbj",
      "jxc_lsxssptemp", "jxc_posxsd",     "jxc_posxssp",   "jxc_jfsz",       "jxc_jfdh",        "jxc_yhzh",
      "jxc_kcdbd",      "jxc_dbsp",       "jxc_cfd",       "jxc_cfsp",       "jxc_kbd",         "jxc_kbsp",
      "jxc_yyfy",       "jxc_cfsptmp",    "jxc_bsd",       "jxc_bssp",       "jxc_byd",         "jxc_bysp",
      "jxc_kcpd",       "jxc_kcpdtemp",   "jxc_ckjth",     "jxc_kcjs",       "jxc_htgl",        "jxc_ftpcs",
      "jxc_khhtgl",     "jxc_ghslx",      "jxc_khlx",      "jxc_ywyrz",      "jxc_jhgl",        "jxc_tx",
      "jxc_fylx",       "jxc_zcmx",       "jxc_gdzc",      "jxc_fd",         "jxc_lsfdxx",      "jxc_nj",
      "jxc_tm",         "jxc_txm",        "jxc_tmdy",      "jxc_jbgl",       "jxc_poshb",       "jxc_txdisp",
      "jxc_dxdz",       "jxc_czxf",       "jxc_postable",  "jxc_posthsp",    "jxc_posthd",      "jxc_hyxssp",
      "jxc_hyxsd",      "jxc_poskx",      "jxc_dhd",       "jxc_dhzp",       "jxc_crk",         "jxc_rjd",
      "jxc_rjsp",       "jxc_sptjtmp",    "jxc_sptjb",     "jxc_tkc",        "jxc_zpxx",        "jxc_zpjh",
      "jxc_zsd",        "jxc_zszp",       "jxc_hyyh",      "jxc_hyczzs",     "jxc_hyxf",        "jxc_hyzp",
      "jxc_jbgl2",      "jxc_wxd",        "jxc_wxsp",      "jxc_ysyfk",      "jxc_kcpdsp",      "jxc_jxchz",
      "jxc_bqjl",       "jxc_rksp",       "jxc_rkd",       "jxc_cksp",       "jxc_ckd",         "jxc_ysyfk_dj",
      "jxc_fpdjb",      "jxc_kdd",        "jxc_kdgs",      "jxc_plxx",       "jxc_poscs",       "jxc_dept",
      "jxc_sms",        "jxc_smshy",      "jxc_smscs",     "jxc_khjh",       "jxc_khjhsp",      "jxc_khjhsptmp",
      "jxc_xshhsp",     "jxc_xshhd",      "jxc_cgsp",      "jxc_cgd",        "jxc_xssp",        "jxc_xsd",
      "jxc_wxcs",
  };
  return tables;
}

const QStringList& partnerDataTables() {
  static const QStringList tables = {"jxc_kcsp", "jxc_ghsxx",  "jxc_ghstype", "jxc_zone",
                                     "jxc_khxx", "jxc_khtype", "jxc_hyxx"};
  return tables;
}

void createAllTables(const qos::Progress& progress) {
  qdb::Database& db = mainConnection();
  qdb::Transaction transaction(db);
  // A server's database gets the text columns' extension and the program's functions first.
  if (db.engine() == qdb::Engine::Postgres)
    for (const QString& statement : serverPreambleStatements()) db.exec(statement);
  QStringList tables;
  for (const TableDef* def : allTableDefs()) tables << def->name;
  // Inside the transaction but ahead of the loop, so that a database being rebuilt is weighed by
  // its old rows.
  TablesDone done(tables, progress);
  for (const TableDef* def : allTableDefs()) {
    createTable(*def);
    done.made(def->name);
  }
  // A server's database starts at the current version: the version steps bring the files of
  // older versions to it, and no server's database is older.
  if (db.engine() == qdb::Engine::Postgres)
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate=:v"), {{QStringLiteral("v"), currentSchemaVersion}});
  transaction.commit();
  // Reached only after the commit: a failure earlier throws past it, and the company row is then
  // unchanged.
  forgetOwnCompany();  // the company row is back at its default
}

void clearBusinessData(const qos::Progress& progress) {
  qdb::Transaction transaction(mainConnection());
  TablesDone done(businessDataTables(), progress);
  clearBusinessTables(done);
  transaction.commit();
}

// Calls clearBusinessTables rather than clearBusinessData so that one TablesDone spans both lists:
// the bar runs once from start to end, and a single commit covers everything.
void clearAllData(const qos::Progress& progress) {
  qdb::Transaction transaction(mainConnection());
  TablesDone done(businessDataTables() + partnerDataTables(), progress);
  clearBusinessTables(done);
  recreateTables(partnerDataTables(), done);
  transaction.commit();
}
