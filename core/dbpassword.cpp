/*
 * Looks the database key up afresh on each call and stops at the first source that gives a
 * non-empty one. A key written by saveDatabasePassword is therefore found by the next
 * databasePassword call, unless the environment variable is set.
 */
#include "core/dbpassword.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace core {
namespace {
// The key every database of the system was made with unless the shop set its own.
constexpr char kDefaultPassword[] = "qr7Wx2";
constexpr char kEnvironmentVariable[] = "QUARROW_DB_PASSWORD";
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

QString databasePasswordFile() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return base + "/quarrow/database-password";
}

QString databasePassword() {
  const QByteArray env = qgetenv(kEnvironmentVariable);
  if (!env.isEmpty()) return QString::fromUtf8(env);
  QFile file(databasePasswordFile());
  if (file.open(QIODevice::ReadOnly)) {
    // Trimming drops a line break an editor may have added; a file of blanks counts as no setting.
    const QString saved = QString::fromUtf8(file.readAll()).trimmed();
    if (!saved.isEmpty()) return saved;
  }
  return builtInDatabasePassword();
}

QString builtInDatabasePassword() { return QString::fromLatin1(kDefaultPassword); }

bool saveDatabasePassword(const QString& password) {
  const QString path = databasePasswordFile();
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile replaces the old file only at commit, so a failed write leaves the earlier key in
  // place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.setPermissions(kOwnerOnly);
  file.write(password.toUtf8());
  if (!file.commit()) return false;
  // False here means the key is already saved but its permissions could not be set.
  return QFile::setPermissions(path, kOwnerOnly);
}

}  // namespace core
