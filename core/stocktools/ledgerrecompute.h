#pragma once
// The recompute of the movement ledger (重新计算结存数据): from a start date on, every ledger
// row of a goods in a warehouse gets its running values again — the balance and value before
// it (gl_sqsl, gl_sqje), after it (gl_kc, gl_kczje) and the moving-average cost (gl_pjjj) —
// walked from the last row dated before the start (nothing, at 0, when there is none). The
// movement kinds count by their effect on the balance:
//   adding, the signed gl_sl added: cj sc pd ct st db bh cf kb bs by jg pl bf wp ws wt qc hh;
//   subtracting, gl_sl taken off: xs xt lt ly dh jh; any other kind leaves the balance;
//   cost-setting, the average weighed again: cj ct jg sc st qc kb ws pd, and db bh cf when
//   their quantity is above 0.
// Then the stock tables follow the ledger: each walked stock row's cost kc_cbj is the last
// average and the goods' g_pjjj the book-stock-weighted cost over its warehouses (both kept
// when csCs009 fixes the cost), g_kc the sum of the goods' kc_sl and kc_xssl the sum of the
// sale and customer-return rows.
//
// Each recompute is one transaction: one stopped midway (an error, the progress callback
// throwing, the program killed) leaves the file as it was. Only values that change are
// written; a goods whose ledger and costs are already right is only read, without a write
// transaction.
#include <QString>
#include <functional>

namespace stocktools {

struct RecomputeCount {
  int pairs = 0;           // goods and warehouses walked
  qint64 rowsWalked = 0;   // ledger rows from the start date on
  qint64 rowsWritten = 0;  // ledger rows whose running values changed
};

// Told the share done, 0 to 100, as the work goes on.
using Progress = std::function<void(int percent)>;

// One goods in one warehouse from the date ("yyyy-MM-dd"): its ledger rows, its stock row's
// cost and the goods' average (updateglist). A goods without any ledger row in the
// warehouse keeps its stock row's cost.
RecomputeCount recomputeGoodsLedger(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate);

// The whole recompute, for the stock rows of one warehouse or of all ("-1" or empty):
// the carried-forward and sync rows "期初结转" / "库存同步" of kind qc in those warehouses
// are deleted, a goods' second stock row in a warehouse goes (the first stays), every stock
// row but the price-difference goods "00000000" is walked as recomputeGoodsLedger walks it,
// then g_kc and kc_xssl are set over all warehouses. The ledger is read in one pass, its slices
// on a few threads at once through reading connections of their own, each begun inside the
// recompute's transaction before it writes anything.
RecomputeCount recomputeLedger(const QString& fromDate, const QString& warehouseSn, const Progress& progress = {});

}  // namespace stocktools
