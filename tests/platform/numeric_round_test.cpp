// The rounding of amounts: half away from zero on the magnitude, the same digits for -x as for
// x, and the display of the grid and the report formats rounding alike.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numeric/decimalround.h"
#include "platform/report/displayformat.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace {

TEST(RoundHalfAway, RoundsHalvesAwayFromZeroOnTheMagnitude) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // The doubles nearest 2.675 and 1.005 lie just under the half and still have to round up, while
  // 0.0049999 and 2.674 are truly below it and must not. Any allowance for the representation has
  // to fit between the two.
  const Case cases[] = {
      {2.675, 2, 2.68},  // held just below the half
      {-2.675, 2, -2.68},
      {1.005, 2, 1.01},
      {-1.005, 2, -1.01},
      {3.335 * 3, 2, 10.01},  // a product held just below 10.005
      {-3.335 * 3, 2, -10.01},
      {0.5, 0, 1},
      {-0.5, 0, -1},
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {2.674, 2, 2.67},
      {-2.674, 2, -2.67},
      {0.0049999, 2, 0},
      {123456789012.345, 2, 123456789012.35},
      {-123456789012.345, 2, -123456789012.35},
      {99999999.995, 2, 100000000},
      {1e15 + 0.5, 0, 1e15 + 1},
      {-(1e15 + 0.5), 0, -(1e15 + 1)},
      {1234.5678, 6, 1234.5678},
      {7.0 / 3, 4, 2.3333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    // Compared exactly, without a tolerance: the result must be the very double its literal gives.
    // The scaled form takes the power of ten ready-made and has to agree.
    EXPECT_EQ(qnum::roundHalfAway(c.value, c.decimals), c.rounded);
    EXPECT_EQ(qnum::roundHalfAwayScaled(c.value, qnum::decimalScale(c.decimals)), c.rounded);
  }
}

TEST(RoundHalfAway, ANegativeHalfIsTheNegativeOfItsPositive) {
  // Every half cent up to 2000.00 and its negative, as a sale and its return compute them.
  for (int k = 0; k < 200000; ++k) {
    // k = 0 gives 0.005, rounding to 0.01, and k = 199999 gives 1999.995, rounding to 2000. Both
    // values come from one division of whole numbers, so no error builds up along the loop.
    const double half = (2.0 * k + 1) / 200;
    const double up = (k + 1) / 100.0;
    // An assertion that ends the test, so a broken rounding reports one value instead of up to
    // 200000.
    ASSERT_EQ(qnum::roundHalfAway(half, 2), up) << half;
    ASSERT_EQ(qnum::roundHalfAway(-half, 2), -up) << -half;
  }
}

TEST(RoundHalfAway, ZeroHasNoSign) {
  for (const double v : {0.0, -0.0, -0.001, -0.0049999, -1e-12}) {
    SCOPED_TRACE(v);
    // Checks the sign bit because -0.0 equals 0.0 in a comparison, yet could be printed as
    // "-0.00".
    EXPECT_FALSE(std::signbit(qnum::roundHalfAway(v, 2)));
    EXPECT_FALSE(std::signbit(qnum::roundHalfEven(v, 2)));
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // 1.125 is exact in binary and goes to 1.12, where rounding away from zero would give 1.13.
  // 2.675 goes to 2.68 under both rules, as 8 is even. 2.4999 and 2.51 are no halves and go to the
  // nearer side.
  for (const Case& c : {Case{2.5, 0, 2}, Case{3.5, 0, 4}, Case{-2.5, 0, -2}, Case{-3.5, 0, -4}, Case{2.675, 2, 2.68},
                        Case{1.125, 2, 1.12}, Case{-1.125, 2, -1.12}, Case{1.135, 2, 1.14}, Case{2.4999, 0, 2},
                        Case{2.51, 0, 3}, Case{7, 2, 7}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(qnum::roundHalfEven(c.value, c.decimals), c.rounded);
  }
}

TEST(SameAt, ComparesTheRoundedDigits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b;
    int decimals;
    bool same;
  };
  // The digits decide, not the distance: 10.004 and 10 agree at two decimals but not at three.
  // Near 1e12 neighbouring doubles are about 0.00012 apart, so the pair at six decimals differs by
  // a single step. NaN equals nothing, itself included.
  const Case cases[] = {
      {0.1 + 0.2, 0.3, 2, true},
      {2.675, 2.68, 2, true},
      {-2.675, -2.68, 2, true},
      {2.674, 2.68, 2, false},
      {-2.675, 2.675, 2, false},
      {10.004, 10.0, 2, true},
      {10.004, 10.0, 3, false},
      {123456789012.34, 123456789012.35, 2, false},
      {1e12, 1e12 + 1e-4, 6, false},
      {nan, nan, 2, false},
      {nan, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b << " at " << c.decimals);
    EXPECT_EQ(qnum::sameAt(c.a, c.b, c.decimals), c.same);
  }
}

TEST(IsZeroAt, IsZeroWhereTheValueRoundsToZero) {
  struct Case {
    double value;
    int decimals;
    bool zero;
  };
  for (const Case& c : {Case{0, 2, true}, Case{-0.0, 2, true}, Case{0.1 + 0.2 - 0.3, 2, true}, Case{0.0049999, 2, true},
                        Case{0.005, 2, false}, Case{-0.005, 2, false}, Case{0.0049999, 4, false},
                        Case{std::numeric_limits<double>::quiet_NaN(), 2, false}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(qnum::isZeroAt(c.value, c.decimals), c.zero);
    // Ties the two functions together: being zero must mean the same as matching 0 at those
    // decimals, for NaN too, where both are false.
    EXPECT_EQ(qnum::isZeroAt(c.value, c.decimals), qnum::sameAt(c.value, 0, c.decimals));
  }
}

TEST(DisplayRounding, GridAndReportFormatsShowTheRoundedDigits) {
  struct Case {
    double value;
    const char* grid;    // the grid's text at 2 decimals
    const char* report;  // a report's "%.2f"
  };
  // The same values go through both formatters, so a grid and a printed report can't differ by a
  // cent. Values that round to zero must show no minus sign.
  for (const Case& c : {Case{2.675, "2.68", "2.68"}, Case{-2.675, "-2.68", "-2.68"}, Case{-0.0, "0.00", "0.00"},
                        Case{-0.001, "0.00", "0.00"}, Case{0, "0.00", "0.00"}, Case{3.335 * 3, "10.01", "10.01"},
                        Case{-3.335 * 3, "-10.01", "-10.01"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(qui::DataGrid::defaultNumberText(c.value, 2), QString::fromLatin1(c.grid));
    EXPECT_EQ(qreport::formatNumber(c.value, u"%.2f"_s), QString::fromLatin1(c.report));
  }
  // "%.2n" also groups the thousands.
  EXPECT_EQ(qreport::formatNumber(-1234.565, u"%.2n"_s), u"-1,234.57"_s);
  // "%d" rounds the half away from zero, where cutting off the fraction would give -2.
  EXPECT_EQ(qreport::formatNumber(-2.5, u"%d"_s), u"-3"_s);
}

}  // namespace
