/*
 * Works out where shipped files are read and where the shop's own files go. An override from
 * setProgramDir() comes first and stands for both folders; without it, isInstalled() decides
 * between the executable's folder and the installed pair. The other functions build their paths on
 * shippedDir() and dataDir(), which end in a separator, so names can be appended directly.
 */
#include "platform/os/programdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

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

QString executableDir() { return withSeparator(QCoreApplication::applicationDirPath()); }

// <prefix>/share/quarrow/ of an installed program, empty for one run from its build folder,
// which has its shipped files beside it.
QString installedShareDir() {
  const QString beside = executableDir();
  // A report entry beside the executable marks a build folder, even if a share folder exists as
  // well.
  if (QFileInfo::exists(beside + u"report"_s)) return {};
  const QString share = QDir::cleanPath(beside + u"../share/quarrow"_s);
  return QFileInfo(share).isDir() ? withSeparator(share) : QString();
}

QString configuredDataDir() {
  const QString fromEnvironment = qEnvironmentVariable("QUARROW_DATA_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  QFile conf(u"/etc/quarrow/quarrow.conf"_s);
  if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
    while (!conf.atEnd()) {
      const QString line = QString::fromUtf8(conf.readLine()).trimmed();
      // 11 is the length of "DataFolder=". The first such line wins and the rest of the file is
      // not read.
      if (line.startsWith(u"DataFolder="_s)) return line.mid(11).trimmed();
    }
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/quarrow"_s;
}

}  // namespace

QString programDir() { return overriddenDir().isEmpty() ? executableDir() : overriddenDir(); }

bool isInstalled() { return overriddenDir().isEmpty() && !installedShareDir().isEmpty(); }

QString shippedDir() {
  if (!isInstalled()) return programDir();
  return installedShareDir();
}

QString shippedSubDir(const QString& name) { return withSeparator(shippedDir() + name); }

QString dataDir() {
  // With an override set isInstalled() is false, so the call leaves here and the folder remembered
  // below can't hide the override.
  if (!isInstalled()) return programDir();
  // Read once: the folder does not move while the program runs.
  static const QString dir = [] {
    const QString made = withSeparator(QDir(configuredDataDir()).absolutePath());
    QDir().mkpath(made);
    shareFilesWithFolderGroup(made);
    return made;
  }();
  return dir;
}

QString dataSubDir(const QString& name) { return withSeparator(dataDir() + name); }

QString ownReportFile(const QString& fileName) { return dataSubDir(u"report"_s) + fileName; }

QString reportFile(const QString& fileName) {
  const QString own = ownReportFile(fileName);
  // Looked up at each call, so a layout saved by the operator is used from the next call on.
  if (QFileInfo::exists(own)) return own;
  return shippedSubDir(u"report"_s) + fileName;
}

QString backupDir() {
  const QString dir = dataSubDir(u"backup"_s);
  QDir().mkpath(dir);
  return dir;
}

bool shareFilesWithFolderGroup(const QString& dir) {
  struct stat folder {};
  if (::stat(QFile::encodeName(dir).constData(), &folder) != 0) return false;
  // Both bits are needed: set-group-ID passes the folder's group on to new files, and group write
  // shows that the group is meant to change them.
  if (!S_ISDIR(folder.st_mode) || (folder.st_mode & S_ISGID) == 0 || (folder.st_mode & S_IWGRP) == 0) return false;
  // umask() can only be read by setting it, so it is set to 0 and then put back without the
  // group's write bit: 022 becomes 002. This holds for the whole process.
  const mode_t mask = ::umask(0);
  ::umask(mask & ~mode_t(S_IWGRP));
  return true;
}

void setProgramDir(const QString& dir) {
  // Made absolute at once, so a later change of the working directory does not move the folders.
  overriddenDir() = dir.isEmpty() ? QString() : withSeparator(QDir(dir).absolutePath());
}

}  // namespace qos
