// The goods statistics on the generated shop (20,000 goods in 3 warehouses, 500,000 ledger
// rows over 2023 and 2024), each view over the last month and the last year until its grid
// shows its rows: the goods sales statistics' lines, goods, classes, suppliers (with the first
// supplier's lines) and customers (with the first customer's lines); the single-goods
// analysis of a goods (its scratch rows from the sales documents); the sales ranking's five
// pages; the purchase statistics' lines, goods and classes. The shop's purchases and sales
// get their headers and lines first, on a copy of the shop file.
#include <benchmark/benchmark.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "bench/viewtiming.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "statistics/spcgtj.h"
#include "statistics/spxsph.h"
#include "statistics/spxstj.h"
#include "statistics/spxstjfxqueries.h"

using namespace Qt::StringLiterals;

namespace {

using benchviews::shown;
using benchviews::timeView;
using GoodsShop = benchviews::LedgerShop;

GoodsShop& shop() {
  static GoodsShop s;
  return s;
}

enum class SalesView { Lines, Goods, Classes, Suppliers, Customers };

void BM_SalesStatistics(benchmark::State& state, SalesView view, bool year) {
  GoodsShop& s = shop();
  TF_Spxstj* f = shown(F_Spxstj());
  const int page = view == SalesView::Suppliers ? 1 : view == SalesView::Customers ? 2 : 0;
  qui::DataGrid* grids[] = {f->cxGrid1, f->cxGrid2, f->cxGrid3, f->cxGrid5, f->cxGrid4};
  timeView(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(page);
        if (page == 0) f->subPage->setCurrentIndex(int(view));
        QDateEdit* from[] = {f->tdate1, f->tdate3, f->tdate5};
        QDateEdit* to[] = {f->tdate2, f->tdate4, f->tdate6};
        from[page]->setDate(s.from(year));
        to[page]->setDate(s.last);
      },
      [&] { f->runSearch(); }, grids[int(view)]);
}

void BM_GoodsAnalysis(benchmark::State& state) {
  GoodsShop& s = shop();
  const QString goods = queryValue(u"select g_sn from jxc_goods where g_sn <> '00000000' order by g_sn limit 1"_s);
  for (auto _ : state) statistics::fillGoodsAnalysis(goods, s.last, curOperatorName);
  statistics::clearGoodsAnalysis(curOperatorName);
}

void BM_SalesRanking(benchmark::State& state, int page, bool year) {
  GoodsShop& s = shop();
  TF_Spxsph* f = shown(F_Spxsph());
  qui::DataGrid* grids[] = {f->cxGrid1, f->cxGrid2, f->cxGrid3, f->cxGrid6, f->cxGrid7};
  timeView(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(page);
        f->filters[page].from->setDate(s.from(year));
        f->filters[page].to->setDate(s.last);
        // A goods sold in the last month.
        if (page == 2)
          f->filters[page].goods->setText(
              queryValue(u"select g_sn from jxc_goodslist where gl_flag = 'xs' and gl_kdrq >= :d order by id limit 1"_s,
                         {{u"d"_s, s.from(false).toString(u"yyyy-MM-dd"_s)}}));
      },
      [&] { f->runSearch(); }, grids[page]);
}

void BM_PurchaseStatistics(benchmark::State& state, int page, bool year) {
  GoodsShop& s = shop();
  TF_Spcgtj* f = shown(F_Spcgtj());
  qui::DataGrid* grids[] = {f->cxGrid1, f->cxGrid2, f->cxGrid3};
  timeView(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(page);
        f->tdate1->setDate(s.from(year));
        f->tdate2->setDate(s.last);
      },
      [&] { f->runStatistic(); }, grids[page]);
}

}  // namespace

#define GOODS_BENCH(fn, name, ...) \
  BENCHMARK_CAPTURE(fn, name, __VA_ARGS__) \
      ->Unit(benchmark::kMillisecond) \
      ->Iterations(3) \
      ->Repetitions(3) \
      ->ReportAggregatesOnly(true)

GOODS_BENCH(BM_SalesStatistics, LinesMonth, SalesView::Lines, false);
GOODS_BENCH(BM_SalesStatistics, LinesYear, SalesView::Lines, true);
GOODS_BENCH(BM_SalesStatistics, GoodsMonth, SalesView::Goods, false);
GOODS_BENCH(BM_SalesStatistics, GoodsYear, SalesView::Goods, true);
GOODS_BENCH(BM_SalesStatistics, ClassesMonth, SalesView::Classes, false);
GOODS_BENCH(BM_SalesStatistics, ClassesYear, SalesView::Classes, true);
GOODS_BENCH(BM_SalesStatistics, SuppliersMonth, SalesView::Suppliers, false);
GOODS_BENCH(BM_SalesStatistics, SuppliersYear, SalesView::Suppliers, true);
GOODS_BENCH(BM_SalesStatistics, CustomersMonth, SalesView::Customers, false);
GOODS_BENCH(BM_SalesStatistics, CustomersYear, SalesView::Customers, true);
BENCHMARK(BM_GoodsAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
GOODS_BENCH(BM_SalesRanking, GoodsMonth, 0, false);
GOODS_BENCH(BM_SalesRanking, GoodsYear, 0, true);
GOODS_BENCH(BM_SalesRanking, ClassMonth, 1, false);
GOODS_BENCH(BM_SalesRanking, ClassYear, 1, true);
GOODS_BENCH(BM_SalesRanking, CustomerTypesMonth, 2, false);
GOODS_BENCH(BM_SalesRanking, CustomerTypesYear, 2, true);
GOODS_BENCH(BM_SalesRanking, PairsMonth, 3, false);
GOODS_BENCH(BM_SalesRanking, PairsYear, 3, true);
GOODS_BENCH(BM_SalesRanking, SlowSellersMonth, 4, false);
GOODS_BENCH(BM_SalesRanking, SlowSellersYear, 4, true);
GOODS_BENCH(BM_PurchaseStatistics, LinesMonth, 0, false);
GOODS_BENCH(BM_PurchaseStatistics, LinesYear, 0, true);
GOODS_BENCH(BM_PurchaseStatistics, GoodsMonth, 1, false);
GOODS_BENCH(BM_PurchaseStatistics, GoodsYear, 1, true);
GOODS_BENCH(BM_PurchaseStatistics, ClassesMonth, 2, false);
GOODS_BENCH(BM_PurchaseStatistics, ClassesYear, 2, true);
