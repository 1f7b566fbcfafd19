#pragma once
// The moving-average cost of one goods set by hand (修改当前库存均价): the stock row's kc_cbj, the
// goods' g_pjjj and g_cbj, and the warehouse's last ledger row (the greatest id), whose value
// follows, so that later postings average from it.
#include <QString>

namespace stocktools {

// In one warehouse: its stock row and last ledger row take the cost, and the goods the
// book-stock-weighted cost over its warehouses unless that is 0 (or the book stock sums to 0).
// In every warehouse ("-1"): every stock row, the goods and each warehouse's last ledger row
// take the cost. One transaction; the cost is stored as given.
void setAverageCost(const QString& goodsSn, const QString& warehouseSn, double cost);

}  // namespace stocktools
