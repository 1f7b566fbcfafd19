#pragma once
// The open sale's working lines in jxc_lsxssp, kept under the sale number, the cashier's name
// (a_name) and the till's sale window (a_window, core/linewindow.h) until the sale is paid,
// suspended or abandoned. The sale takes only a number no other window keeps lines under: the
// back office's sale or another till of the same cashier keeps its own lines. Every change is
// one transaction; amounts are not rounded when a line is written, only by the total's rule.
#include <QString>

class LineWindow;

namespace till {

// The till's open sale: one window for the till's run.
const LineWindow& saleWindow();

// The number of a new sale: the next over the sales and the till's sales, or, when the cashier's
// lines under it belong to another window, the next over the working lines too. Lines the cashier left under
// it in a till that ended without paying come back.
QString newSaleNumber();

// Who is buying: the member on the till (card number empty without one) and the level
// discount shown in the member panel.
struct SaleMember {
  QString cardNo;         // hy_bh
  QString levelDiscount;  // hl_zk
};

// Adds one piece of the goods to the sale, or, with csPossk on, one more to the sale's first
// line of it. Returns the sale number used: a number another window holds meanwhile is replaced
// by a new one.
QString addGoodsToSale(const QString& saleNo, const QString& goodsSn, const QString& warehouseSn,
                       const SaleMember& member);

// The line panel's save: quantity and unit price of a line (by id); the goods' sale price
// too when `permanentPrice`.
void saveLinePriceAndQuantity(qint64 lineId, double price, double quantity, bool permanentPrice);
// Makes the line a gift: price and amounts 0, its cost kept.
void makeGiftLine(qint64 lineId);
void deleteLine(qint64 lineId);
// Deletes the sale's lines (the cashier's in this till); the number stays the sale's.
void deleteSaleLines(const QString& saleNo);

// With csZjews on, rounds the sale's line amounts and costs to csJews decimals (halves to the
// even neighbour); then the sale's total rounded to 2 decimals as the database gives it as
// text, "0" without lines.
QString roundedSaleTotal(const QString& saleNo);
// The unrounded total of the sale's lines, without "00000000".
QString plainSaleTotal(const QString& saleNo);
// Whether the sale holds lines of its own.
bool hasSaleLines(const QString& saleNo);

// The statement of the line grid (the lines of :n of the cashier :a in the till's window :win,
// with goods and stock in :w).
QString saleLinesSql();

}  // namespace till
