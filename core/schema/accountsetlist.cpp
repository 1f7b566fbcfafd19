/*
 * Defines the account-set table and makes sure it exists on the given connection. A table already
 * there only has its text rules set. A missing one is created, given its text rules and filled
 * from the definition's default rows, in one transaction.
 */
#include "core/schema/accountsetlist.h"

#include "core/schema/textrules.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

const TableDef& XtztTableDef() {
  static const TableDef def{
      "jxc_xtzt",
      {
          {"zt_sn", "varchar (8)"},
          {"zt_name", "nvarchar (32)"},
          {"zt_default", "bit"},
          {"zt_forbid", "bit"},
          {"zt_note", "nvarchar (32)"},
          {"zt_dbname", "varchar (64)"},
          {"zt_dbpwd", "varchar (64)"},
      },
      TableDef::IdStyle::Counter,
      [] {
        return QList<QVariantMap>{
            {{"zt_sn", "100001"},
             {"zt_name", "系统帐套"},
             {"zt_default", 1},
             {"zt_forbid", 0},
             {"zt_note", ""},
             {"zt_dbname", "jxc.mdb"},
             {"zt_dbpwd", ""}},
        };
      },
  };
  return def;
}

using namespace Qt::StringLiterals;

void ensureAccountSetList(qdb::Database& db) {
  const TableDef& def = XtztTableDef();
  if (db.tableExists(def.name)) {
    // A list an older version made keeps the server's text rules from now on.
    setTableTextRules(db, def);
    return;
  }
  // The next call asks only whether the table exists, so a table committed without its default row
  // would never be given one.
  qdb::Transaction transaction(db);
  // On a server, the list's catalogue database gets the text columns' extension first.
  if (db.engine() == qdb::Engine::Postgres) db.exec(u"create extension if not exists citext"_s);
  db.exec(createStatement(def, db.engine()));
  setTableTextRules(db, def);
  for (const QVariantMap& row : def.defaultRows()) {
    QVariantMap values;
    // insertStatement fills values through the pointer, and exec needs them to bind the
    // statement's parameters.
    const QString sql = insertStatement(def.name, row, &values);
    db.exec(sql, values);
  }
  transaction.commit();
}
