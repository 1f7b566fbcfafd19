/*
 * Appends lines to error.log, opening and closing the file for each one. appendErrorLog() makes
 * the folder, rotates a full log and only then opens it, since the rotation renames the file that
 * the new line would otherwise go into.
 */
#include "platform/os/errorlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

namespace qos {

namespace {

constexpr qint64 kDefaultLimit = 1024 * 1024;
constexpr int kKeptLogs = 2;

qint64& limit() {
  static qint64 bytes = kDefaultLimit;
  return bytes;
}

// $XDG_STATE_HOME when it names an absolute folder, as the XDG base directories say, else
// ~/.local/state.
QString stateHome() {
  const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
  if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
  return QDir::homePath() + u"/.local/state"_s;
}

QString logDir() {
  if (!isInstalled()) return dataDir();
  return stateHome() + u"/quarrow/"_s;
}

QString keptLog(const QString& log, int n) { return log + u'.' + QString::number(n); }

// error.log becomes error.log.1, error.log.1 error.log.2, and the oldest goes.
void rotate(const QString& log) {
  QFile::remove(keptLog(log, kKeptLogs));
  // Runs from the oldest down, as QFile::rename() does not replace an existing file: .2 is already
  // gone, .1 becomes .2, and then the log can become .1.
  for (int n = kKeptLogs - 1; n >= 1; --n) QFile::rename(keptLog(log, n), keptLog(log, n + 1));
  QFile::rename(log, keptLog(log, 1));
}

}  // namespace

QString errorLogPath() { return logDir() + u"error.log"_s; }

bool appendErrorLog(const QString& line) {
  const QString path = errorLogPath();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  // The size is checked before the line is added, so a log may end past the limit by its last
  // line. A missing log has size 0 and is not rotated.
  if (QFileInfo(path).size() >= limit()) rotate(path);
  QFile log(path);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
  const QByteArray bytes = (line + u'\n').toUtf8();
  return log.write(bytes) == bytes.size() && log.flush();
}

void setErrorLogLimit(qint64 bytes) { limit() = bytes > 0 ? bytes : kDefaultLimit; }

}  // namespace qos
