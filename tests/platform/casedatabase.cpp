/*
 * Settles once, in the constructor, whether the case works on a server database or a file; open()
 * and the destructor follow that choice, while engineText() asks the connection it is given.
 */
#include "tests/platform/casedatabase.h"

#include "tests/support/testserver.h"

CaseDatabase::CaseDatabase(const QString& fileName, const QString& key) : path_(dir_.filePath(fileName)), key_(key) {
  if (testsOnServer()) server_ = makeEmptyServerDatabase();
}

CaseDatabase::~CaseDatabase() {
  if (server_) dropCaseDatabase();
}

void CaseDatabase::open(qdb::Database& db) const {
  if (server_)
    db.open(*server_);
  else
    db.open(path_, key_);
}

QString engineText(const qdb::Database& db, const QString& fileText, const QString& serverText) {
  return db.engine() == qdb::Engine::Postgres ? serverText : fileText;
}
