#pragma once
// A repair order handed over to its customer ("客户取件") and taken back ("撤回").
//
// The hand-over books, under the order's number and dated on its repair date, what the repair
// fee F brought in: the money received against it (the smaller of F and the received amount R)
// as a cash row of the order's account, the whole fee as an audited income row ("收入") and the
// customer's receivable row (due F, paid that money); the order's parts with a stock row in its
// warehouse are sold to the customer as an audited sale dated today (due the parts fee, paid
// what R leaves over F) that postSale posts; with invoices kept (csKp) an invoice row of F.
// The withdrawal takes all of it back and opens the order again.
//
// Each runs in one transaction, the parts sale's posting or un-audit a savepoint inside it, so
// it is written whole or not at all.
#include <QString>

#include "core/posting/verdict.h"

namespace posting {

// The state dialog's completion: the repair state and the pickup time ("yyyy-MM-dd HH:mm:ss").
struct RepairPickup {
  QString repairState;
  QString pickupTime;
};

// Records the completion ("已完成") and hands the open order over; returns the number of the
// parts sale, empty when the order had no part of a quantity above 0. Refused (PostingRefused)
// when the order was handed over or deleted meanwhile, or its clerk, customer or warehouse, or
// the goods of a part, no longer exists.
QString handOverRepair(const QString& number, const RepairPickup& pickup);

// Opens the handed-over order again (wx_qz "未取走"): its cash, income, receivable, registered
// receivable and invoice rows go, and its parts sale is un-audited (unCheckSale, without its
// own confirmation) and deleted. Asks the confirmation first; refused, with nothing written,
// when the sale's un-audit refuses.
Verdict withdrawRepair(const QString& number, const Consent& consent = {});

}  // namespace posting
