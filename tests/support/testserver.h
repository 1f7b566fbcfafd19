#pragma once
// The cases' databases on a PostgreSQL server, when the suite runs against one
// (`scripts/test.sh postgres` sets QUARROW_TEST_POSTGRES=1 and libpq's PGHOST, PGPORT and
// PGUSER for the cluster it starts). Each case then works on a database of its own, which the
// program reaches as a workstation does: through the server setting file
// (QUARROW_SERVER_CONF) written into the case's program folder. An empty one is a schema of the
// case's own in a database of the test process, first on the connections' search path
// (PGOPTIONS); one with the whole schema a copy of the run's template database.
#include <QString>

#include "platform/db/serveraddress.h"

namespace qdb {
class Database;
}

// True when the cases' databases are on a server.
bool testsOnServer();

// The server's address for a database of it (no TLS: the cluster is on this computer).
qdb::ServerAddress testServerAddress(const QString& database);

// Makes the case's own empty database (no table; the text columns' extension and the
// program's functions beside it) and writes the setting that sends the program to it into
// the folder. Returns the database's name.
QString makeCaseDatabase(const QString& programFolder);
// Makes an empty database of the server, as makeCaseDatabase does, for a case of the
// database layer's own that opens its connections itself (no program folder, no setting
// file). Returns its address; dropCaseDatabase() drops it.
qdb::ServerAddress makeEmptyServerDatabase();
// Opens another connection to the database the case's main connection works on, as a
// second workstation would: the case's database on the server, else the main connection's
// file with the database password.
void openAnotherConnection(qdb::Database& db);
// Makes the case's database again from the run's template of the whole schema with its
// default rows (built the first time any case of the run asks for it), and connects the main
// connection to it.
void replaceCaseDatabaseWithFullSchema();
// Drops the case's database; the setting file goes with the program folder.
void dropCaseDatabase();

// Skips a case that tests the database file itself (its key, its pages, its copy, its
// errors) when the cases run on a server.
#define QUARROW_FILE_ONLY(why) \
  do { \
    if (testsOnServer()) GTEST_SKIP() << "the database file only: " why; \
  } while (false)
