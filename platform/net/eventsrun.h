#pragma once
// Runs a blocking network call on a worker thread while the calling thread's event loop keeps
// running (windows keep painting, timers and sockets keep working), and returns its result
// once it is in. What the user may do meanwhile is the caller's to restrict.
#include <QEventLoop>
#include <thread>
#include <utility>

namespace qnet {

template <class Call>
auto whileEventsRun(Call call) -> decltype(call()) {
  decltype(call()) result{};
  QEventLoop loop;
  // The worker posts the loop's end; the loop outlives the worker, which is joined below.
  std::thread worker([&] {
    result = call();
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  return result;
}

}  // namespace qnet
