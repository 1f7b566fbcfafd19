#include "till/workstation.h"

#include <QSettings>

#include "core/workstation.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

QString defaultDevicePath(const QString& portName) {
  if (portName.startsWith(u"COM"_s)) {
    const int n = portName.mid(3).toInt();
    if (n >= 1) return u"/dev/ttyS"_s + QString::number(n - 1);
  }
  if (portName == u"LPT1"_s) return u"/dev/lp0"_s;
  return {};
}

}  // namespace

QString workstationSettingsPath() { return ::workstationSettingsPath(); }

QString devicePathOf(const QString& portName) {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  const QString path = settings.value(u"devices/"_s + portName).toString().trimmed();
  return path.isEmpty() ? defaultDevicePath(portName) : path;
}

void setDevicePath(const QString& portName, const QString& path) {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  settings.setValue(u"devices/"_s + portName, path.trimmed());
}

QString receiptPrinterQueue() {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  return settings.value(u"devices/printer"_s).toString().trimmed();
}

}  // namespace till
