#pragma once
// Price levels of customers and the sale price proposed for a sales line.
//
// A customer's type (kt_sn, "1000" to "1005") is its price level; each level reads one of
// the goods' six price columns. The column comes from a fixed list, never from the data.
#include <QString>
#include <optional>

// The customer's type when price levels are on (csCs013); "1000" when off or empty.
QString customerPriceLevel(const QString& customerSn);
// The price column of a level: "g_sj" for "1000", "g_sj1" ... "g_sj5" for "1001" ... "1005";
// "g_sj" for any other level.
QString priceColumnOfLevel(const QString& level);
// The sale price proposed for the goods to the customer, rounded to the money decimals:
// the customer's last quotation; else, as csXsdj says, the last audited sale price to the
// customer or the level price; else the preset sale price g_sj; else 0.
QString proposeSalePrice(const QString& customerSn, const QString& goodsSn);

// What the customer paid for one unit of the goods at his latest audited sale of it (not given
// as a gift): the line's price before tax after its discount, its tax rate and its tax price
// after the discount (rounded to the money decimals). What a return or an exchange credits him
// for the goods brought back; nullopt when he has bought none.
struct PaidPrice {
  double price = 0;
  double taxRate = 0;
  double withTax = 0;
};
std::optional<PaidPrice> lastPaidPrice(const QString& customerSn, const QString& goodsSn);
