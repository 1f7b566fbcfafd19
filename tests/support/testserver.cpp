#include "tests/support/testserver.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <stdexcept>

#include "core/datamodule.h"
#include "core/dbpassword.h"
#include "core/schema/drivers.h"
#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/schema/serverschema.h"
#include "core/schema/tabledef.h"
#include "core/serversettings.h"
#include "core/upgrade.h"

using namespace Qt::StringLiterals;

namespace {

// The database of the process's cases, the case's schema in it, and the database the case
// works on (that one, or a copy of the whole schema's template).
QString processDatabase;
QString caseSchema;
QString caseDatabase;
int casesMade = 0;

[[noreturn]] void failed(PGconn* connection, const QByteArray& what) {
  throw std::runtime_error(what.toStdString() + ": " + PQerrorMessage(connection));
}

// A connection of the test run's own to a database of the cluster (the maintenance database
// "postgres" unless named).
class Connection {
 public:
  explicit Connection(const QString& database = u"postgres"_s) {
    const QByteArray keywords = testServerAddress(database).connectionString(false).toUtf8();
    conn_ = PQconnectdb(keywords.constData());
    if (PQstatus(conn_) != CONNECTION_OK) failed(conn_, "connecting to the test server");
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
  }
  ~Connection() { PQfinish(conn_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void run(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    PGresult* r = PQexec(conn_, text.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    if (!ok) failed(conn_, text);
  }
  bool databaseExists(const QString& name) {
    const QByteArray value = name.toUtf8();
    const char* values[] = {value.constData()};
    PGresult* r = PQexecParams(conn_, "select 1 from pg_database where datname = $1", 1, nullptr, values, nullptr,
                               nullptr, 0);
    const bool exists = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    PQclear(r);
    return exists;
  }

 private:
  PGconn* conn_ = nullptr;
};

// Names made here are lower-case letters, digits and underscores: quoted all the same.
QString quotedName(const QString& name) { return u"\""_s + name + u"\""_s; }

QString hashOf(const QByteArray& content) {
  return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(16));
}

// The template of the cases' empty databases, by the statements that make it.
QString emptyTemplateName() {
  static const QString name = u"quarrow_empty_"_s + hashOf(serverPreambleStatements().join(u'\n').toUtf8());
  return name;
}

// The template of the whole schema, by what createAllTables() would write now.
QString fullTemplateName() {
  QByteArray content;
  QDataStream out(&content, QIODevice::WriteOnly);
  out << serverPreambleStatements() << currentSchemaVersion;
  for (const TableDef* def : allTableDefs()) {
    out << createStatement(*def, qdb::Engine::Postgres);
    for (const IndexDef& index : indexesOf(*def)) out << index.createStatement();
    if (def->defaultRows)
      for (const QVariantMap& row : def->defaultRows()) out << row;
  }
  return u"quarrow_full_"_s + hashOf(content);
}

// Every process of the run makes a template at most once, and only one at a time: the others
// wait for it under the run's lock.
class TemplateLock {
 public:
  explicit TemplateLock(Connection& c) : c_(c) { c_.run(u"select pg_advisory_lock(7340021)"_s); }
  ~TemplateLock() {
    try {
      c_.run(u"select pg_advisory_unlock(7340021)"_s);
    } catch (...) {
    }
  }

 private:
  Connection& c_;
};

void makeEmptyTemplate(Connection& maintenance) {
  const QString name = emptyTemplateName();
  if (maintenance.databaseExists(name)) return;
  maintenance.run(u"create database %1 template template0"_s.arg(quotedName(name)));
  Connection made(name);
  for (const QString& statement : serverPreambleStatements()) made.run(statement);
}

void writeSetting(const QString& programFolder, const QString& database) {
  const QString file = QDir(programFolder).filePath(u"server.conf"_s);
  qputenv("QUARROW_SERVER_CONF", file.toUtf8());
  core::ServerSettings settings;
  settings.onServer = true;
  settings.address = testServerAddress(database);
  if (!core::writeServerSettings(settings)) throw std::runtime_error("the test's server setting was not written");
}

}  // namespace

bool testsOnServer() {
  static const bool on = qEnvironmentVariable("QUARROW_TEST_POSTGRES") == u"1"_s;
  return on;
}

qdb::ServerAddress testServerAddress(const QString& database) {
  qdb::ServerAddress a;
  a.host = qEnvironmentVariable("PGHOST", u"/var/run/postgresql"_s);
  a.port = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
  a.user = qEnvironmentVariable("PGUSER", u"quarrow"_s);
  a.database = database;
  a.tls = qdb::ServerAddress::Tls::Off;
  return a;
}

namespace {

// The case's empty database: a schema of its own in the process's database.
void makeCaseSchema() {
  Connection maintenance;
  {
    TemplateLock lock(maintenance);
    makeEmptyTemplate(maintenance);
  }
  // The empty database of a case is a schema of its own in the process's database, made in a
  // moment; the program's connections find it first on their search path (PGOPTIONS), the
  // extension and the functions after it.
  if (processDatabase.isEmpty()) {
    processDatabase = u"quarrow_process_%1"_s.arg(::getpid());
    maintenance.run(u"drop database if exists %1 with (force)"_s.arg(quotedName(processDatabase)));
    maintenance.run(u"create database %1 template %2 strategy file_copy"_s.arg(quotedName(processDatabase),
                                                                               quotedName(emptyTemplateName())));
    std::atexit([] {
      try {
        Connection(u"postgres"_s).run(u"drop database if exists %1 with (force)"_s.arg(quotedName(processDatabase)));
      } catch (...) {
      }
    });
  }
  caseSchema = u"quarrow_case_%1"_s.arg(++casesMade);
  Connection(processDatabase).run(u"create schema %1"_s.arg(quotedName(caseSchema)));
  qputenv("PGOPTIONS", (u"-c search_path="_s + caseSchema + u",public"_s).toUtf8());
  caseDatabase = processDatabase;
}

}  // namespace

QString makeCaseDatabase(const QString& programFolder) {
  makeCaseSchema();
  writeSetting(programFolder, caseDatabase);
  return caseDatabase;
}

qdb::ServerAddress makeEmptyServerDatabase() {
  makeCaseSchema();
  return testServerAddress(caseDatabase);
}

void openAnotherConnection(qdb::Database& db) {
  const qdb::Database& main = F_DataModule->ADOConn;
  if (main.engine() == qdb::Engine::Postgres)
    db.open(testServerAddress(caseDatabase));
  else
    db.open(main.path(), core::databasePassword());
}

void replaceCaseDatabaseWithFullSchema() {
  qdb::Database& db = F_DataModule->ADOConn;
  db.close();
  Connection maintenance;
  const QString full = fullTemplateName();
  {
    TemplateLock lock(maintenance);
    if (!maintenance.databaseExists(full)) {
      // Built in a database of its own, then kept under the template's name.
      const QString building = full + u"_building"_s;
      maintenance.run(u"drop database if exists %1 with (force)"_s.arg(quotedName(building)));
      maintenance.run(u"create database %1 template %2"_s.arg(quotedName(building), quotedName(emptyTemplateName())));
      db.open(testServerAddress(building));
      createAllTables();
      db.close();
      maintenance.run(u"alter database %1 rename to %2"_s.arg(quotedName(building), quotedName(full)));
    }
  }
  if (caseDatabase != processDatabase)
    maintenance.run(u"drop database if exists %1 with (force)"_s.arg(quotedName(caseDatabase)));
  caseDatabase = u"quarrow_full_case_%1_%2"_s.arg(::getpid()).arg(casesMade);
  maintenance.run(
      u"create database %1 template %2 strategy file_copy"_s.arg(quotedName(caseDatabase), quotedName(full)));
  writeSetting(QFileInfo(core::serverSettingsFile()).absolutePath(), caseDatabase);
  db.open(testServerAddress(caseDatabase));
}

void dropCaseDatabase() {
  if (caseDatabase.isEmpty()) return;
  if (caseDatabase == processDatabase)
    Connection(processDatabase).run(u"drop schema if exists %1 cascade"_s.arg(quotedName(caseSchema)));
  else
    Connection().run(u"drop database if exists %1 with (force)"_s.arg(quotedName(caseDatabase)));
  caseDatabase.clear();
  qunsetenv("QUARROW_SERVER_CONF");
  qunsetenv("PGOPTIONS");
}
