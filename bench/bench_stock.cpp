// The stock query on the generated shop (20,000 goods in 3 warehouses, 500,000 ledger rows over
// 2023 and 2024): its first tab over all warehouses and over one, each until the grid shows its
// rows, and its history tab for one warehouse at the end of 2024 and at the middle of it
// (scratch rows written, then the list).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "stock/kccx.h"

using namespace Qt::StringLiterals;

namespace {

struct StockShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  StockShop() : dm(shopgen::openShopCopy(dir.path())) {
    // The forms go while the application still stands.
    qAddPostRoutine([] { qui::destroyFormInstances(); });
  }
};

StockShop& shop() {
  static StockShop s;
  return s;
}

TF_Kccx* shownForm() {
  shop();
  TF_Kccx* form = F_Kccx();
  if (!form->isVisible()) {
    form->show();
    QApplication::processEvents();
  }
  return form;
}

void BM_StockList(benchmark::State& state, bool allWarehouses) {
  TF_Kccx* form = shownForm();
  form->cxPage->setCurrentIndex(0);
  form->comCk->setCurrentIndex(allWarehouses ? 0 : 1);
  for (auto _ : state) {
    form->runList();
    QApplication::processEvents();
  }
  state.counters["rows"] = double(form->cxGrid1->recordCount());
}

// The list's statement alone, without the grid.
void BM_StockListStatement(benchmark::State& state, bool allWarehouses) {
  shop();
  stock::ensureStockListIndex();
  stock::StockListTerms terms;
  terms.warehouse = allWarehouses ? QString() : shopgen::warehouseSn(0);
  QVariantMap params;
  const QString sql = stock::stockListStatement(terms, params);
  qdb::Query rows(&F_DataModule->ADOConn);
  for (auto _ : state) openQuery(rows, sql, params);
  state.counters["rows"] = double(rows.recordCount());
}

// The history's two steps alone: the scratch rows, then the list over them.
void BM_HistoryScratchRows(benchmark::State& state) {
  shop();
  stock::HistoryTerms terms{shopgen::warehouseSn(0), {}, {}, u"2024-12-31"_s};
  for (auto _ : state) stock::collectHistoryRows(terms, u"admin"_s);
}

void BM_HistoryListStatement(benchmark::State& state) {
  shop();
  stock::HistoryTerms terms{shopgen::warehouseSn(0), {}, {}, u"2024-12-31"_s};
  stock::collectHistoryRows(terms, u"admin"_s);
  QVariantMap params;
  const QString sql = stock::historyStatement(terms, u"admin"_s, params);
  qdb::Query rows(&F_DataModule->ADOConn);
  for (auto _ : state) openQuery(rows, sql, params);
  state.counters["rows"] = double(rows.recordCount());
}

void BM_StockHistory(benchmark::State& state, QDate day) {
  TF_Kccx* form = shownForm();
  form->cxPage->setCurrentIndex(1);
  form->comCk2->setCurrentIndex(0);
  form->tdate1->setDate(day);
  for (auto _ : state) {
    form->runHistory();
    QApplication::processEvents();
  }
  state.counters["rows"] = double(form->cxGrid2->recordCount());
  form->cxPage->setCurrentIndex(0);
}

}  // namespace

BENCHMARK_CAPTURE(BM_StockList, all_warehouses, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StockList, one_warehouse, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StockListStatement, all_warehouses, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StockListStatement, one_warehouse, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HistoryScratchRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HistoryListStatement)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StockHistory, year_end, QDate(2024, 12, 31))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StockHistory, mid_year, QDate(2024, 6, 30))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
