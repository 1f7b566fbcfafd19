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

}  // namespace qdb
