#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <algorithm>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

using namespace Qt::StringLiterals;

namespace qdb {

Transaction::Transaction(Database& db, Mode mode) : db_(db), level_(db.depth_ + 1) {
  if (mode == Mode::Joined && db_.depth_ > 0) {
    // A step of the open transaction: its level is the one it joins.
    joined_ = true;
    level_ = db_.depth_;
    return;
  }
  Backend& backend = db_.backend();
  if (level_ == 1 && mode != Mode::Read) {
    QElapsedTimer waited;
    waited.start();
    backend.begin(TransactionKind::Write);
    db_.lastWriteWaitMs_ = waited.nsecsElapsed() / 1e6;
  } else if (level_ == 1) {
    backend.begin(TransactionKind::Read);
  } else {
    backend.savepoint(level_);
  }
  db_.depth_ = level_;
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
    throw DbError(DbError::Kind::Statement, u"a step of the transaction failed; the transaction was rolled back"_s,
                  DbError::Cause::Other, db_.path());
  }
  if (level_ == 1)
    db_.backend().commit();
  else
    db_.backend().releaseSavepoint(level_);
  active_ = false;
  db_.depth_ = level_ - 1;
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
  if (!db_.isOpen()) return;
  Backend& backend = db_.backend();
  if (level_ == 1) {
    // It also leaves the writers' turn when the engine has rolled everything back itself.
    backend.rollback();
  } else if (backend.inTransaction()) {
    backend.rollbackToSavepoint(level_);
  }
}

}  // namespace qdb
