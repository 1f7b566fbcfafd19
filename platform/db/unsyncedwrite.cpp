#include "platform/db/unsyncedwrite.h"

#include <QStringList>

#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

QString firstValue(Database& db, const QString& sql) {
  Statement& st = db.cached(sql);
  QString value;
  if (st.step()) value = st.column(0).toString();
  st.reset();
  return value;
}

}  // namespace

UnsyncedWrite::UnsyncedWrite(Database& db) : db_(db) {
  if (db.transactionDepth() > 0) return;
  if (db.engine() == Engine::Postgres) {
    // The levels the server names; whatever it says is one of them, never pasted otherwise.
    static const QStringList levels{u"on"_s, u"remote_apply"_s, u"remote_write"_s, u"local"_s};
    const QString level = firstValue(db, u"show synchronous_commit"_s);
    if (!levels.contains(level)) return;
    db.cached(u"set synchronous_commit = off"_s).run();
    restore_ = u"set synchronous_commit = "_s + level;
    return;
  }
  const int level = firstValue(db, u"pragma synchronous"_s).toInt();
  if (level <= 1) return;  // off or normal already
  db.cached(u"pragma synchronous = normal"_s).run();
  restore_ = u"pragma synchronous = %1"_s.arg(level);
}

UnsyncedWrite::~UnsyncedWrite() {
  if (restore_.isEmpty() || !db_.isOpen()) return;
  try {
    db_.cached(restore_).run();
  } catch (const std::exception&) {
    // The connection keeps the lighter setting; nothing is lost by it but the wait.
  }
}

}  // namespace qdb
