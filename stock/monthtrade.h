#pragma once
// The months of the monthly stock rows (jxc_kcjs) with the purchases and sales the movement
// ledger holds for each of them: what the stock cost statistics and the business analysis's
// monthly page list. Returns are stored negated, so the ledger's sums are net.
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace stock {

// One row per month ("yyyy-MM", js_rq) between the bounds that has stock rows, newest first:
// sl and zje (rounded to 2 decimals) the month's stock; cgsl, cgje3 (before tax), cgtaxje3,
// cgje (total) its purchase receipts and returns; xssl, xsje3 (before tax), xstaxje3, xsje
// (total), xscb (the amount before tax less the profit), xslr (gross profit) and lrl (the
// profit × 100 / the amount before tax, to 2 decimals, 0 unless that amount is above 0) its
// sales and customer returns. A month without ledger rows has those figures empty. The
// warehouse's rows (a key other than empty or "-1"), else those of the warehouses the
// operator is bound to (all while operators are not bound). `afterMonth`, a fixed select
// term, stands after the month.
QString monthTradeStatement(const queries::MonthBounds& months, const QString& warehouse, QVariantMap& params,
                            const QString& afterMonth = {});

}  // namespace stock
