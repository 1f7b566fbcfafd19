/*
 * Reads table and index names from the engine's own catalogue, with the SQL chosen by the
 * connection's engine: the server's queries keep to the current schema, the file's read
 * sqlite_master.
 */
#include "platform/db/catalogue.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace qdb {

bool holdsAnyTable(Database& db) {
  Statement st(db, db.engine() == Engine::Postgres
                       ? u"select 1 from information_schema.tables where table_schema = current_schema() limit 1"_s
                       : u"select 1 from sqlite_master where type = 'table' limit 1"_s);
  return st.step();
}

namespace {

// Parameters must be bound before this call, as it steps the statement to its end; no rows give an
// empty list.
QStringList firstColumn(Statement& st) {
  QStringList names;
  while (st.step()) names << st.column(0).toString();
  return names;
}

}  // namespace

// information_schema.tables lists views as well, hence the 'BASE TABLE' test; sqlite_master gives
// views a type of their own.
QStringList tableNames(Database& db) {
  Statement st(db, db.engine() == Engine::Postgres
                       ? u"select table_name from information_schema.tables where table_schema = current_schema() "
                         "and table_type = 'BASE TABLE' order by table_name"_s
                       : u"select name from sqlite_master where type = 'table' order by name"_s);
  return firstColumn(st);
}

// PostgreSQL folds unquoted names to lower case, so the given name is lowered to match: Items
// finds items. The file compares without regard to case instead.
QStringList indexNames(Database& db, const QString& table) {
  // The file lists the index of a key made with the table without a statement of its own.
  Statement st(db,
               db.engine() == Engine::Postgres
                   ? u"select c.relname from pg_catalog.pg_index i join pg_catalog.pg_class c on c.oid = i.indexrelid "
                     "join pg_catalog.pg_class t on t.oid = i.indrelid join pg_catalog.pg_namespace n on n.oid = "
                     "t.relnamespace where n.nspname = current_schema() and t.relname = lower(:table) and not "
                     "i.indisprimary order by c.relname"_s
                   : u"select name from sqlite_master where type = 'index' and tbl_name = :table collate nocase "
                     "and sql is not null order by name"_s);
  st.bind({{u"table"_s, table}});
  return firstColumn(st);
}

}  // namespace qdb
