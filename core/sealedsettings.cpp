#include "core/sealedsettings.h"

#include <QList>

#include "core/sealedsecret.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace core {

namespace {

// Each secret's purpose is the name of the column that keeps it, as its settings form seals it.
struct SealedColumn {
  QString table, column;
  QString purpose() const { return table + u'.' + column; }
};

const QList<SealedColumn>& sealedColumns() {
  static const QList<SealedColumn> columns{{u"jxc_ftpcs"_s, u"ftp_pwd"_s}, {u"jxc_smscs"_s, u"sms_pwd"_s}};
  return columns;
}

struct Resealed {
  qint64 id;
  QString value;
};

// The rows of the column whose value is to be sealed again, with their new values.
QList<Resealed> resealedRows(qdb::Database& db, const SealedColumn& c, const QString& from, const QString& to) {
  QList<Resealed> rows;
  qdb::Statement st(db, u"select id, %1 from %2"_s.arg(c.column, c.table));
  while (st.step()) {
    const QString stored = st.column(1).toString();
    if (stored.isEmpty()) continue;
    UnsealedSecret secret = unsealSecretUnder(stored, c.purpose(), from);
    if (secret.refused) continue;  // sealed under `to` already, or damaged
    rows.append({st.columnInteger(0), sealSecretUnder(secret.text, c.purpose(), to)});
  }
  return rows;
}

}  // namespace

void resealSettingsSecrets(qdb::Database& db, const QString& from, const QString& to) {
  if (from == to) return;
  qdb::Transaction transaction(db);
  for (const SealedColumn& c : sealedColumns()) {
    // A backup of an older version may lack the table or the column: it has no secret there.
    if (!db.tableExists(c.table) || !db.columnNames(c.table).contains(c.column, Qt::CaseInsensitive)) continue;
    for (const Resealed& row : resealedRows(db, c, from, to))
      db.exec(u"update %1 set %2 = :value where id = :id"_s.arg(c.table, c.column),
              {{u"value"_s, row.value}, {u"id"_s, row.id}});
  }
  transaction.commit();
}

}  // namespace core
