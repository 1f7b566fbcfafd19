#include "platform/db/transaction.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/dberror.h"

namespace qdb {
namespace {
QString savepointName(int level) { return QStringLiteral("sp_%1").arg(level); }
}  // namespace

Transaction::Transaction(Database& db, Mode mode) : db_(db), level_(db.depth_ + 1) {
  if (mode == Mode::Joined && db_.depth_ > 0) {
    // A step of the open transaction: its level is the one it joins.
    joined_ = true;
    level_ = db_.depth_;
    return;
  }
  if (level_ == 1 && mode != Mode::Read) {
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
  if (joined_) {
    active_ = false;
    return;
  }
  if (db_.doomedLevel_ == level_) {
    // A joined step inside failed and its writes are still here: never commit them.
    rollback();
    throw DbError(DbError::Kind::Statement,
                  QStringLiteral("a step of the transaction failed; the transaction was rolled back"),
                  DbError::Cause::Other, db_.path());
  }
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
  if (joined_) {
    // Only the transaction it joined can undo what the step wrote.
    if (db_.depth_ >= level_) db_.doomedLevel_ = db_.doomedLevel_ == 0 ? level_ : std::min(db_.doomedLevel_, level_);
    return;
  }
  db_.depth_ = level_ - 1;
  if (db_.doomedLevel_ >= level_) db_.doomedLevel_ = 0;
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
