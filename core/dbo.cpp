/*
 * Runs SQL with named parameters on the data module's connections and shared queries. A statement
 * goes through setQuerySql, which closes the query first, then gets its parameters and is opened
 * or executed. queryValue and execSql share QueryTmp, so each call there replaces the statement of
 * the one before. A result opened by openSelect stays in QuerySelect for selectedText until the
 * next openSelect. The connect functions choose between a configured server and a file in data/.
 */
#include "core/dbo.h"

#include <QDir>
#include <QRegularExpression>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbpassword.h"
#include "core/schema/accountsetlist.h"
#include "core/schema/serverschema.h"
#include "core/serversets.h"
#include "core/serversettings.h"
#include "platform/db/dberror.h"
#include "platform/os/programdir.h"

namespace {

// A call made before the data module exists ends in a DbError instead of a null dereference. In
// dropTable that error is swallowed with the others.
TF_DataModule& dm() {
  if (!F_DataModule) throw qdb::DbError(qdb::DbError::Kind::Statement, QStringLiteral("data module is not created"));
  return *F_DataModule;
}

QString firstValue(qdb::Query& q, const QString& sql, const QVariantMap& params) {
  setQuerySql(q, sql);
  q.setParams(params);
  q.open();
  // The text is copied out before the close, so the shared query is free again on return. A
  // missing row and an empty field give the same result; a caller that must tell them apart needs
  // another way.
  QString result = q.eof() ? QString() : q.field(0).asText();
  q.close();
  return result;
}

bool isPlainIdentifier(const QString& name) {
  // "tmp_1" passes; "1tmp" and names with a space or a bracket don't, so the name can't end the [
  // ] quoting in dropTable.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return pattern.match(name).hasMatch();
}

}  // namespace

void setQuerySql(qdb::Query& query, const QString& sql) {
  query.close();
  query.setSql(sql);
}

QString queryValue(const QString& sql, const QVariantMap& params) { return firstValue(dm().QueryTmp, sql, params); }

QString queryValueZt(const QString& sql, const QVariantMap& params) { return firstValue(dm().QueryTmpZT, sql, params); }

void execSql(const QString& sql, const QVariantMap& params) {
  qdb::Query& q = dm().QueryTmp;
  setQuerySql(q, sql);
  q.setParams(params);
  q.exec();
}

void openSelect(const QString& sql, const QVariantMap& params) { openQuery(dm().QuerySelect, sql, params); }

QString selectedText(const QString& column) {
  const qdb::Query& q = dm().QuerySelect;
  // The row is asked for by its index, so emptiness is tested first.
  return q.isEmpty() ? QString() : qdb::Field(q.value(0, column)).asText();
}

void openQuery(qdb::Query& query, const QString& sql, const QVariantMap& params) {
  setQuerySql(query, sql);
  query.setParams(params);
  query.open();
}

const qdb::Dialect& sqlDialect() { return dm().ADOConn.dialect(); }

void dropTable(const QString& table) {
  // A table name can't be a parameter: only a plain name that the catalogue knows is dropped.
  if (!isPlainIdentifier(table)) return;
  try {
    if (!dm().ADOConn.tableExists(table)) return;
    execSql(QStringLiteral("drop table [%1]").arg(table));
  } catch (const qdb::DbError&) {
    // A table that can't be dropped stays; the create that follows reports it.
  }
}

QString dataFilePath(const QString& fileName) { return qos::dataSubDir(QStringLiteral("data")) + fileName; }

void connectDatabase(const QString& fileName) {
  QDir().mkpath(qos::dataSubDir(QStringLiteral("data")));
  if (std::optional<qdb::ServerAddress> server = core::configuredServer()) {
    // The file name picks the account set's database; only this local copy of the address is
    // changed, not the setting.
    server->database = core::serverDatabaseOf(fileName, server->database);
    dm().ADOConn.open(*server);
    refreshServerFunctions(dm().ADOConn);  // a database an earlier version made rounds as this one
  } else {
    dm().ADOConn.open(dataFilePath(fileName), core::databasePassword());
  }
  forgetOwnCompany();  // another file, another company
}

void connectCodeInfo() {
  QDir().mkpath(qos::dataSubDir(QStringLiteral("data")));
  if (const std::optional<qdb::ServerAddress> server = core::configuredServer())
    dm().ADOConnZT.open(core::serverCatalogue(*server));
  else
    dm().ADOConnZT.open(dataFilePath(QStringLiteral("codeinfo.dll")), core::databasePassword());
  // Runs after either branch, as it needs the open connection, whether that is the server's
  // catalogue or the local file.
  ensureAccountSetList(dm().ADOConnZT);
}

void closeCodeInfo() { dm().ADOConnZT.close(); }

void connectExcel(const QString& path) { dm().XLSConn.prepare(path); }

// The path is ignored: there is one workbook connection, and that one is closed.
void closeExcel(const QString&) { dm().XLSConn.close(); }
