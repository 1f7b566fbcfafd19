#pragma once
#include <QString>

namespace core {

// The database password: the key of jxc.mdb, of every account-set file and of codeinfo.dll.
// The environment variable QUARROW_DB_PASSWORD overrides the setting file, which overrides
// the built-in default. The value is never logged, shown or written into a database.
QString databasePassword();

// The key the databases are made with when no setting names another: a one-computer shop's
// files and their backups have it unless the shop set its own.
QString builtInDatabasePassword();

// The setting file, in the user's configuration folder, readable by that user alone.
QString databasePasswordFile();

// Writes the setting file with owner-only permissions.
bool saveDatabasePassword(const QString& password);

}  // namespace core
