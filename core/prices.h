#pragma once
// Price levels of customers and the sale price proposed for a sales line.
//
// A customer's type (kt_sn, "1000" to "1005") is its price level; each level reads one of
// the goods' six price columns. The column comes from a fixed list, never from the data.
#include <QString>

// The customer's type when price levels are on (csCs013); "1000" when off or empty.
QString customerPriceLevel(const QString& customerSn);
// The price column of a level: "g_sj" for "1000", "g_sj1" ... "g_sj5" for "1001" ... "1005";
// "g_sj" for any other level.
QString priceColumnOfLevel(const QString& level);
// The sale price proposed for the goods to the customer, rounded to the money decimals:
// the customer's last quotation; else, as csXsdj says, the last audited sale price to the
// customer or the level price; else the preset sale price g_sj; else 0.
QString proposeSalePrice(const QString& customerSn, const QString& goodsSn);
