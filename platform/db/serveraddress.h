#pragma once
#include <QString>

namespace qdb {

// Where a connection finds a database kept by a PostgreSQL server rather than in a file: a
// workstation of a shop with several computers reaches its server with this. The password is
// held in memory only, never written by this type.
struct ServerAddress {
  enum class Tls {
    Off,         // no encryption: a server on this computer (a Unix socket or the loopback)
    Require,     // encrypted, the server's certificate not checked
    VerifyFull,  // encrypted, the certificate checked against caFile and the host's name
  };

  QString host;  // a name or address, or the folder of a Unix socket (starts with '/')
  int port = 5432;
  QString database;  // the account set's database
  QString user;
  QString password;
  Tls tls = Tls::VerifyFull;
  QString caFile;  // the certificate of the authority that signed the server's, for VerifyFull
  int connectTimeoutSeconds = 5;

  bool isSet() const { return !host.isEmpty() && !database.isEmpty(); }
  // The address as libpq's connection keywords, each value quoted; with the password unless
  // told not to (for a text that may be shown or logged).
  QString connectionString(bool withPassword = true) const;
};

}  // namespace qdb
