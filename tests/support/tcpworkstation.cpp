/*
 * Derives a loopback TCP setting from the server setting in force, keeping its remaining fields,
 * and can move the running process onto it. The setting in force is found through
 * QUARROW_SERVER_CONF, so the order of reading, switching and restoring that variable matters.
 */
#include "tests/support/tcpworkstation.h"

#include <stdexcept>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/serversettings.h"

using namespace Qt::StringLiterals;

quint16 clusterTcpPort() {
  const int port = qEnvironmentVariableIntValue("PGPORT");
  // An unset or non-numeric PGPORT reads as 0 and so gives 5432.
  return quint16(port > 0 ? port : 5432);
}

QString writeTcpWorkstationSetting(const QString& file, quint16 port) {
  const std::optional<qdb::ServerAddress> current = core::configuredServer();
  if (!current) throw std::runtime_error("the case's database is not on a server");
  core::ServerSettings settings;
  settings.onServer = true;
  settings.address = *current;
  settings.address.host = u"127.0.0.1"_s;
  settings.address.port = port;
  settings.address.tls = qdb::ServerAddress::Tls::Off;
  settings.address.password.clear();
  const QByteArray before = qgetenv("QUARROW_SERVER_CONF");
  qputenv("QUARROW_SERVER_CONF", file.toUtf8());
  const bool written = core::writeServerSettings(settings);
  // Put back before the result is checked, so a failed write throws with the process still on its
  // former setting.
  qputenv("QUARROW_SERVER_CONF", before);
  if (!written) throw std::runtime_error("the workstation's setting was not written");
  return file;
}

void becomeTcpWorkstation(const QString& file, quint16 port) {
  writeTcpWorkstationSetting(file, port);
  // Must come before the connection is opened, which is to follow the new setting.
  qputenv("QUARROW_SERVER_CONF", file.toUtf8());
  connectDatabase(curDbFile.isEmpty() ? u"jxc.mdb"_s : curDbFile);
}
