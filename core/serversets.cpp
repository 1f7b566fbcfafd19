#include "core/serversets.h"

#include <QFile>
#include <QScopeGuard>

#include "core/databasecopy.h"
#include "core/dbpassword.h"
#include "core/serversettings.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/serverdatabases.h"
#include "platform/db/transaction.h"
#include "platform/db/writerturn.h"

using namespace Qt::StringLiterals;

namespace core {
namespace {

qdb::ServerAddress withDatabase(qdb::ServerAddress address, const QString& database) {
  address.database = database;
  return address;
}

// A database name with a suffix, within the server's 63 characters.
QString suffixed(const QString& database, const QString& suffix) { return database.left(63 - suffix.size()) + suffix; }

[[noreturn]] void inUse(const QString& database, const QString& place) {
  throw qdb::DbError(qdb::DbError::Kind::Statement, u"database %1 is in use by another workstation"_s.arg(database),
                     qdb::DbError::Cause::Busy, place);
}

}  // namespace

qdb::ServerAddress serverCatalogue(const qdb::ServerAddress& main) {
  const qdb::ServerAddress catalogue = withDatabase(main, serverDatabaseOf(u"codeinfo.dll"_s, main.database));
  qdb::Database db;
  try {
    db.open(catalogue);
  } catch (const qdb::DbError& e) {
    if (e.cause() != qdb::DbError::Cause::CantOpen) throw;
    qdb::Database first;
    first.open(main);
    qdb::createServerDatabase(first, catalogue.database);
  }
  return catalogue;
}

void createServerSet(const qdb::ServerAddress& main, const QString& fileName) {
  qdb::Database db;
  db.open(serverCatalogue(main));
  const QString set = serverDatabaseOf(fileName, main.database);
  if (qdb::serverDatabaseExists(db, set)) qdb::dropServerDatabase(db, set);
  qdb::createServerDatabase(db, set);
}

void dropServerSet(const qdb::ServerAddress& main, const QString& fileName) {
  qdb::Database db;
  db.open(serverCatalogue(main));
  qdb::dropServerDatabase(db, serverDatabaseOf(fileName, main.database));
}

void writeServerBackup(qdb::Database& source, const QString& target, const qos::Progress& progress) {
  const QString part = target + u".part"_s;
  // The writers' lock file the copy's connection made beside it goes with the connection.
  const auto removeLock = qScopeGuard([&] { QFile::remove(qdb::WriterTurn::lockFilePath(part)); });
  QFile::remove(part);
  try {
    qdb::Database file;
    file.open(part, databasePassword());
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
    {
      qdb::Transaction t(file);
      createShopSchema(file);
      copyShopRows(source, file, progress);
      t.commit();
    }
    file.close();
    // One file that stands alone, as the file's backup is: it opens from a folder it can't
    // write to as well.
    qdb::makeFileStandAlone(part, databasePassword());
  } catch (const qdb::DbError& e) {
    QFile::remove(part);
    throw qdb::DbError(qdb::DbError::Kind::File, e.message(), e.cause(), target);
  }
  QFile::remove(target);
  if (!QFile::rename(part, target)) {
    QFile::remove(part);
    throw qdb::DbError(qdb::DbError::Kind::File, u"the backup could not be put in place: "_s + target,
                       qdb::DbError::Cause::CantOpen, target);
  }
}

CleanedTexts restoreServerSet(const qdb::ServerAddress& set, const QString& file, const qos::Progress& progress) {
  qdb::Database catalogue;
  catalogue.open(serverCatalogue(set));
  if (qdb::otherConnectionsTo(catalogue, set.database) > 0) inUse(set.database, catalogue.path());
  const QString incoming = suffixed(set.database, u"_restore"_s);
  const QString previous = suffixed(set.database, u"_previous"_s);
  if (qdb::serverDatabaseExists(catalogue, incoming)) qdb::dropServerDatabase(catalogue, incoming);
  qdb::createServerDatabase(catalogue, incoming);
  CleanedTexts cleaned;
  try {
    {
      qdb::Database source;
      source.open(file, databasePassword());
      qdb::Database target;
      target.open(withDatabase(set, incoming));
      qdb::Transaction t(target);
      createShopSchema(target);
      cleaned = copyShopRows(source, target, progress);
      t.commit();
    }
    // The swap: the old database goes aside under another name and comes back when the new one
    // can't take its name; another workstation that connected meanwhile keeps it in place.
    if (qdb::otherConnectionsTo(catalogue, set.database) > 0) inUse(set.database, catalogue.path());
    if (qdb::serverDatabaseExists(catalogue, previous)) qdb::dropServerDatabase(catalogue, previous);
    qdb::renameServerDatabase(catalogue, set.database, previous);
    try {
      qdb::renameServerDatabase(catalogue, incoming, set.database);
    } catch (...) {
      qdb::renameServerDatabase(catalogue, previous, set.database);
      throw;
    }
  } catch (...) {
    try {
      if (qdb::serverDatabaseExists(catalogue, incoming)) qdb::dropServerDatabase(catalogue, incoming);
    } catch (const qdb::DbError&) {
      // A database left half built under its own name harms nothing; the next restore drops it.
    }
    throw;
  }
  qdb::dropServerDatabase(catalogue, previous);
  return cleaned;
}

}  // namespace core
