#pragma once
// The file's cache of the stock totals (stocktotals.h): the connection keeps a copy of each
// summed warehouse's stock rows. Triggers of its own (temporary, on this connection only) log
// the id of every stock row that this connection inserts, deletes or changes, and the next sum
// reads only those rows again. The copy is read afresh when another connection has committed,
// when the schema has changed, when a transaction that used the copy was rolled back, or when
// most of it changed; the sums it gives are the database's own, to the last bit.
#include "core/posting/stocktotals.h"

namespace posting {

StockTotalsCache& fileStockCopies();

}  // namespace posting
