#pragma once
// Where this workstation's database is: the file in data/ (a shop with one computer, the
// default), or the database a PostgreSQL server keeps for a shop with several workstations.
// The setting is the file server.conf in the user's configuration folder, beside the database
// password file; QUARROW_SERVER_CONF names another. It holds no password: the server role's
// password is the database password (core/dbpassword), kept where that is kept.
#include <QString>
#include <optional>

#include "platform/db/serveraddress.h"

namespace qdb {
class Database;
}

namespace core {

struct ServerSettings {
  bool onServer = false;  // false: the database file
  // The server's address, kept while the file is chosen so that choosing the server again
  // finds it; never with a password.
  qdb::ServerAddress address;
};

// The setting file's path.
QString serverSettingsFile();
// The settings as the file holds them; without a file, the database file and an address of
// defaults (port 5432, the certificate checked, 5 seconds to connect).
ServerSettings readServerSettings();
// Writes the settings (the address's password is left out); false when the file could not be
// written.
bool writeServerSettings(const ServerSettings& settings);

// A field of the settings that cannot be used, and what is wrong with it in the operator's
// words (naming the field).
struct ServerSettingsFault {
  enum class Field { Host, Port, Database, User, CaFile, ConnectTimeout };
  Field field;
  QString message;
};
// The first fault of the address, if any: no server name (or one that is no host name,
// address or socket folder), a port outside 1 to 65535, a database or user that is empty or no
// plain name, a connection time-out outside 2 to 60 seconds, or, when the certificate is
// checked, no CA file or one that does not exist.
std::optional<ServerSettingsFault> serverSettingsFault(const qdb::ServerAddress& address);

// The server this workstation's database is on, with the database password; none when the
// database is the file.
std::optional<qdb::ServerAddress> configuredServer();

// Where the workstation's database is, as the status bars say it: "本机数据库文件", or the
// server, its port and the database — of the connection while it is open, else of the setting.
QString databaseLocationText(const qdb::Database& connection);

// The server's database that keeps the account set of the file name: the configured database
// keeps the main set (jxc.mdb), and each other set a database of its own beside it, named after
// the configured one and the set's file ("quarrow_2025" for 2025.mdb; a file name that is no
// plain name by a short hash of it).
QString serverDatabaseOf(const QString& fileName, const QString& mainDatabase);

}  // namespace core
