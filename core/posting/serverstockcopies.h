#pragma once
// The server's cache of the stock totals (stocktotals.h): the connection keeps a copy of each
// summed warehouse's stock rows, as the file's connection does (filestockcopies.h), and brings
// it up to date from a change log that every connection writes. A trigger of the stock table
// logs the id and warehouse of every row that a statement inserts, deletes or changes (a
// truncation as one entry for every row); the writers take their turns, so the log's order is
// the order of their commits, and a copy reads again only the rows logged since it last looked.
// The log, its trigger and the mark below which the log was cleared are made by the first
// connection that needs them, and again when the stock table is made anew. A copy is read
// afresh when the stock table or its trigger is not the one it was read from, when the log was
// cleared beyond it, when a transaction that used it was rolled back (a token in a temporary
// table of the connection, taken back with the transaction, tells), or when most of it changed.
// The sums it gives are the server's own, added up in id order, to the last bit.
#include "core/posting/stocktotals.h"

namespace posting {

StockTotalsCache& serverStockCopies();

}  // namespace posting
