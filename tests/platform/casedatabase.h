#pragma once
// The database a case of the database layer's own tests works on: an empty database of the
// server when the cases run on one (testsOnServer()), else a new file in a temporary folder of
// the case, opened with the case's key. Every open() is another connection to it, as another
// workstation's would be.
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/serveraddress.h"

class CaseDatabase {
 public:
  explicit CaseDatabase(const QString& fileName = QStringLiteral("shop.mdb"),
                        const QString& key = QStringLiteral("k-123456"));
  ~CaseDatabase();
  CaseDatabase(const CaseDatabase&) = delete;
  CaseDatabase& operator=(const CaseDatabase&) = delete;

  void open(qdb::Database& db) const;
  bool onServer() const { return server_.has_value(); }
  // The database file (the file the case would work on, when it is on the server).
  const QString& path() const { return path_; }
  // A file of that name in the case's folder.
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString path_;
  QString key_;
  std::optional<qdb::ServerAddress> server_;
};

// The text of a statement the engines say differently (a table's definition, a blob's
// literal): the file's, or the server's.
QString engineText(const qdb::Database& db, const QString& fileText, const QString& serverText);
