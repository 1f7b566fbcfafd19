#include "tests/support/schematemplate.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/datamodule.h"
#include "core/dbpassword.h"
#include "core/schema/drivers.h"
#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/schema/tabledef.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// The program's name and build (size and time of its file): a copy kept by an earlier build
// is never taken, and is removed when this build keeps its own.
QString templateProgramStamp() {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  return program.fileName() + u"-"_s + QString::number(program.size()) + u"-"_s +
         QString::number(program.lastModified().toMSecsSinceEpoch());
}

// What createAllTables() would write now: every create statement, index and default row, and
// the key the file is encrypted with.
QString templateContentHash(const QString& key) {
  QByteArray content;
  QDataStream out(&content, QIODevice::WriteOnly);
  out << key;
  for (const TableDef* def : allTableDefs()) {
    out << createStatement(*def);
    for (const IndexDef& index : indexesOf(*def)) out << index.createStatement();
    if (def->defaultRows)
      for (const QVariantMap& row : def->defaultRows()) out << row;
  }
  return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(32));
}

QString templateFolder() { return QDir::tempPath() + u"/quarrow-schema-"_s + QString::number(::getuid()); }

void removeDatabaseFiles(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QString::fromLatin1(suffix));
}

// Keeps a copy of the closed database file under the name, replacing in one step what another
// case may have kept meanwhile, and removes the copies of earlier builds of the program.
void keepTemplate(const QString& database, const QString& kept, const QString& programStamp) {
  const QString folder = QFileInfo(kept).absolutePath();
  if (!QDir().mkpath(folder)) return;
  const QString partial = kept + u"."_s + QString::number(QCoreApplication::applicationPid());
  if (!QFile::copy(database, partial)) return;
  if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(kept).constData()) != 0) {
    QFile::remove(partial);
    return;
  }
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QStringList others = QDir(folder).entryList({program + u"-*.db"_s}, QDir::Files);
  for (const QString& other : others)
    if (!other.startsWith(programStamp + u"-"_s)) QFile::remove(folder + u"/"_s + other);
}

}  // namespace

void createAllTablesFromTemplate() {
  if (testsOnServer()) {
    replaceCaseDatabaseWithFullSchema();
    return;
  }
  qdb::Database& db = F_DataModule->ADOConn;
  const QString database = db.path();
  const QString key = core::databasePassword();
  const QString programStamp = templateProgramStamp();
  const QString kept = templateFolder() + u"/"_s + programStamp + u"-"_s + templateContentHash(key) + u".db"_s;
  if (QFileInfo::exists(kept)) {
    db.close();
    removeDatabaseFiles(database);
    const bool copied = QFile::copy(kept, database);
    db.open(database, key);
    if (copied) return;
  }
  createAllTables();
  // Closed, the file holds every page: the log is copied back and removed.
  db.close();
  keepTemplate(database, kept, programStamp);
  db.open(database, key);
}
