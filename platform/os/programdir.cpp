#include "platform/os/programdir.h"

#include <QCoreApplication>
#include <QDir>

namespace qos {
namespace {
QString& overriddenDir() {
  static QString dir;
  return dir;
}

QString withSeparator(QString dir) {
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}
}  // namespace

QString programDir() {
  if (!overriddenDir().isEmpty()) return overriddenDir();
  return withSeparator(QCoreApplication::applicationDirPath());
}

QString programSubDir(const QString& name) { return withSeparator(programDir() + name); }

void setProgramDir(const QString& dir) {
  overriddenDir() = dir.isEmpty() ? QString() : withSeparator(QDir(dir).absolutePath());
}

}  // namespace qos
