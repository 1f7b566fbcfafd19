#pragma once
// The statements of the repair orders form: open or handed-over orders of a period (their
// repair date), with their customer, clerk and warehouse; the parts of one order; the
// handed-over orders with their parts; the printed parts of one order. Dates and the search
// text are bound.
#include <QString>

namespace relations {

struct RepairCriteria {
  QString from;  // "yyyy-MM-dd"
  QString to;    // "yyyy-MM-dd 23:59:59"
  QString key;   // trimmed, safeText; empty: no condition
};

// Open orders into Q_Wxd1, handed-over ones into Q_Wxd3: the number, product, contact, phone
// or customer's name holds the key; newest first.
void openRepairOrders(const RepairCriteria& c, bool handedOver);
// The parts of an open order into Q_Wxd2 (newest first), of a handed-over one into Q_Wxd4
// (in line order).
void openRepairParts(const QString& number, bool handedOver);
// The handed-over orders' parts with their order into Q_Wxd5, by number and line descending.
void openRepairPartsDetail(const RepairCriteria& c);
// The order's parts as its print lists them, in line order, into Q_GoodsPrin.
void openRepairPrintLines(const QString& number);

}  // namespace relations
