#pragma once
// Waiting for another connection's write lock. A connection whose statement finds the file
// locked waits up to its busy timeout; once it has waited longer than kBusyNoticeMs the hook
// is told (true), and told again (false) when the statement goes on or gives up. The hook is
// set by the user interface; it runs on the one thread that uses the connections and must not
// use a database connection itself.
#include <functional>

namespace qdb {

inline constexpr int kBusyNoticeMs = 500;

using BusyWaitHook = std::function<void(bool waiting)>;
void setBusyWaitHook(BusyWaitHook hook);
// Tells the hook, if one is set.
void notifyBusyWait(bool waiting);

}  // namespace qdb
