#pragma once
// The settings secrets kept sealed under the database password (core/sealedsecret): the FTP
// password (jxc_ftpcs.ftp_pwd) and the text-message gateway's (jxc_smscs.sms_pwd). Where the
// password a database's secrets were sealed under gives way to another (a backup made under
// another password restored, the database password changed), they are sealed again under the
// new one in the same step, or they would no longer open.
#include <QString>

namespace qdb {
class Database;
}

namespace core {

// Seals every settings secret of the database again under `to`, in one transaction (a
// savepoint of the caller's): a value that opens under `from`, and a value an older version
// kept in clear. A value already sealed under `to` stays, as does one that opens under neither
// (damaged; its settings form tells so). Throws the DbError of a failed write; nothing is
// changed then.
void resealSettingsSecrets(qdb::Database& db, const QString& from, const QString& to);

}  // namespace core
