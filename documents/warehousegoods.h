#pragma once
// The goods a scanned barcode names in a warehouse the document takes its goods out of.
#include <QString>

namespace docs {

// The first goods (by goods number) of that barcode holding a stock row in the warehouse, and
// stock above 0 there unless negative stock is allowed (csKc); empty when none does.
QString goodsOfBarcodeInWarehouse(const QString& barcode, const QString& warehouseSn);

}  // namespace docs
