/*
 * Keeps the choice between a database file and a server in an INI file and turns it into an
 * address to connect with. Reading takes the values as they stand; serverSettingsFault is a
 * separate step that judges an address and names its first fault. The password is never written
 * here: configuredServer adds it to the address it hands out. The names of the databases beside
 * the main one are computed from the file name alone, so nothing has to be stored to find them
 * again.
 */
#include "core/serversettings.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "core/dbpassword.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

namespace core {
namespace {

constexpr char kPathVariable[] = "QUARROW_SERVER_CONF";

using Tls = qdb::ServerAddress::Tls;

// The TLS modes as the file names them (libpq's words for them).
QString tlsName(Tls tls) {
  switch (tls) {
    case Tls::Off:
      return u"off"_s;
    case Tls::Require:
      return u"require"_s;
    case Tls::VerifyFull:
      return u"verify-full"_s;
  }
  // Reached only by a value outside the cases above; it gets the strictest mode, as an unknown
  // name does in tlsOfName.
  return u"verify-full"_s;
}

// A mode the file does not name reads as the one that checks the certificate.
Tls tlsOfName(const QString& name) {
  if (name == u"off"_s) return Tls::Off;
  if (name == u"require"_s) return Tls::Require;
  return Tls::VerifyFull;
}

// A host name or an address: a comma would make libpq try a list of hosts, blanks and quotes
// are no part of any name.
bool isHostName(const QString& host) {
  static const QRegularExpression pattern(u"^[A-Za-z0-9.:-]{1,253}$"_s);
  return pattern.match(host).hasMatch();
}

// The folder of the server's Unix socket on this computer.
bool isSocketFolder(const QString& host) {
  // A comma is refused here too, since libpq splits its host list at commas before it looks at the
  // leading slash.
  static const QRegularExpression pattern(u"^/[^,\\x00-\\x1f]*$"_s);
  return pattern.match(host).hasMatch();
}

// A database or role name the server takes as it is typed, without quoting.
bool isPlainName(const QString& name) {
  // One leading character and up to 62 more make the 63 that PostgreSQL keeps of a name.
  static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_]{0,62}$"_s);
  return pattern.match(name).hasMatch();
}

using Field = ServerSettingsFault::Field;

}  // namespace

QString serverSettingsFile() {
  const QString path = qEnvironmentVariable(kPathVariable);
  if (!path.isEmpty()) return path;
  return QFileInfo(databasePasswordFile()).absolutePath() + u"/server.conf"_s;
}

ServerSettings readServerSettings() {
  QSettings file(serverSettingsFile(), QSettings::IniFormat);
  file.beginGroup(u"database"_s);
  ServerSettings settings;
  qdb::ServerAddress& a = settings.address;
  // Only the exact word "server" selects the server; a missing file or any other word means the
  // database file.
  settings.onServer = file.value(u"location"_s).toString() == u"server"_s;
  a.host = file.value(u"host"_s).toString().trimmed();
  // The default stands in only for a missing key. Text that is no number becomes 0, which
  // serverSettingsFault refuses, and the time-out below behaves alike.
  a.port = file.value(u"port"_s, a.port).toInt();
  a.database = file.value(u"database"_s).toString().trimmed();
  a.user = file.value(u"user"_s).toString().trimmed();
  a.tls = tlsOfName(file.value(u"tls"_s).toString().trimmed());
  a.caFile = file.value(u"caFile"_s).toString().trimmed();
  a.connectTimeoutSeconds = file.value(u"connectTimeout"_s, a.connectTimeoutSeconds).toInt();
  return settings;
}

bool writeServerSettings(const ServerSettings& settings) {
  QSettings file(serverSettingsFile(), QSettings::IniFormat);
  file.clear();
  file.beginGroup(u"database"_s);
  const qdb::ServerAddress& a = settings.address;
  file.setValue(u"location"_s, settings.onServer ? u"server"_s : u"file"_s);
  file.setValue(u"host"_s, a.host);
  file.setValue(u"port"_s, a.port);
  file.setValue(u"database"_s, a.database);
  file.setValue(u"user"_s, a.user);
  file.setValue(u"tls"_s, tlsName(a.tls));
  file.setValue(u"caFile"_s, a.caFile);
  file.setValue(u"connectTimeout"_s, a.connectTimeoutSeconds);
  file.endGroup();
  // Forces the write now, so that status() tells its outcome; left to the destructor, a failure
  // would come after the return.
  file.sync();
  return file.status() == QSettings::NoError;
}

// The order of the checks decides which message the operator sees: each empty test comes before
// its pattern test, so a blank field is asked for instead of being called malformed.
std::optional<ServerSettingsFault> serverSettingsFault(const qdb::ServerAddress& a) {
  if (a.host.isEmpty()) return ServerSettingsFault{Field::Host, u"请输入数据库服务器的名称或地址！"_s};
  if (!isHostName(a.host) && !isSocketFolder(a.host))
    return ServerSettingsFault{Field::Host, u"服务器名称或地址不正确：只能由字母、数字、“.”、“-”和“:”组成！"_s};
  if (a.port < 1 || a.port > 65535) return ServerSettingsFault{Field::Port, u"端口必须是 1 到 65535 之间的数字！"_s};
  if (a.database.isEmpty()) return ServerSettingsFault{Field::Database, u"请输入数据库名称！"_s};
  if (!isPlainName(a.database))
    return ServerSettingsFault{Field::Database,
                               u"数据库名称不正确：只能由字母、数字和下划线组成，不以数字开头，最多 63 个字符！"_s};
  if (a.user.isEmpty()) return ServerSettingsFault{Field::User, u"请输入数据库用户名！"_s};
  if (!isPlainName(a.user))
    return ServerSettingsFault{Field::User,
                               u"用户名不正确：只能由字母、数字和下划线组成，不以数字开头，最多 63 个字符！"_s};
  if (a.connectTimeoutSeconds < 2 || a.connectTimeoutSeconds > 60)
    return ServerSettingsFault{Field::ConnectTimeout, u"连接超时必须是 2 到 60 秒！"_s};
  if (a.tls == Tls::VerifyFull) {
    if (a.caFile.isEmpty())
      return ServerSettingsFault{Field::CaFile, u"验证服务器证书需要CA证书文件，请选择CA证书文件！"_s};
    if (!QFileInfo(a.caFile).isFile())
      return ServerSettingsFault{Field::CaFile, u"CA证书文件不存在：%1"_s.arg(a.caFile)};
  }
  return std::nullopt;
}

std::optional<qdb::ServerAddress> configuredServer() {
  const ServerSettings settings = readServerSettings();
  if (!settings.onServer || !settings.address.isSet()) return std::nullopt;
  qdb::ServerAddress address = settings.address;
  address.password = databasePassword();
  return address;
}

QString databaseLocationText(const qdb::Database& connection) {
  std::optional<qdb::ServerAddress> server = connection.serverAddress();
  // A closed connection gives way to the setting, but only when that chooses the server.
  if (!connection.isOpen()) {
    const ServerSettings settings = readServerSettings();
    if (settings.onServer) server = settings.address;
  }
  if (!server) return u"本机数据库文件"_s;
  // Brackets keep an IPv6 address apart from the port: "::1" with port 5432 shows as "[::1]:5432".
  const QString host = server->host.contains(u':') ? u"["_s + server->host + u"]"_s : server->host;
  return u"服务器 %1:%2  数据库 %3"_s.arg(host).arg(server->port).arg(server->database);
}

QString serverDatabaseOf(const QString& fileName, const QString& mainDatabase) {
  // Folder, last extension and letter case are dropped, so "2025.mdb" gives "2025", while
  // "a.b.mdb" gives "a.b", whose dot sends it to the hash. Changing any of this would lead
  // existing sets to other database names.
  const QString stem = QFileInfo(fileName).completeBaseName().toLower();
  if (stem == u"jxc"_s) return mainDatabase;
  static const QRegularExpression plain(u"^[a-z0-9_]{1,40}$"_s);
  const QString suffix =
      plain.match(stem).hasMatch()
          ? stem
          : QString::fromLatin1(QCryptographicHash::hash(stem.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
  // The configured name is cut, not the suffix that tells the sets apart: with "2025" it keeps up
  // to 58 characters, and 58 + 1 + 4 makes 63.
  return (mainDatabase.left(63 - suffix.size() - 1) + u"_"_s + suffix);
}

}  // namespace core
