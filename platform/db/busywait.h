#pragma once
// Waiting for another connection's write lock. A connection whose statement finds the
// database locked waits up to its busy timeout; once it has waited longer than kBusyNoticeMs
// the hook is told (true), and told again (false) when the statement goes on or gives up. The
// hook is set by the user interface; it runs on the one thread that uses the connections and
// must not use a database connection itself.
#include <QElapsedTimer>
#include <functional>

namespace qdb {

inline constexpr int kBusyNoticeMs = 500;

using BusyWaitHook = std::function<void(bool waiting)>;
void setBusyWaitHook(BusyWaitHook hook);
// Tells the hook, if one is set.
void notifyBusyWait(bool waiting);

// One connection's waits: how long one may last, since when the current one lasts, and
// whether the hook was told of it. The connection keeps it; its engine's backend waits by it.
class BusyWait {
 public:
  int timeoutMs() const { return timeoutMs_; }
  void setTimeoutMs(int ms) { timeoutMs_ = ms; }

  // The first try of a wait found the lock taken.
  void begin() { since_.start(); }
  qint64 waitedMs() const { return since_.elapsed(); }
  // Tells the hook that the wait is long, once a wait.
  void tell();
  // The statement went on or gave up: the hook hears that the wait is over, when it heard of it.
  void end() {
    if (told_) finish();
  }

 private:
  void finish();

  QElapsedTimer since_;
  int timeoutMs_ = 15000;
  bool told_ = false;
};

}  // namespace qdb
