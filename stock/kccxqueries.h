#pragma once
// The statements of the stock query: the current stock of one warehouse or summed over all of
// them, the stock at the end of a day from the movement ledger (through the operator's scratch
// rows), and the plain goods list. Sorting and the stock-quantity condition come from fixed
// lists: a sort column that is not on the list is refused, and the operator box's text maps to
// one of its operators or to none.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

namespace stock {

// A choice from the grid or the search dialog that is on none of the fixed lists.
class StockQueryRefused : public std::invalid_argument {
 public:
  explicit StockQueryRefused(const QString& what) : std::invalid_argument(what.toStdString()) {}
};

// The operators of the stock-quantity condition, in the order the search dialog lists them
// after its empty item.
enum class QtyOperator { Equal, AtLeast, AtMost, NotEqual, Above, Below };
// The dialog's items: the empty one first, then "=", ">=", "<=", "<>", ">", "<".
const QStringList& qtyOperatorTexts();
// The operator a box text names; nullopt for the empty item. Any other text is refused.
std::optional<QtyOperator> qtyOperatorOf(const QString& text);

struct StockListTerms {
  QString warehouse;  // a warehouse key; empty or "-1": summed over every warehouse
  QString classSn;    // empty: every class
  QString key;        // search text as the field gives it (trimmed, safeText); empty: none
  bool hideZero = false;
  bool showDisabled = false;
  // The search dialog's conditions, applied once: the supplier (the typed text made it
  // apply; the key is the supplier taken from the list, empty when none was taken) and the
  // stock quantity compared with the whole number.
  bool bySupplier = false;
  QString supplierSn;
  std::optional<QtyOperator> qtyOperator;
  int qty = 0;
  // The column the rows are sorted by (one of stockListSortColumns()); empty: goods code.
  QString sortColumn;
  bool descending = false;
  int priceDecimals = 2;  // P: the average cost
  int valueDecimals = 2;  // V: the stock value
};
// The result columns a header click may sort by.
const QStringList& stockListSortColumns();
// The index the list reads the stock rows from alone, made on first use.
void ensureStockListIndex();
// The current-stock list; refuses a sort column that is not on the list.
QString stockListStatement(const StockListTerms& terms, QVariantMap& params);

struct HistoryTerms {
  QString warehouse;
  QString classSn;
  QString key;
  QString day;  // "yyyy-MM-dd"
};
// Replaces the operator's scratch rows by the last ledger row of each goods of the warehouse
// dated not after the end of the day (the greatest date, then the greatest id) with what the
// list shows of it, in one transaction, written in goods order.
void collectHistoryRows(const HistoryTerms& terms, const QString& operatorName);
// The goods of those rows with their balance and value then, in the order the rows were
// written.
QString historyStatement(const HistoryTerms& terms, const QString& operatorName, QVariantMap& params);

struct GoodsInfoTerms {
  QString classSn;
  QString text;  // upper-cased and trimmed; empty: none
  bool showDisabled = false;
  QString sortColumn;  // one of goodsInfoSortColumns(); empty: goods code
  bool descending = false;
};
const QStringList& goodsInfoSortColumns();
QString goodsInfoStatement(const GoodsInfoTerms& terms, QVariantMap& params);

}  // namespace stock
