// The digit boxes of a cash voucher: each character of the amount written as "#.00" in its box
// from 分 up, "￥" in the box left of the highest one filled.
#include <gtest/gtest.h>

#include "finance/cashvoucher.h"

using namespace Qt::StringLiterals;

namespace {

// The boxes from 十亿 down to 分, as they stand on the voucher.
QString boxesOf(double amount) {
  const QVariantMap b = finance::voucherDigitBoxes(amount);
  QString line;
  for (const char* box :
       {"shiyi", "yi", "qianwan", "baiwan", "shiwan", "wan", "qian", "bai", "shi", "yuan", "jiao", "fen"}) {
    const QString digit = b.value(QString::fromLatin1(box)).toString();
    line += digit.isEmpty() ? u"_"_s : digit;
  }
  return line;
}

TEST(CashVoucherTest, DigitBoxesFollowTheAmountWrittenWithTwoDecimals) {
  const QList<std::pair<double, QString>> cases{
      {1234.5, u"_____￥123450"_s},
      {0.5, u"__________50"_s},  // no integer digit, no "￥"
      {0, u"__________00"_s},
      {-5, u"_______￥-500"_s},  // the minus sign takes a box
      {-0.5, u"________￥-50"_s},
      {123456789.126, u"￥12345678913"_s},
      {1234567890, u"123456789000"_s},     // every box filled: no room for "￥"
      {98765432101.5, u"876543210150"_s},  // beyond 十亿 nothing is printed
  };
  for (const auto& [amount, boxes] : cases) EXPECT_EQ(boxesOf(amount), boxes) << amount;
}

}  // namespace
