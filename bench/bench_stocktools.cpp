// The stock tools on the generated shop (20,000 goods in 3 warehouses, 500,000 ledger rows
// over 2023 and 2024): the ledger recompute of one goods in one warehouse and of the whole
// shop from its first day, on a ledger that is already right and on one whose running values
// were all spoilt first (every row written again); the stock check's scratch rows and list.
// The recompute's counters give the ledger rows walked a second. The whole recompute reads the
// ledger on several threads: its times and rates are of the clock on the wall, not of the
// calling thread's processor time.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/stocktools/ledgerrecompute.h"
#include "core/stocktools/stockcheck.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

const QString kFirstDay = QStringLiteral("2023-01-01");

struct ToolShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm{shopgen::openShopCopy(dir.path())};
};

ToolShop& shop() {
  static ToolShop s;
  return s;
}

void reportRows(benchmark::State& state, const stocktools::RecomputeCount& last, qint64 walked) {
  state.counters["rows"] = double(last.rowsWalked);
  state.counters["written"] = double(last.rowsWritten);
  state.counters["rows_per_s"] = benchmark::Counter(double(walked), benchmark::Counter::kIsRate);
}

// One goods after another in the first warehouse, all its 2023 and 2024 rows.
void BM_RecomputeOneGoods(benchmark::State& state) {
  shop();
  int i = 0;
  qint64 walked = 0;
  stocktools::RecomputeCount last;
  for (auto _ : state) {
    last = stocktools::recomputeGoodsLedger(shopgen::goodsSn(i), shopgen::warehouseSn(0), kFirstDay);
    walked += last.rowsWalked;
    i = (i + 1) % shopgen::kDefaultGoods;
  }
  reportRows(state, last, walked);
}

// Every stock row of every warehouse; with `spoil`, every ledger row's running values are
// off by one before each run (not timed), so that each run writes them all again.
void BM_RecomputeWholeShop(benchmark::State& state, bool spoil) {
  shop();
  qint64 walked = 0;
  stocktools::RecomputeCount last;
  for (auto _ : state) {
    if (spoil) {
      state.PauseTiming();
      qdb::Transaction t(F_DataModule->ADOConn);
      execSql(QStringLiteral("update jxc_goodslist set gl_kc=gl_kc+1"));
      t.commit();
      state.ResumeTiming();
    }
    last = stocktools::recomputeLedger(kFirstDay, QStringLiteral("-1"), {});
    walked += last.rowsWalked;
  }
  reportRows(state, last, walked);
}

// The stock check over all warehouses: the scratch rows, then the list of what differs.
void BM_StockCheck(benchmark::State& state) {
  shop();
  qdb::Query list(&F_DataModule->ADOConn);
  for (auto _ : state) {
    stocktools::collectStockCheckRows(QStringLiteral("-1"), QStringLiteral("admin"));
    QVariantMap params;
    openQuery(list, stocktools::stockCheckStatement({}, QStringLiteral("admin"), params), params);
  }
  state.counters["listed"] = double(list.recordCount());
}

}  // namespace

BENCHMARK(BM_RecomputeOneGoods)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RecomputeWholeShop, ledger_right, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RecomputeWholeShop, every_row_rewritten, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StockCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
