// A statement run many times in a loop: its parameters bound by number, its columns read by
// kind, neither through a QVariant. Bound values stay until bound again, a text is the one
// bound even after its QString is gone, and a running statement is not bound behind its back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "tests/platform/casedatabase.h"

using namespace Qt::StringLiterals;

namespace {

class StatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database.open(db);
    // Names longer than a shop's column: texts of any length.
    db.exec(engineText(db, u"create table t (id integer primary key, name text collate nocase, qty real)"_s,
                       u"create table t (id bigint primary key, name citext, qty double precision)"_s));
  }

  CaseDatabase database{u"loop.mdb"_s, u"loop-key"_s};
  qdb::Database db;
};

TEST_F(StatementTest, ParametersBoundByNumberStayBoundUntilBoundAgain) {
  {
    qdb::Transaction t(db);
    qdb::Statement insert(db, u"insert into t (id, name, qty) values (?1, ?2, ?3)"_s);
    for (int i = 1; i <= 3; ++i) {
      insert.bindInteger(1, i);
      // The text's QString is gone before the step: the statement holds its own bytes.
      insert.bindText(2, u"钢管-%1"_s.arg(i).repeated(i * 40));
      if (i != 2) insert.bindReal(3, i + 0.25);  // the second row keeps the first one's quantity
      EXPECT_FALSE(insert.step());
      insert.reset();
    }
    insert.bindInteger(1, 4);
    insert.bindNull(2);
    insert.bindNull(3);
    EXPECT_FALSE(insert.step());
    t.commit();
  }
  qdb::Statement read(db, u"select id, name, qty from t where id >= :from order by id"_s);
  read.bindInteger(1, 2);  // a named parameter has its number too
  ASSERT_TRUE(read.step());
  EXPECT_EQ(read.columnInteger(0), 2);
  EXPECT_EQ(read.column(1).toString(), u"钢管-2"_s.repeated(80));
  EXPECT_EQ(read.columnNumber(2), 1.25);
  ASSERT_TRUE(read.step());
  EXPECT_EQ(read.columnNumber(2), 3.25);
  ASSERT_TRUE(read.step());
  EXPECT_TRUE(read.isNull(1));
  EXPECT_TRUE(read.isNull(2));
  EXPECT_FALSE(read.step());
  // A step after the last row runs it again with the values still bound.
  ASSERT_TRUE(read.step());
  EXPECT_EQ(read.columnInteger(0), 2);
}

TEST_F(StatementTest, AStatementIsBoundOnlyWhileItDoesNotRunAndOnlyWhereItHasAParameter) {
  db.exec(u"insert into t (id, name) values (1, 'a'), (2, 'b')"_s);
  qdb::Statement read(db, u"select name from t where id >= ?1 order by id"_s);
  read.bindInteger(1, 1);
  ASSERT_TRUE(read.step());
  EXPECT_THROW(read.bindInteger(1, 2), qdb::DbError);
  EXPECT_THROW(read.bind({{u"1"_s, 2}}), qdb::DbError);
  // The run goes on with what it was bound with.
  ASSERT_TRUE(read.step());
  EXPECT_EQ(read.column(0).toString(), u"b"_s);
  read.reset();
  EXPECT_TRUE(read.isNull(0)) << "no row after a reset";
  read.bindInteger(1, 2);
  ASSERT_TRUE(read.step());
  EXPECT_EQ(read.column(0).toString(), u"b"_s);
  read.reset();
  EXPECT_THROW(read.bindInteger(0, 1), qdb::DbError);
  EXPECT_THROW(read.bindText(2, u"x"_s), qdb::DbError);
}

// Each kind of cell as the typed reads give it: the integer cut toward zero, the number as
// Field::asNumber reads one, and null where there is no row.
TEST_F(StatementTest, ColumnsReadByKindAsTheirValuesHoldThem) {
  struct Case {
    const char* expression;
    qdb::Statement::Kind kind;
    qint64 integer;
    double number;
  };
  using Kind = qdb::Statement::Kind;
  const Case cases[] = {
      {"42", Kind::Integer, 42, 42},
      {"-9007199254740993", Kind::Integer, -9007199254740993LL, -9007199254740992.0},
      {"2.75", Kind::Float, 2, 2.75},
      {"-2.75", Kind::Float, -2, -2.75},
      {"1e300", Kind::Float, std::numeric_limits<qint64>::max(), 1e300},
      {"'12'", Kind::Text, 12, 12},
      {"' 2.5 '", Kind::Text, 2, 2.5},
      {"'abc'", Kind::Text, 0, 0},
      {"''", Kind::Text, 0, 0},
      {"null", Kind::Null, 0, 0},
      {"x'3132'", Kind::Blob, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // A blob's literal is the one the engines write differently.
    const QString expression = c.kind == Kind::Blob ? engineText(db, u"x'3132'"_s, u"'\\x3132'::bytea"_s)
                                                    : QString::fromLatin1(c.expression);
    qdb::Statement st(db, u"select "_s + expression);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnKind(0), c.kind);
    EXPECT_EQ(st.isNull(0), c.kind == Kind::Null);
    EXPECT_EQ(st.columnInteger(0), c.integer);
    EXPECT_EQ(st.columnNumber(0), c.number);
    EXPECT_EQ(st.columnText(0).has_value(), c.kind == Kind::Text);
    EXPECT_EQ(st.columnKind(1), Kind::Null) << "no such column";
    EXPECT_FALSE(st.step());
    EXPECT_EQ(st.columnKind(0), Kind::Null) << "no row after the last";
  }
}

}  // namespace
