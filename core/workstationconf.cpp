/*
 * Works out the file's path on every call and opens it afresh, so no settings object is shared
 * between callers.
 */
#include "core/workstationconf.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/serversettings.h"

using namespace Qt::StringLiterals;

namespace core {

QString workstationConfFile() {
  const QString path = qEnvironmentVariable("QUARROW_WORKSTATION_CONF");
  if (!path.isEmpty()) return path;
  return QFileInfo(serverSettingsFile()).absolutePath() + u"/workstation.conf"_s;
}

QVariant workstationValue(const QString& key, const QVariant& fallback) {
  const QSettings file(workstationConfFile(), QSettings::IniFormat);
  return file.value(key, fallback);
}

bool workstationHas(const QString& key) {
  const QSettings file(workstationConfFile(), QSettings::IniFormat);
  return file.contains(key);
}

bool setWorkstationValues(const QList<std::pair<QString, QVariant>>& values) {
  const QString path = workstationConfFile();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSettings file(path, QSettings::IniFormat);
  for (const auto& [key, value] : values) {
    // An empty string is not a null QVariant: it is stored, and workstationHas then answers true
    // for its key.
    if (value.isNull())
      file.remove(key);
    else
      file.setValue(key, value);
  }
  // The write has to be forced before the status is read, or a failed write would still look like
  // success.
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace core
