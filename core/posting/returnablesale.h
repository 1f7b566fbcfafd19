#pragma once
// What is left to return of an audited sale, line by line: what each line sold less what the
// returns on file took back of it. A return line names the sale line it takes back in id2 (the
// till's return, the back office's whole return, the cancel-issue return), and counts once its
// return has a header: one still in the making at a till or in the return form has none. A sale
// another return marked returned whole (ls_th, ls_fdmc: returns saved before their lines named
// the sale's) has nothing left.
#include <QHash>
#include <QList>
#include <QString>

namespace posting {

// The statement of what the returns on file took back of each line of a sale, as (line, back):
// `sale` and `leftOut` are the names of its parameters (":s"), the sale and the return left out
// of the count (the one being made or checked).
QString takenBackOfSaleLines(const QString& sale, const QString& leftOut);
// With the statement above joined as `b` onto the sale line `s`: the quantity left of the line,
// an amount of it in proportion, and the cost of what is left.
QString quantityLeftOfSaleLine();
QString leftOfSaleLine(const QString& amount);
QString costLeftOfSaleLine();
// Whether the sale line `s` has something left, with the statement above joined as `b`: a
// quantity beyond what was taken back, or no quantity at all (the price difference) while
// nothing of the sale was taken back yet.
QString saleLineHasLeft(const QString& takenBack);

struct SaleLineLeft {
  qint64 id = 0;
  QString goodsName;
  double sold = 0, back = 0;
  double left() const;
};

// The sale's lines with what the returns on file but `leftOut` took back of each.
QList<SaleLineLeft> saleLinesLeft(const QString& saleNo, const QString& leftOut);

// Refuses, naming the goods ("商品“苹果”最多还能退2，不能退货！"), a return that takes back of a
// line of the sale (`returned`: its quantity by sale line id) more than is left of it.
void refuseBeyondWhatIsLeft(const QHash<qint64, double>& returned, const QString& saleNo, const QString& returnNo);
// The same for every line of the return that names a sale line, whichever sale it names.
void refuseReturnBeyondItsSales(const QString& returnNo);

}  // namespace posting
