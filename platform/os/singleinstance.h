#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace qos {

// Keeps a second process of one program from running on the same desktop session.
// The lock is named after the program's mutex name and held until the guard is destroyed;
// a lock left by a process that died is taken over.
class SingleInstanceGuard {
 public:
  explicit SingleInstanceGuard(const QString& mutexName);
  ~SingleInstanceGuard();
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  // True when another process already holds the lock.
  bool alreadyRunning() const { return !acquired_; }
  // The lock held: this computer's name and the lock file's path. No two processes holding
  // locks of one identity run at once.
  QString lockIdentity() const;

 private:
  std::unique_ptr<QLockFile> lock_;
  bool acquired_ = false;
};

}  // namespace qos
