#include "platform/db/statementlog.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

struct StatementLog {
  QMutex mutex;
  QFile file;
  QSet<QString> seen;
  QString context;
};

// Null when the record is off; read once, at the first statement.
StatementLog* statementLog() {
  static StatementLog* const log = []() -> StatementLog* {
    const QString folder = qEnvironmentVariable("QUARROW_SQL_LOG");
    if (folder.isEmpty()) return nullptr;
    auto* log = new StatementLog;
    QDir().mkpath(folder);
    log->file.setFileName(QDir(folder).filePath(u"statements-%1.jsonl"_s.arg(::getpid())));
    if (!log->file.open(QIODevice::Append | QIODevice::WriteOnly)) {
      delete log;
      return nullptr;
    }
    return log;
  }();
  return log;
}

// The callers' return addresses, each as "module+0xoffset" (an offset into the module that
// addr2line reads with the module's line tables).
QJsonArray callerFrames() {
  void* frames[24];
  const int count = ::backtrace(frames, int(std::size(frames)));
  QJsonArray out;
  for (int i = 1; i < count; ++i) {
    Dl_info info{};
    if (!::dladdr(frames[i], &info) || !info.dli_fname) continue;
    // A return address is the instruction after the call: one byte back is inside it.
    const auto offset = quintptr(frames[i]) - quintptr(info.dli_fbase) - 1;
    out.append(u"%1+0x%2"_s.arg(QString::fromLocal8Bit(info.dli_fname), QString::number(offset, 16)));
  }
  return out;
}

// The fragments this thread's dialect gave lately, each once: the file's text and the server's.
// A statement is built of fragments given just before it is prepared, or kept from a little
// earlier (one fragment serving a few statements); the oldest are forgotten.
std::vector<std::pair<QString, QString>>& notedFragments() {
  thread_local std::vector<std::pair<QString, QString>> fragments;
  return fragments;
}
constexpr std::size_t kNotedFragments = 64;

// The statement with the server's fragments in place of the file's, the longest first (a
// fragment may hold another one given before it).
QString withServerFragments(const QString& sql) {
  auto fragments = notedFragments();
  std::stable_sort(fragments.begin(), fragments.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  QString server = sql;
  for (const auto& [file, fragment] : fragments)
    if (!file.isEmpty()) server.replace(file, fragment);
  return server;
}

}  // namespace

void noteServerFragment(const QString& file, const QString& server) {
  if (file == server) return;
  auto& fragments = notedFragments();
  const auto same = std::find_if(fragments.begin(), fragments.end(), [&](const auto& f) { return f.first == file; });
  if (same != fragments.end()) fragments.erase(same);
  fragments.emplace_back(file, server);
  if (fragments.size() > kNotedFragments) fragments.erase(fragments.begin());
}

bool statementLogIsOn() { return statementLog() != nullptr; }

void setStatementLogContext(const QString& context) {
  if (StatementLog* log = statementLog()) {
    QMutexLocker lock(&log->mutex);
    log->context = context;
  }
}

void logStatementText(const QString& sql) {
  StatementLog* log = statementLog();
  if (!log) return;
  QMutexLocker lock(&log->mutex);
  if (log->seen.contains(sql)) return;
  log->seen.insert(sql);
  const QString server = withServerFragments(sql);
  QJsonObject record{{u"sql"_s, sql},
                     {u"program"_s, QCoreApplication::applicationName()},
                     {u"context"_s, log->context},
                     {u"frames"_s, callerFrames()}};
  if (server != sql) record.insert(u"server"_s, server);
  log->file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
  log->file.flush();
}

}  // namespace qdb
