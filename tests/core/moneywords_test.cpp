/*
 * Checks how an amount given as text is spelled out in Chinese capital numerals, and the digit and
 * place tables behind that wording.
 */
#include <gtest/gtest.h>

#include "core/moneywords.h"

namespace {

TEST(MoneyWords, WritesAmountsInCapitalNumerals) {
  struct Case {
    const char* amount;
    const char* words;
  };
  // A run of zeros inside the number gives one 零, as in 10005.6, and 整 closes amounts without jiao
  // and fen. Malformed text such as "1,000" or "12a" gives an empty string, whereas empty text
  // reads as zero.
  for (const Case& c : {
           Case{"10005.6", "壹万零伍元陆角"},
           Case{"100000000", "壹亿元整"},
           Case{"0", "零元整"},
           Case{"-12.30", "负壹拾贰元叁角"},
           Case{"1,000", ""},
           Case{"3.456", "叁元肆角伍分"},  // cut, not rounded
           Case{"12000000", "壹仟贰佰万元整"},
           Case{"100010000", "壹亿零壹万元整"},
           Case{"0.5", "伍角"},
           Case{".05", "伍分"},
           Case{".29", "贰角玖分"},
           Case{"1.", "壹元整"},
           Case{"007.10", "柒元壹角"},
           Case{"12a", ""},
           Case{"", "零元整"},
       }) {
    EXPECT_EQ(moneyToChinese(QString::fromUtf8(c.amount)), QString::fromUtf8(c.words)) << c.amount;
  }
}

TEST(MoneyWords, DigitsAndPlaceUnits) {
  EXPECT_EQ(digitToChinese(u'0'), QStringLiteral("零"));
  EXPECT_EQ(digitToChinese(u'9'), QStringLiteral("玖"));
  EXPECT_EQ(digitToChinese(u'x'), QString());
  // Positions count from the fen upwards, so 3 is the yuan digit and has no unit of its own; 31
  // lies past the last place and gives nothing.
  const std::pair<int, const char*> units[] = {{1, "分"},    {2, "角"},      {3, ""},        {4, "拾"},  {5, "佰"},
                                               {6, "仟"},    {7, "万"},      {8, "拾"},      {11, "亿"}, {15, "万亿"},
                                               {19, "亿亿"}, {23, "万亿亿"}, {27, "亿亿亿"}, {30, "仟"}, {31, ""}};
  for (const auto& [position, unit] : units) EXPECT_EQ(unitToChinese(position), QString::fromUtf8(unit)) << position;
}

}  // namespace
