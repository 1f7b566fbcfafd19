// The rules a server keeps for texts, kept alike by the file: a text longer than its column's
// width is refused, naming the table and the column, and the statement that wrote it leaves
// nothing, in a transaction or outside one; a text holding a NUL is refused when it is bound.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/textrules.h"
#include "platform/db/transaction.h"
#include "tests/platform/casedatabase.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;
using Cause = qdb::DbError::Cause;

namespace {

class TextRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database.open(db);
    // As the shop's tables are made on each engine.
    db.exec(engineText(db, u"create table t (id integer primary key, a nvarchar (4), b varchar (2), n integer)"_s,
                       u"create table t (id bigint primary key, a citext check (char_length(\"a\") <= 4), "
                       u"b citext check (char_length(\"b\") <= 2), n integer)"_s));
    qdb::setTextRules(db, u"t"_s, kColumns);
    // The second row is the one a statement over both rows breaks the rule at.
    db.exec(u"insert into t (id, a, b, n) values (1, '甲', 'x', 0), (2, '甲乙丙', 'y', 0)"_s);
  }

  // Every row, "id|a|b|n", one a line.
  std::string rows() {
    QStringList all;
    qdb::Statement read(db, u"select id, a, b, n from t order by id"_s);
    while (read.step())
      all << u"%1|%2|%3|%4"_s.arg(read.column(0).toString(), read.column(1).toString(), read.column(2).toString(),
                                  read.column(3).toString());
    return all.join(u'\n').toStdString();
  }

  QVariant value(const QString& sql) {
    qdb::Statement read(db, sql);
    return read.step() ? read.column(0) : QVariant();
  }

  // The error a statement ends with; nullopt when it ran.
  std::optional<qdb::DbError> failureOf(const QString& sql) {
    try {
      db.exec(sql);
    } catch (const qdb::DbError& e) {
      return e;
    }
    return std::nullopt;
  }

  const QList<qdb::TextColumn> kColumns{{u"a"_s, 4}, {u"b"_s, 2}};
  CaseDatabase database{u"texts.mdb"_s, u"texts-key"_s};
  qdb::Database db;
};

// Every way a statement writes a text: each breaking write is refused naming its column and
// leaves every row as it was, on its own and inside a transaction, which then can't commit.
TEST_F(TextRulesTest, ATextTooLongIsRefusedNamingItsColumnAndItsStatementLeavesNothing) {
  const struct {
    const char* what;
    QString sql;
    QString column;  // empty: the write is kept
  } cases[] = {
      {"an insert of values", u"insert into t (id, a) values (3, '甲乙丙丁戊')"_s, u"a"_s},
      {"the second text of a row", u"insert into t (id, a, b) values (3, '甲', 'xyz')"_s, u"b"_s},
      {"an insert of a select, at its second row", u"insert into t (id, a) select id + 10, a || '丁戊' from t"_s,
       u"a"_s},
      {"an update, at its second row", u"update t set a = a || '丁戊', n = n + 1"_s, u"a"_s},
      {"an update of another text", u"update t set b = b || 'yz' where id = 1"_s, u"b"_s},
      {"characters outside the basic plane count one each", u"insert into t (id, a) values (3, '😀😀😀😀')"_s, {}},
      {"a text as long as its column", u"update t set a = a || '丁' where id = 2"_s, {}},
  };
  const std::string before = rows();
  for (const bool inTransaction : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inTransaction ? " in a transaction" : ""));
      std::optional<qdb::DbError> failure;
      bool committed = true;
      if (inTransaction) {
        // The server may tell a change's failure only at the commit (changes are sent ahead);
        // the file tells it at once, and then refuses the commit.
        qdb::Transaction transaction(db);
        failure = failureOf(c.sql);
        try {
          transaction.commit();
        } catch (const qdb::DbError& e) {
          committed = false;
          if (!failure) failure = e;
        }
      } else {
        failure = failureOf(c.sql);
      }
      if (c.column.isEmpty()) {
        EXPECT_FALSE(failure.has_value()) << failure->message().toStdString();
        EXPECT_TRUE(committed);
        EXPECT_NE(rows(), before);
        db.exec(u"delete from t where id > 2"_s);
        db.exec(u"update t set a = '甲乙丙' where id = 2"_s);
        continue;
      }
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->cause(), Cause::TextTooLong) << failure->message().toStdString();
      EXPECT_EQ(failure->table(), u"t"_s);
      EXPECT_EQ(failure->column(), c.column);
      EXPECT_FALSE(inTransaction && committed);
      EXPECT_EQ(rows(), before);
    }
}

// A savepoint around the refused statement undoes it alone: the transaction's other writes
// commit.
TEST_F(TextRulesTest, ASavepointAroundARefusedStatementKeepsTheRestOfTheTransaction) {
  qdb::Transaction transaction(db);
  db.exec(u"update t set n = 5 where id = 1"_s);
  bool refused = false;
  try {
    qdb::Transaction step(db);
    db.exec(u"update t set a = a || '丁戊', n = 9"_s);
    step.commit();
  } catch (const qdb::DbError& e) {
    refused = e.cause() == Cause::TextTooLong;
  }
  EXPECT_TRUE(refused);
  transaction.commit();
  EXPECT_EQ(rows(), "1|甲|x|5\n2|甲乙丙|y|0");
}

// A text stored before the rule (by an older version on the file) keeps its row writable until
// the text itself is changed.
TEST_F(TextRulesTest, ATextStoredTooLongBeforeTheRuleLeavesItsRowWritable) {
  QUARROW_FILE_ONLY("a server never held a text longer than its column");
  qdb::setTextRules(db, u"t"_s, {});
  db.exec(u"update t set a = '甲乙丙丁戊' where id = 2"_s);
  qdb::setTextRules(db, u"t"_s, kColumns);

  db.exec(u"update t set n = 1, b = 'z' where id = 2"_s);
  db.exec(u"update t set a = a where id = 2"_s);
  EXPECT_EQ(rows(), "1|甲|x|0\n2|甲乙丙丁戊|z|1");
  EXPECT_TRUE(failureOf(u"update t set a = a || '己' where id = 2"_s).has_value());
}

// Rules already in place are left alone (the schema does not change at every opening); other
// widths replace them, and a table with no width loses them.
TEST_F(TextRulesTest, RulesInPlaceAreKeptAndOtherWidthsReplaceThem) {
  QUARROW_FILE_ONLY("the file's own rules");
  const auto schemaVersion = [&] { return value(u"pragma schema_version"_s).toLongLong(); };
  const qint64 version = schemaVersion();
  qdb::setTextRules(db, {qdb::TableTextColumns{u"t"_s, kColumns}});
  EXPECT_EQ(schemaVersion(), version);

  qdb::setTextRules(db, u"t"_s, {{u"a"_s, 4}, {u"b"_s, 3}});
  EXPECT_FALSE(failureOf(u"update t set b = 'xyz' where id = 1"_s).has_value());
  EXPECT_TRUE(failureOf(u"update t set b = 'wxyz' where id = 1"_s).has_value());

  qdb::setTextRules(db, u"t"_s, {{u"a"_s, 0}});
  EXPECT_EQ(value(u"select count(*) from sqlite_master where type = 'trigger'"_s).toInt(), 0);
  EXPECT_FALSE(failureOf(u"update t set a = '甲乙丙丁戊己' where id = 1"_s).has_value());
}

// A text holding a NUL is refused as it is bound, by name or by number, naming the column it
// is written into; a text a statement only compares names none. Nothing is written.
TEST_F(TextRulesTest, ATextHoldingANulIsRefusedWhenBoundNamingTheColumnItIsFor) {
  const QString nul = u"甲"_s + QChar(0) + u"乙"_s;
  const struct {
    const char* what;
    QString sql;
    int parameter;  // the one given the NUL
    QString name;   // its name; empty for a parameter by number
    QString table, column;
  } cases[] = {
      {"an insert", u"insert into t (id, a, b) values (:id, :a, :b)"_s, 3, u"b"_s, u"t"_s, u"b"_s},
      {"an update", u"update t set n = :n, a = :a where id = :id"_s, 2, u"a"_s, u"t"_s, u"a"_s},
      {"an insert by number", u"insert into t (b, id, a) values (?3, ?1, ?2)"_s, 2, {}, u"t"_s, u"a"_s},
      {"a search", u"select id from t where a = :a or b = :b or n = :n"_s, 1, u"a"_s, {}, {}},
  };
  const std::string before = rows();
  for (const auto& c : cases)
    for (const bool byMap : {false, true}) {
      if (byMap && c.name.isEmpty()) continue;
      SCOPED_TRACE(std::string(c.what) + (byMap ? ", bound from a map" : ", bound alone"));
      qdb::Statement statement(db, c.sql);
      try {
        if (byMap) {
          QVariantMap values{{u"id"_s, 7}, {u"a"_s, u"甲"_s}, {u"b"_s, u"x"_s}, {u"n"_s, 1}};
          values[c.name] = nul;
          statement.bind(values);
        } else {
          statement.bindText(c.parameter, nul);
        }
        ADD_FAILURE() << "the NUL was bound";
      } catch (const qdb::DbError& e) {
        EXPECT_EQ(e.cause(), Cause::TextHasNul);
        EXPECT_EQ(e.table(), c.table);
        EXPECT_EQ(e.column(), c.column);
      }
    }
  EXPECT_EQ(rows(), before);
}

}  // namespace
