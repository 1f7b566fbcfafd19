/*
 * Holds a lock file in the user's runtime folder, or in the temp folder when there is none, for as
 * long as the guard lives; the constructor tries once and does not wait.
 */
#include "platform/os/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace qos {

namespace {
QString lockFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}
}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& mutexName)
    : lock_(std::make_unique<QLockFile>(lockFolder() + "/" + mutexName + ".lock")) {
  lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
  acquired_ = lock_->tryLock(0);
}

QString SingleInstanceGuard::lockIdentity() const { return QSysInfo::machineHostName() + u'\n' + lock_->fileName(); }

SingleInstanceGuard::~SingleInstanceGuard() {
  // A guard that did not get the lock has nothing to release.
  if (acquired_) lock_->unlock();
}

}  // namespace qos
