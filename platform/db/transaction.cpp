#include "platform/db/transaction.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QScopeGuard>

#include "platform/db/database.h"

namespace qdb {
namespace {
QString savepointName(int level) { return QStringLiteral("sp_%1").arg(level); }
}  // namespace

Transaction::Transaction(Database& db, Mode mode) : db_(db), level_(db.depth_ + 1) {
  if (level_ == 1 && mode == Mode::Write) {
    QElapsedTimer waited;
    waited.start();
    tookTurn_ = db_.takeWriterTurn();
    try {
      db_.exec(QStringLiteral("begin immediate"));
    } catch (...) {
      if (tookTurn_) db_.leaveWriterTurn();
      throw;
    }
    db_.lastWriteWaitMs_ = waited.nsecsElapsed() / 1e6;
  } else if (level_ == 1) {
    db_.exec(QStringLiteral("begin deferred"));
  } else {
    db_.exec(QStringLiteral("savepoint ") + savepointName(level_));
  }
  db_.depth_ = level_;
}

void Transaction::finished() {
  if (!tookTurn_) return;
  tookTurn_ = false;
  db_.leaveWriterTurn();
}

Transaction::~Transaction() {
  if (!active_) return;
  try {
    rollback();
  } catch (...) {
    // A rollback that fails leaves nothing more to undo; a destructor must not throw.
  }
}

void Transaction::commit() {
  if (!active_) return;
  if (level_ == 1)
    db_.exec(QStringLiteral("commit"));
  else
    db_.exec(QStringLiteral("release ") + savepointName(level_));
  active_ = false;
  db_.depth_ = level_ - 1;
  finished();
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  db_.depth_ = level_ - 1;
  // After a full disk or an I/O error the engine may have rolled the whole transaction back
  // itself: there is nothing left to undo then.
  if (!db_.isOpen() || sqlite3_get_autocommit(db_.handle())) return finished();
  if (level_ == 1) {
    // The turn is left even when the rollback fails: the engine ends the transaction then.
    const auto leave = qScopeGuard([this] { finished(); });
    db_.exec(QStringLiteral("rollback"));
  } else {
    db_.exec(QStringLiteral("rollback to ") + savepointName(level_));
    db_.exec(QStringLiteral("release ") + savepointName(level_));
  }
}

}  // namespace qdb
