// Amounts at the shop's decimals: the total rule, the comparisons at the money decimals, an
// amount read from a column, and the SQL functions round and round_even rounding as the code
// does on the file and on the server, a server database of an earlier version included.
#include <gtest/gtest.h>

#include <utility>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/postingdb.h"
#include "core/sysparams.h"
#include "tests/support/programfolder.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps the parameters the case changes and gives them back after it.
class AmountsTest : public ::testing::Test {
 protected:
  // Runs after the body of each case, also when an assertion has failed, so a case may assign
  // these three globals freely.
  void TearDown() override {
    csZjews = zjews_;
    csJews = jews_;
    moneyDecimals = money_;
  }

 private:
  // These initialisers run when the fixture object is built, before the body of the case, and
  // gtest builds a new object for each test. They therefore hold the values from before any change
  // the case makes.
  QString zjews_ = csZjews, jews_ = csJews;
  int money_ = moneyDecimals;
};

TEST_F(AmountsTest, TotalsRoundToTheirDecimalsOnlyWhileTotalsAreRounded) {
  struct Case {
    const char* roundTotals;  // csZjews
    const char* decimals;     // csJews
    double value;
    double total;
  };
  // Halves go away from zero on either side: 2.25 at one decimal gives 2.3, -2.25 gives -2.3, and
  // 2.5 at none gives 3. Both "1" and "True" turn the rounding on. With "0", "False" or an empty
  // text the value must come back untouched, so -2.675 stays -2.675 although two decimals are set.
  for (const Case& c :
       {Case{"1", "2", 3.335 * 3, 10.01}, Case{"1", "2", -3.335 * 3, -10.01}, Case{"True", "1", 2.25, 2.3},
        Case{"1", "1", -2.25, -2.3}, Case{"1", "0", 2.5, 3}, Case{"1", "3", 1.0005, 1.001},
        Case{"0", "2", 3.335 * 3, 3.335 * 3}, Case{"", "2", -2.675, -2.675}, Case{"False", "1", 2.25, 2.25}}) {
    SCOPED_TRACE(testing::Message() << c.roundTotals << " " << c.decimals << " " << c.value);
    csZjews = QString::fromLatin1(c.roundTotals);
    csJews = QString::fromLatin1(c.decimals);
    // The comparison is exact, so a total off by a binary residue fails.
    EXPECT_EQ(roundTotal(c.value), c.total);
  }
}

TEST_F(AmountsTest, AmountsAreComparedAtTheMoneyDecimals) {
  struct Case {
    int decimals;
    double a, b;
    bool same;
  };
  // Both amounts are rounded before they are compared. At two decimals -2.675 becomes -2.68 and
  // matches it, while 2.675 becomes 2.68 and so differs from 2.67. At three decimals 2.675 keeps
  // its last digit and differs from 2.68. At none, -2.5 becomes -3, not -2.
  for (const Case& c :
       {Case{2, 0.1 + 0.2, 0.3, true}, Case{2, 100 - 33.33 * 3, 0.01, true}, Case{2, -2.675, -2.68, true},
        Case{2, 2.675, 2.67, false}, Case{3, 2.675, 2.68, false}, Case{0, 2.5, 3, true}, Case{0, -2.5, -2, false}}) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b << " at " << c.decimals);
    moneyDecimals = c.decimals;
    EXPECT_EQ(sameMoney(c.a, c.b), c.same);
  }
  moneyDecimals = 2;
  // The sum leaves a residue near 5.6e-17, which counts as zero. The next two lines mark the edge:
  // -0.0049 rounds to 0, while -0.005 is a half and rounds to -0.01.
  EXPECT_TRUE(isZeroMoney(0.1 + 0.2 - 0.3));
  EXPECT_TRUE(isZeroMoney(-0.0049));
  EXPECT_FALSE(isZeroMoney(-0.005));
}

TEST_F(AmountsTest, AnAmountReadFromAColumnIsAtTheMoneyDecimals) {
  moneyDecimals = 2;
  // A null and a text that is no number read as 0, and blanks around a number are ignored. For
  // -0.001 the sign of the zero is not tested here, since -0.0 equals 0.0 in this comparison.
  for (const auto& [column, amount] :
       {std::pair{QVariant(), 0.0}, std::pair{QVariant(u"abc"_s), 0.0}, std::pair{QVariant(u" 2.675 "_s), 2.68},
        std::pair{QVariant(-2.675), -2.68}, std::pair{QVariant(qint64(7)), 7.0}, std::pair{QVariant(-0.001), 0.0}}) {
    SCOPED_TRACE(column.toString().toStdString());
    EXPECT_EQ(moneyOf(column), amount);
  }
}

class RoundSqlTest : public ProgramFolderTest {
 protected:
  static double number(const QString& sql, const QVariantMap& params = {}) {
    return posting::num(posting::value(sql, params));
  }
};

TEST_F(RoundSqlTest, StatementsRoundAsTheCodeDoes) {
  // Mostly halves in both signs, with values close to a half such as 1234.5649999, which must not
  // be pushed up to 1234.57. At 1e15 doubles are 0.125 apart, so the added 0.5 is still held
  // exactly.
  const double values[] = {2.675,  -2.675,  1.005,        -1.005,  3.335 * 3,  -3.335 * 3, 0.5,    -0.5,
                           2.5,    -2.5,    3.5,          -3.5,    0.125,      -0.125,     12.345, -12.345,
                           0.0049, -0.0049, 1234.5649999, 7.0 / 3, 1e15 + 0.5, -0.0,       100.0,  123456789012.345};
  for (const double v : values)
    for (const int d : {0, 1, 2, 3, 6}) {
      SCOPED_TRACE(testing::Message() << QString::number(v, 'g', 17).toStdString() << " to " << d);
      const QVariantMap params{{u"v"_s, v}, {u"d"_s, d}};
      // SQL and C++ must agree to the last bit, not within a tolerance; otherwise an amount
      // rounded in a statement could differ from the same amount rounded in code.
      EXPECT_EQ(number(u"select round(:v, :d)"_s, params), qnum::roundHalfAway(v, d));
      EXPECT_EQ(number(u"select round_even(:v, :d)"_s, params), qnum::roundHalfEven(v, d));
    }
  EXPECT_EQ(number(u"select round(:v)"_s, {{u"v"_s, -2.5}}), -3);
  // Read as text on purpose: as numbers -0.0 and 0 are equal, and a minus sign in the result would
  // go unnoticed.
  EXPECT_EQ(queryValue(u"select round(-0.001, 2)"_s), u"0"_s) << "no negative zero";
  EXPECT_EQ(queryValue(u"select round(null, 2)"_s), QString());
  EXPECT_EQ(queryValue(u"select round_even(null, 2)"_s), QString());
}

// A server database made before the rounding was symmetric still holds the old function: the
// next connection replaces it; one that holds the current functions is left as it is.
TEST_F(RoundSqlTest, AServerDatabaseOfAnEarlierVersionGetsTheCurrentRounding) {
  if (!testsOnServer()) GTEST_SKIP() << "the file registers its functions on every connection";
  // This function adds 1e-9 before it scales, which moves a negative half towards zero: (-2.675 +
  // 1e-9) * 100 is -267.4999999, which rounds to -267 and gives -2.67.
  execSql(
      u"create or replace function quarrow_round(v double precision, d integer default 0) returns double precision"
      " language sql immutable strict parallel safe as $$ select quarrow_half_away((v + 1e-9::double precision) * "
      "power(10::double precision, d)) / power(10::double precision, d) $$"_s);
  // Proves that round now goes through the function just written. Without this the check after the
  // reconnection could pass with nothing replaced.
  ASSERT_EQ(queryValue(u"select round(-2.675, 2)"_s), u"-2.67"_s);
  connectDatabase(u"jxc.mdb"_s);
  EXPECT_EQ(queryValue(u"select round(-2.675, 2)"_s), u"-2.68"_s);
  // In PostgreSQL xmin is the transaction that wrote this version of the row, and replacing a
  // function writes a new version. An unchanged xmin thus shows that the function was left alone.
  // The schema condition keeps out a function of the same name elsewhere in the database.
  const QString definitionRow =
      u"select cast(xmin as text) from pg_proc where proname = 'quarrow_round' and pronamespace = "
      "(select oid from pg_namespace where nspname = current_schema())"_s;
  const QString replaced = queryValue(definitionRow);
  connectDatabase(u"jxc.mdb"_s);
  EXPECT_EQ(queryValue(definitionRow), replaced) << "a current function is not replaced again";
}

}  // namespace
