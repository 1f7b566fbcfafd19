#pragma once
// The statements of the supplier accounts' own tabs: the supply history and the sales of a
// supplier's goods. Every typed text is a bound LIKE pattern.
#include "accounts/partyaccountqueries.h"

namespace accounts {

// Purchase receipt and return lines of suppliers whose number, short code or name contains
// the text; per goods (summary) or the lines themselves (journal).
Statement supplyStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                          const QString& goodsKey);
// Sales and customer-return lines of goods whose supplier matches the text (the journal by
// name or short code only), per goods with profit and margin or line by line.
Statement supplierSalesStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                                 const QString& goodsKey);

}  // namespace accounts
