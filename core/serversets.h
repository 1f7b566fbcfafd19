#pragma once
// The account sets of a shop whose database is on a server, where the file keeps one file a
// set: each set is a database of its own beside the configured one (serverDatabaseOf), their
// list is kept in a catalogue database of its own (the file's codeinfo.dll), a backup is the
// encrypted file a backup of the file is, and a restore builds a new database and swaps it in
// whole. The databases themselves are made, renamed and dropped through a connection to the
// catalogue.
#include <QString>

#include "core/databasecopy.h"
#include "platform/db/serveraddress.h"
#include "platform/os/progress.h"

namespace qdb {
class Database;
}

namespace core {

// The catalogue of the sets beside the main database of the address, made (empty) when the
// server has none yet.
qdb::ServerAddress serverCatalogue(const qdb::ServerAddress& main);

// Makes the set's empty database (the schema is the caller's: createAllTables on it).
void createServerSet(const qdb::ServerAddress& main, const QString& fileName);
// Drops the set's database; a busy DbError naming it while another workstation is connected.
void dropServerSet(const qdb::ServerAddress& main, const QString& fileName);

// Writes the whole database of the connection, as one state of it, into the backup file
// `target` (an encrypted database file of today's schema, readable by its owner only),
// under a temporary name renamed when complete. Throws a DbError naming the target.
// `progress` hears the rows copied.
void writeServerBackup(qdb::Database& source, const QString& target, const qos::Progress& progress = {});

// Replaces the server's database `set` with the rows of the database file `file` (of today's
// schema: the caller brings an older one up to date first): a new database is built and
// filled, then renamed in place of the old one, which is dropped. Refused with a busy DbError
// while another workstation is connected to the set; on any failure the set stays as it was.
// A text the server's columns can't hold goes in without its NULs and cut to its column's
// width (an older version's file may hold such texts): the changes are returned. `progress`
// hears the rows copied.
CleanedTexts restoreServerSet(const qdb::ServerAddress& set, const QString& file, const qos::Progress& progress = {});

}  // namespace core
