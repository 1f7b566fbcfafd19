#pragma once
// The till's goods lookup: a scanned or typed text to the goods of the chosen warehouse.
// With further barcodes on (cs_fzdw) an exact barcode of a further unit (jxc_goodsdw) or a
// further barcode (jxc_goodstm) comes first; a file without those tables goes on with the
// contains search, which matches the goods number, name, short code and barcode. Only goods
// with a stock row in the warehouse are found, never "00000000" nor disabled goods, and not
// goods without stock while negative stock is not allowed (csKc off). A text that is the whole
// barcode or number of exactly one such goods finds that goods alone, unless another such goods
// holds it inside its own number or barcode: the contains search offers both then.
#include <QString>

namespace qdb {
class Query;
}

namespace till {

// The goods the key names alone: the first goods of a further barcode, or the one goods whose
// whole barcode or number the key is (found through the indexes) and no other goods holds
// inside its number or barcode. Empty when there is no such goods, or several (the contains
// search decides then). A scan nearly always ends here, without a pick grid to fill.
QString soleGoodsFor(const QString& key, const QString& warehouseSn);

// Opens the query on the contains search's hits (g_sn, g_name, dw_name, gg_name, color_name,
// g_sccs, g_sj, kc_sl), ordered by goods number.
void openGoodsLookup(qdb::Query& query, const QString& key, const QString& warehouseSn);

// True when the database holds the table.
bool tableExists(const QString& table);

}  // namespace till
