// The half-to-even rounding of the till, in code and as the SQL function round_even.
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/rounding.h"
#include "tests/support/programfolder.h"

using namespace Qt::StringLiterals;

namespace {

TEST(HalfEvenRound, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // 2.675 and 1.135 have no exact binary form, yet count as halves: 267.5 hundredths go to 268 and
  // 113.5 to 114, while 1.125 goes down from 112.5 to 112. 2.4999 and 2.51 are no halves and go to
  // the nearer neighbour.
  for (const Case& c : {Case{2.5, 0, 2}, Case{3.5, 0, 4}, Case{-2.5, 0, -2}, Case{2.675, 2, 2.68}, Case{1.125, 2, 1.12},
                        Case{1.135, 2, 1.14}, Case{2.4999, 0, 2}, Case{2.51, 0, 3}, Case{7, 2, 7}}) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(halfEvenRound(c.value, c.decimals), c.rounded);
  }
}

class RoundEvenSql : public ProgramFolderTest {};

TEST_F(RoundEvenSql, StatementsRoundAsTheCodeDoes) {
  EXPECT_EQ(queryValue(u"select round_even(2.5, 0)"_s), u"2"_s);
  EXPECT_EQ(queryValue(u"select round_even(3.5, 0)"_s), u"4"_s);
  // 1234.5 hundredths lie between 1234 and 1235; the even one gives 12.34.
  EXPECT_EQ(queryValue(u"select round_even(12.345, 2)"_s), u"12.34"_s);
  EXPECT_EQ(queryValue(u"select round_even(null, 2)"_s), QString());
}

}  // namespace
