#pragma once
// The open sale's working lines in jxc_lsxssp, kept under the sale number and the cashier's
// name (a_name) until the sale is paid, suspended or abandoned. Every change is one
// transaction; amounts are not rounded when a line is written, only by the total's rule.
#include <QString>

namespace till {

// Who is buying: the member on the till (card number empty without one) and the level
// discount shown in the member panel.
struct SaleMember {
  QString cardNo;         // hy_bh
  QString levelDiscount;  // hl_zk
};

// Adds one piece of the goods to the sale, or, with csPossk on, one more to the cashier's
// first line of it. Returns the sale number used: a number another cashier holds meanwhile
// is replaced by a new one.
QString addGoodsToSale(const QString& saleNo, const QString& goodsSn, const QString& warehouseSn,
                       const SaleMember& member);

// The line panel's save: quantity and unit price of a line (by id); the goods' sale price
// too when `permanentPrice`.
void saveLinePriceAndQuantity(qint64 lineId, double price, double quantity, bool permanentPrice);
// Makes the line a gift: price and amounts 0, its cost kept.
void makeGiftLine(qint64 lineId);
void deleteLine(qint64 lineId);
// Deletes the cashier's lines of the sale; the number stays the sale's.
void deleteSaleLines(const QString& saleNo);

// With csZjews on, rounds the cashier's line amounts and costs to csJews decimals (halves to
// the even neighbour); then the cashier's total of the sale rounded to 2 decimals as the
// database gives it as text, "0" without lines.
QString roundedSaleTotal(const QString& saleNo);
// The unrounded total of all lines of the number (every cashier's), without "00000000".
QString plainSaleTotal(const QString& saleNo);

// The statement of the line grid (the cashier's lines of :n with goods and stock in :w).
QString saleLinesSql();

}  // namespace till
