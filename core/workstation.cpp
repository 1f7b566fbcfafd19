/*
 * Every call opens the ini file anew, and the address is trimmed both when written and when read,
 * so a hand-edited file may carry stray spaces.
 */
#include "core/workstation.h"

#include <QSettings>

#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

QString workstationSettingsPath() { return qos::dataDir() + u"till.ini"_s; }

QString payGatewayUrl() {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  return settings.value(u"payment/gatewayUrl"_s).toString().trimmed();
}

void setPayGatewayUrl(const QString& url) {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  settings.setValue(u"payment/gatewayUrl"_s, url.trimmed());
}
