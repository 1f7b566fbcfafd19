// The stock query on the generated shops (2,000 to 50,000 goods in 3 warehouses, 25 ledger rows
// a goods over 2023 and 2024): its first tab over all warehouses and over one, each until the grid shows its
// rows, and its history tab for one warehouse at the end of 2024 and at the middle of it
// (scratch rows written, then the list).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "stock/kccx.h"

using namespace Qt::StringLiterals;

namespace {

struct StockShop : benchsizes::SizedShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  explicit StockShop(int goods) : dm(shopgen::openShopCopy(dir.path(), goods)) {}
};

void shop(const benchmark::State& state) { benchsizes::shopOf<StockShop>(state); }

TF_Kccx* shownForm(const benchmark::State& state) {
  shop(state);
  TF_Kccx* form = F_Kccx();
  if (!form->isVisible()) {
    form->show();
    QApplication::processEvents();
  }
  return form;
}

void BM_StockList(benchmark::State& state, bool allWarehouses) {
  TF_Kccx* form = shownForm(state);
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
  shop(state);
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
  shop(state);
  stock::HistoryTerms terms{shopgen::warehouseSn(0), {}, {}, u"2024-12-31"_s};
  for (auto _ : state) stock::collectHistoryRows(terms, u"admin"_s);
  state.counters["rows"] = queryValue(u"select count(*) from jxc_jxchz where a_name = 'admin'"_s).toDouble();
}

void BM_HistoryListStatement(benchmark::State& state) {
  shop(state);
  stock::HistoryTerms terms{shopgen::warehouseSn(0), {}, {}, u"2024-12-31"_s};
  stock::collectHistoryRows(terms, u"admin"_s);
  QVariantMap params;
  const QString sql = stock::historyStatement(terms, u"admin"_s, params);
  qdb::Query rows(&F_DataModule->ADOConn);
  for (auto _ : state) openQuery(rows, sql, params);
  state.counters["rows"] = double(rows.recordCount());
}

void BM_StockHistory(benchmark::State& state, QDate day) {
  TF_Kccx* form = shownForm(state);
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

BENCH_BY_SIZE(BM_StockList, AllWarehouses, 10, 5, true);
BENCH_BY_SIZE(BM_StockList, OneWarehouse, 10, 5, false);
BENCH_BY_SIZE(BM_StockListStatement, AllWarehouses, 10, 5, true);
BENCH_BY_SIZE(BM_StockListStatement, OneWarehouse, 10, 5, false);
BENCH_BY_SIZE(BM_HistoryScratchRows, YearEnd, 10, 5);
BENCH_BY_SIZE(BM_HistoryListStatement, YearEnd, 10, 5);
BENCH_BY_SIZE(BM_StockHistory, YearEnd, 10, 5, QDate(2024, 12, 31));
BENCH_BY_SIZE(BM_StockHistory, MidYear, 10, 5, QDate(2024, 6, 30));
