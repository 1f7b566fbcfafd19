#pragma once
// Audited purchase orders taken into a purchase receipt: the list the import offers, the
// copy of an order's lines into the receipt being entered, and the mark the receipt's save
// puts on the order (j_qk = 1, taken).
#include <QString>

namespace qdb {
class Query;
}

namespace purchasing {

struct OrderFilter {
  QString warehouseSn;  // empty: every warehouse
  QString key;          // number, supplier name, short code or number contains it
  QString from, to;     // "yyyy-MM-dd"
  bool showTaken = false;
};

// The audited orders of the filter, newest number first.
void openOrderList(qdb::Query& list, const OrderFilter& filter);
void openOrderLines(qdb::Query& lines, const QString& orderNo);

// What the receipt's header takes over from the order.
struct ImportedOrder {
  QString receiptNo;
  QString supplierSn, supplierName, warehouseSn, handlerSn, account, note;
  double due = 0, paid = 0;
  int settleMode = 0;
};

// Replaces the operator's lines of the receipt by the order's lines (in one transaction).
// The caller has left a number other operators hold. Nothing changes for an order that is
// not audited (receiptNo then comes back empty).
ImportedOrder importOrderIntoReceipt(const QString& orderNo, const QString& receiptNo);

// Called by the receipt's save, inside its transaction.
void markOrderTaken(const QString& orderNo);

}  // namespace purchasing
