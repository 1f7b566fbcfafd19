// The goods list on the generated shop (20,000 goods): opening it, and its search as typed,
// each one statement of the list's query into the data module's goods query; and the list
// form itself reloading its shown grid, until the grid has painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "basicdata/goods/spxxgl.h"
#include "basicdata/goods/spxxglquery.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"

using namespace Qt::StringLiterals;

namespace {

void runList(benchmark::State& state, const GoodsListFilter& filter) {
  TF_DataModule dm;
  shopgen::openShop(dm);
  QVariantMap params;
  const QString sql = goodsListSql(filter, &params);
  int rows = 0;
  for (auto _ : state) {
    openQuery(dm.Q_Goods, sql, params);
    rows = dm.Q_Goods.recordCount();
  }
  state.counters["rows"] = rows;
}

// The first opening in a session: every page of what the list reads is read from the file,
// decrypted and checked before the cache holds it; pages_read counts them.
void BM_GoodsListFirstOpen(benchmark::State& state) {
  TF_DataModule dm;
  GoodsListFilter filter;
  filter.levelPrices = false;
  filter.retailPrice = false;
  QVariantMap params;
  const QString sql = goodsListSql(filter, &params);
  double pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dm.ADOConn.close();
    shopgen::openShop(dm);
    const qint64 before = dm.ADOConn.pageCounters().read;
    state.ResumeTiming();
    openQuery(dm.Q_Goods, sql, params);
    pages += double(dm.ADOConn.pageCounters().read - before);
  }
  state.counters["pages_read"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GoodsListFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// As a shop without level prices and retail price opens it (the parameters' defaults) ...
GoodsListFilter plainShop() {
  GoodsListFilter filter;
  filter.levelPrices = false;
  filter.retailPrice = false;
  return filter;
}

void BM_GoodsListOpen(benchmark::State& state) { runList(state, plainShop()); }
BENCHMARK(BM_GoodsListOpen)->Unit(benchmark::kMillisecond);

// ... and as one showing every price column.
void BM_GoodsListOpenWithEveryPrice(benchmark::State& state) { runList(state, {}); }
BENCHMARK(BM_GoodsListOpenWithEveryPrice)->Unit(benchmark::kMillisecond);

// Each step of typing a search: one, two and three characters of a name, and a number.
void BM_GoodsListSearchAsTyped(benchmark::State& state) {
  static const QString texts[] = {u"不"_s, u"不锈"_s, u"不锈钢"_s, u"1000"_s};
  GoodsListFilter filter = plainShop();
  filter.search = texts[state.range(0)];
  runList(state, filter);
}
BENCHMARK(BM_GoodsListSearchAsTyped)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_GoodsListSortedByName(benchmark::State& state) {
  GoodsListFilter filter = plainShop();
  filter.sortColumn = u"g_name"_s;
  runList(state, filter);
}
BENCHMARK(BM_GoodsListSortedByName)->Unit(benchmark::kMillisecond);

// The form's own reload: the statement, the grid's reset, its footer sum and the paint.
void BM_GoodsListFormReload(benchmark::State& state) {
  QTemporaryDir dir;
  auto dm = shopgen::openShopCopy(dir.path());
  TF_Spxxgl* form = F_Spxxgl();
  form->resize(1000, 700);
  form->show();
  form->reloadGoods();
  QApplication::processEvents();
  for (auto _ : state) {
    form->reloadGoods();
    QApplication::processEvents();
  }
  state.counters["rows"] = form->grid()->model()->rowCount();
  qui::destroyFormInstances();
}
BENCHMARK(BM_GoodsListFormReload)->Unit(benchmark::kMillisecond);

}  // namespace
