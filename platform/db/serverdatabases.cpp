/*
 * Looks up, creates, drops and renames databases over a connection the caller supplies. A name is
 * bound as a value where the statement allows it; elsewhere it passes through quotedDatabaseName,
 * which throws before that statement is sent. PostgreSQL won't drop or rename the database a
 * session is connected to, so those calls need a connection to another one.
 */
#include "platform/db/serverdatabases.h"

#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

// The name quoted for a statement that can't take it as a value; refused unless plain.
QString quotedDatabaseName(const QString& name) {
  if (!isServerDatabaseName(name))
    throw DbError(DbError::Kind::Statement, u"not a database name: "_s + name, DbError::Cause::Other);
  return u"\""_s + name + u"\""_s;
}

}  // namespace

bool isServerDatabaseName(const QString& name) {
  // One first character and up to 62 more make 63, PostgreSQL's usual limit for a name.
  static const QRegularExpression plain(u"^[a-z_][a-z0-9_]{0,62}$"_s);
  return plain.match(name).hasMatch();
}

bool serverDatabaseExists(Database& on, const QString& name) {
  Statement st(on, u"select 1 from pg_database where datname = :name"_s);
  st.bind({{u"name"_s, name}});
  return st.step();
}

int otherConnectionsTo(Database& on, const QString& name) {
  // Workstations only: the server's own workers (a vacuum of the database) are no one's work.
  Statement st(on,
               u"select count(*) from pg_stat_activity where datname = :name and pid <> pg_backend_pid() "
               "and backend_type = 'client backend'"_s);
  st.bind({{u"name"_s, name}});
  return st.step() ? int(st.columnInteger(0)) : 0;
}

void createServerDatabase(Database& on, const QString& name) {
  // PostgreSQL accepts a differing encoding or collation only when copying template0, and refuses
  // this statement inside a transaction.
  on.exec(u"create database %1 template template0 encoding 'UTF8' lc_collate 'C' lc_ctype 'C'"_s.arg(
      quotedDatabaseName(name)));
}

void dropServerDatabase(Database& on, const QString& name) {
  const QString target = quotedDatabaseName(name);
  // The server would refuse as well; counting first gives the error its Busy cause.
  if (otherConnectionsTo(on, name) > 0)
    throw DbError(DbError::Kind::Statement, u"database %1 is in use by another workstation"_s.arg(name),
                  DbError::Cause::Busy, on.path());
  on.exec(u"drop database if exists "_s + target);
}

void renameServerDatabase(Database& on, const QString& from, const QString& to) {
  // PostgreSQL refuses this while other sessions are connected to the old name.
  on.exec(u"alter database %1 rename to %2"_s.arg(quotedDatabaseName(from), quotedDatabaseName(to)));
}

}  // namespace qdb
