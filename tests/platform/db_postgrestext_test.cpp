/*
 * Checks how statement text written for SQLite is turned into text for PostgreSQL, without
 * connecting to a server. A parameterised test translates each case's source and compares both the
 * resulting text and the list of parameters. A separate test covers the flag that says whether a
 * statement gives back ids.
 */
#include <gtest/gtest.h>

#include "platform/db/postgrestext.h"

using namespace Qt::StringLiterals;

namespace {

struct TranslationCase {
  const char* sql;
  const char* server;
  // One entry for each server number, in order: the name for a named parameter, an empty one for a
  // positional or unused number.
  QStringList parameters;
};

// The fixture holds no state; it only gives the cases below a suite to attach to.
class PostgresTextTest : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(PostgresTextTest, TranslatesTheFilesStatementText) {
  const TranslationCase& c = GetParam();
  const qdb::PostgresText text = qdb::postgresText(QString::fromUtf8(c.sql));
  EXPECT_EQ(text.text, QString::fromUtf8(c.server));
  EXPECT_EQ(text.parameters, c.parameters);
}

// In the third case the first ? takes 1, ?3 takes 3 and the next ? goes one past the highest, 4;
// the list still has four entries although 2 is never used. Bracketed and quoted names come out in
// lower case, because PostgreSQL folds unquoted names that way and a quoted one must match
// exactly. Like becomes ilike since SQLite's like ignores ASCII case, and real becomes double
// precision since PostgreSQL's real has only four bytes. In x::text the colons are a cast, not a
// parameter.
INSTANTIATE_TEST_SUITE_P(
    Texts, PostgresTextTest,
    ::testing::Values(
        // A name used twice is one parameter; the numbers follow the first uses.
        TranslationCase{"select a from t where b = :b and c = :c or d = :b",
                        "select a from t where b = $1 and c = $2 or d = $1",
                        {u"b"_s, u"c"_s}},
        // Positional parameters keep the numbers the file gives them.
        TranslationCase{"update t set a = ?1 where id = ?2 and b is not ?1",
                        "update t set a = $1 where id = $2 and b is not $1",
                        {QString(), QString()}},
        TranslationCase{"select a from t where b = ? and c = ?3 and d = ?",
                        "select a from t where b = $1 and c = $3 and d = $4",
                        {QString(), QString(), QString(), QString()}},
        TranslationCase{
            "select [G_Sn], \"Ck_Sn\" from [jxc_goods] g", "select \"g_sn\", \"ck_sn\" from \"jxc_goods\" g", {}},
        // Literals and comments are left as they are, whatever they hold.
        TranslationCase{"select ':a', '[x]', 'it''s :b ifnull(', \"a\"\"b\" from t where x = :x",
                        "select ':a', '[x]', 'it''s :b ifnull(', \"a\"\"b\" from t where x = $1",
                        {u"x"_s}},
        TranslationCase{"select 1 -- :a [b] like\n, :c /* :d ifnull( */ from t",
                        "select 1 -- :a [b] like\n, $1 /* :d ifnull( */ from t",
                        {u"c"_s}},
        // Functions by their names when called; a column or alias of that name stays.
        TranslationCase{"select IFNULL (a, 0), ifnull_x, round(b, 2), round_even(c, 2), d as round from t",
                        "select coalesce (a, 0), ifnull_x, quarrow_round(b, 2), round_even(c, 2), d as round from t",
                        {}},
        TranslationCase{"select a from t where n like :p escape '\\' and m not LIKE 'x%' and likely = 1",
                        "select a from t where n ilike $1 escape '\\' and m not ilike 'x%' and likely = 1",
                        {u"p"_s}},
        TranslationCase{
            "select cast(a as real), cast(b as integer), c as realname from t where a == b and c <= d",
            "select cast(a as double precision), cast(b as integer), c as realname from t where a = b and c <= d",
            {}},
        TranslationCase{"begin immediate", "begin", {}},
        TranslationCase{"BEGIN IMMEDIATE TRANSACTION", "BEGIN TRANSACTION", {}},
        TranslationCase{"savepoint sp1", "savepoint sp1", {}},
        TranslationCase{"select x::text from t", "select x::text from t", {}},
        // An insert returns the ids of its rows.
        TranslationCase{"insert into [t] (a) values (:a);", "insert into \"t\" (a) values ($1) returning id", {u"a"_s}},
        TranslationCase{" insert into t (a) select b from u", "insert into t (a) select b from u returning id", {}}));

TEST(PostgresTextTest, OnlyAnInsertReturnsIds) {
  EXPECT_TRUE(qdb::postgresText(u"insert into t (a) values (1)"_s).returnsId);
  // The kind of statement decides: neither the nested select here nor the word insert inside the
  // literal below sets the flag.
  EXPECT_FALSE(qdb::postgresText(u"update t set a = 1 where b in (select c from u)"_s).returnsId);
  EXPECT_FALSE(qdb::postgresText(u"select 'insert' from t"_s).returnsId);
}

}  // namespace
