// The schema on an empty file and on a generated shop: creating every table, and the look-ups
// that the pickers and the cost walk make on a large shop.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/schema/drivers.h"
#include "platform/db/statement.h"

namespace {

// Times table creation on an empty file and four kinds of keyed look-up on the generated shop. The
// benchmarks share one data module, whose connection points at one file at a time, so each first
// calls useEmptyFile or useShop, outside the timed loop, to switch it if needed.
TF_DataModule& dataModule() {
  // Never deleted, so no destructor runs at exit.
  static auto* dm = new TF_DataModule;
  return *dm;
}

void useEmptyFile() {
  // Static, so the directory and its file outlast repeated calls of the benchmark function.
  static QTemporaryDir dir;
  const QString path = dir.filePath("empty.mdb");
  if (dataModule().ADOConn.path() != path) dataModule().ADOConn.open(path, "bench-key");
}

void useShop() {
  // The path is made absolute before comparing; a mismatch opens the shop again.
  if (dataModule().ADOConn.path() != QFileInfo(shopgen::shopPath()).absoluteFilePath()) shopgen::openShop(dataModule());
}

void BM_CreateAllTables(benchmark::State& state) {
  useEmptyFile();
  for (auto _ : state) createAllTables();
}
BENCHMARK(BM_CreateAllTables)->Unit(benchmark::kMillisecond);

void BM_GoodsByNumber(benchmark::State& state) {
  useShop();
  int i = 0;
  for (auto _ : state) {
    qdb::Statement& st = dataModule().ADOConn.cached("select g_name, g_sj, g_kc from jxc_goods where g_sn=:sn");
    // 7919 shares no factor with 20000, so the look-ups jump about (0, 7919, 15838, 3757) and meet
    // every index once before repeating.
    st.bind({{"sn", shopgen::goodsSn((i++ * 7919) % 20000)}});
    benchmark::DoNotOptimize(st.step());
  }
}
BENCHMARK(BM_GoodsByNumber);

void BM_GoodsByBarcode(benchmark::State& state) {
  useShop();
  int i = 0;
  for (auto _ : state) {
    qdb::Statement& st = dataModule().ADOConn.cached("select g_sn, g_name from jxc_goods where g_sptm=:tm");
    // For i = 1 the sum is 1000293003, padded to 11 digits: 6901000293003.
    st.bind(
        {{"tm", QStringLiteral("69%1").arg(1000000000LL + ((i++ * 7919) % 20000) * 37LL, 11, 10, QLatin1Char('0'))}});
    benchmark::DoNotOptimize(st.step());
  }
}
BENCHMARK(BM_GoodsByBarcode);

// The rows the cost walk reads: one goods in one warehouse, in (date, id) order.
void BM_LedgerOfOneGoodsInDateOrder(benchmark::State& state) {
  useShop();
  int i = 0;
  for (auto _ : state) {
    qdb::Statement& st = dataModule().ADOConn.cached(
        "select gl_sl, gl_cbj, gl_kc from jxc_goodslist where g_sn=:sn and ck_sn=:ck order by gl_kdrq, id");
    st.bind({{"sn", shopgen::goodsSn((i * 7919) % 20000)}, {"ck", shopgen::warehouseSn(i % 3)}});
    // Advanced only after both keys have used the same i; i = 20000 returns to goods 0, but with
    // warehouse 2.
    ++i;
    // Stepping to the end makes the time cover the whole ledger read, not just its first row.
    int rows = 0;
    while (st.step()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_LedgerOfOneGoodsInDateOrder);

void BM_StockRowOfOneGoods(benchmark::State& state) {
  useShop();
  int i = 0;
  for (auto _ : state) {
    qdb::Statement& st = dataModule().ADOConn.cached("select kc_sl, kc_cbj from jxc_kcsp where g_sn=:sn and ck_sn=:ck");
    st.bind({{"sn", shopgen::goodsSn((i * 7919) % 20000)}, {"ck", shopgen::warehouseSn(i % 3)}});
    ++i;
    benchmark::DoNotOptimize(st.step());
  }
}
BENCHMARK(BM_StockRowOfOneGoods);

}  // namespace

BENCHMARK_MAIN();
