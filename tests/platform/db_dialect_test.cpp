/*
 * Runs the SQL fragments of the file engine's dialect on a real database and compares what they
 * yield. Each test gets a fresh two-row table, puts a fragment into a select through the fixture's
 * helper and reads the first field as text. Fragments that need only literals go through a table
 * of cases; those that need a column, a join or an index query the fixture's rows.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace {

// The file's fragments mean what the dialect says they mean; the server's are prepared and
// run on a server by the compatibility check (tools/pgcompat).
class FileDialectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db.open(dir.filePath(u"shop.mdb"_s), u"k-123456"_s);
    db.exec(u"create table t (id integer primary key autoincrement, name varchar(20) collate nocase, n int)"_s);
    // The null name gives a row that no plain name comparison matches, and n adds up to 3.
    db.exec(u"insert into t (name, n) values ('Ab', 1), (null, 2)"_s);
  }
  // Only the select is added in front, so an expression may bring its own from clause, as in
  // count(*) from t.
  QString value(const QString& expression) {
    qdb::Query q(&db);
    q.setSql(u"select "_s + expression);
    q.open();
    return q.field(0).asText();
  }

  QTemporaryDir dir;
  qdb::Database db;
  const qdb::Dialect& sql = qdb::dialectOf(qdb::Engine::Sqlite);
};

TEST_F(FileDialectTest, FragmentsGiveWhatTheySay) {
  const struct {
    QString expression;
    // Held as text, since that is how the helper reads a field: a true condition comes back as 1,
    // a false one as 0.
    const char* expected;
  } cases[] = {
      {sql.nullSafeEqual(u"null"_s, u"null"_s), "1"},
      {sql.nullSafeEqual(u"null"_s, u"'x'"_s), "0"},
      {sql.nullSafeEqual(u"'x'"_s, u"'x'"_s), "1"},
      {sql.nullSafeDiffer(u"null"_s, u"'x'"_s), "1"},
      {sql.nullSafeDiffer(u"null"_s, u"null"_s), "0"},
      {sql.isDigits(u"'12345'"_s, 5), "1"},
      {sql.isDigits(u"'1234a'"_s, 5), "0"},
      {sql.isDigits(u"'1234'"_s, 5), "0"},
      {sql.isDigits(u"'123456'"_s, 5), "0"},
      {sql.zeroPadded(u"42"_s, 6), "000042"},
      {sql.truncated(u"2.7"_s), "2"},
      {sql.truncated(u"-2.7"_s), "-2"},
      {sql.equalIgnoringCase(u"trim(' aB ')"_s, u"'Ab'"_s), "1"},
      {sql.equalIgnoringCase(u"'a'"_s, u"'b'"_s), "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(value(c.expression), QString::fromUtf8(c.expected)) << c.expression.toStdString();
}

TEST_F(FileDialectTest, ColumnFragmentsKeepTheRowsTheyRead) {
  // A case-blind column compared exactly, read without its index or through a named one,
  // joined in order and read through a fenced subquery.
  EXPECT_EQ(value(u"count(*) from t where "_s + sql.exactEqual(u"name"_s, u"'ab'"_s)), u"0"_s);
  // The column is nocase, so a plain = would find 'Ab' by 'ab' too; the fragment must count 0 for
  // that and 1 here.
  EXPECT_EQ(value(u"count(*) from t where "_s + sql.exactEqual(u"name"_s, u"'Ab'"_s)), u"1"_s);
  EXPECT_EQ(value(u"count(*) from t where "_s + sql.withoutIndex(u"name"_s) + u" = 'AB'"_s), u"1"_s);
  // Ids are unique, so each of the two rows joins only itself, which makes 2.
  EXPECT_EQ(value(u"count(*) from t a "_s + sql.joinInOrder() + u" t b on b.id = a.id"_s), u"2"_s);
  EXPECT_EQ(value(u"sum(n) from (select n from t order by id"_s + sql.subqueryFence() + u") s"_s), u"3"_s);
  db.exec(u"create index t_name on t (name)"_s);
  EXPECT_EQ(value(u"count(*) from "_s + sql.indexedBy(u"t x"_s, u"t_name"_s) + u" where x.name = 'aB'"_s), u"1"_s);
}

}  // namespace
