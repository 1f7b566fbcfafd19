/*
 * Checks the key derivation against OpenSSL and against a file keyed by the engine. The first test
 * compares derived bytes for a table of inputs. The second builds a file from a passphrase, opens
 * it directly with the derived raw key, then through the database class with the right and a wrong
 * passphrase.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/rawkey.h"
#include "platform/db/statement.h"
#include "tests/support/testserver.h"

namespace {

QByteArray opensslPbkdf2(const QByteArray& pass, const QByteArray& salt, int rounds, int length) {
  QByteArray out(length, '\0');
  PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                         int(salt.size()), rounds, length, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

// A file keyed by the engine itself from the passphrase.
void makeEngineFile(const QString& path, const char* key) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // The key is set before any statement and the page size before the first table, since the first
  // page written depends on both.
  sqlite3_key(raw, key, int(strlen(key)));
  for (const char* sql :
       {"pragma cipher_page_size=4096", "create table t (name text)", "insert into t values ('kept')"})
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(raw);
}

QString firstName(qdb::Database& db) {
  qdb::Statement st(db, "select name from t");
  return st.step() ? st.column(0).toString() : QString();
}

TEST(DatabaseRawKeyTest, DerivesWhatTheStandardDerivationGives) {
  const struct {
    QByteArray pass, salt;
    // SHA-1 gives 20 bytes a block: a length of 20 is one whole block, 32 cuts the second short
    // and 40 fills two.
    int rounds, length;
  } cases[] = {
      {"test-key-1", QByteArray(16, '\x5a'), 64000, 32},  // the files' own settings
      {"", "salt", 2, 20},                                // an empty passphrase
      {QByteArray(100, 'k'), "saltsalt", 3, 40},          // a passphrase longer than a block, two blocks out
      {"密码", QByteArray(16, '\0'), 1, 32},              // one round: no round after the first
  };
  for (const auto& c : cases)
    EXPECT_EQ(qdb::pbkdf2Sha1(c.pass, c.salt, c.rounds, c.length), opensslPbkdf2(c.pass, c.salt, c.rounds, c.length))
        << c.pass.constData() << " " << c.rounds;
}

TEST(DatabaseRawKeyTest, FilesKeyedByTheEngineOpenAndAWrongKeyStillFails) {
  QUARROW_FILE_ONLY("the file's key");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString standard = dir.filePath("standard.mdb");
  makeEngineFile(standard, "k-1");

  // The raw key alone opens the engine's file: the derivation is the engine's.
  const QByteArray raw = qdb::rawKeyFor(standard, "k-1");
  // SQLCipher's raw key form is x, two quotes and 64 hex digits for 32 bytes: 3 + 64 = 67.
  ASSERT_EQ(raw.size(), 67);
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(standard.toUtf8().constData(), &check), SQLITE_OK);
  sqlite3_key(check, raw.constData(), int(raw.size()));
  sqlite3_exec(check, "pragma cipher_page_size=4096", nullptr, nullptr, nullptr);
  // Setting a key does not test it; the first read of the file does, so this select is the real
  // check.
  EXPECT_EQ(sqlite3_exec(check, "select count(*) from t", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(check);

  qdb::Database db;
  db.open(standard, "k-1");
  EXPECT_EQ(firstName(db), "kept");
  db.close();
  try {
    db.open(standard, "k-2");
    // ADD_FAILURE lets the test go on, so the missing file below is still checked.
    ADD_FAILURE() << "a wrong key opened the file";
  } catch (const qdb::DbError& e) {
    EXPECT_EQ(e.cause(), qdb::DbError::Cause::NotOurs);
  }
  // A file that does not exist has no salt to derive from; the result is empty, not an exception.
  EXPECT_TRUE(qdb::rawKeyFor(dir.filePath("missing.mdb"), "k-1").isEmpty());
}

}  // namespace
