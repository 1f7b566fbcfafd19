#pragma once
// Posting of an audited exchange of goods (XH): the exchange becomes one sale under its own
// number (jxc_lsxsd / jxc_lsxssp), each line's issued side a sale line of its quantity and its
// taken-back side a sale line of the negated quantity; then the cash and bank row of the amount
// paid, the customer's receivable row, one movement-ledger row per sale line, the stock rows
// and the goods' stock and sales count, the cost walk and the month rows. No invoice row and
// no freight or packing expense.
//
// It runs in one transaction, a savepoint inside the audit that calls it. Before anything is
// written it refuses (PostingRefused) an exchange whose handler, customer or warehouse is
// missing, or a line whose goods is not on file: such a line would leave no ledger row.
#include <QString>

void postExchange(const QString& docNo);
