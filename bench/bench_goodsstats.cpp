// The goods statistics on the generated shops (2,000 to 50,000 goods in 3 warehouses, 25 ledger
// rows a goods over 2023 and 2024), each view over the last month and the last year until its grid
// shows its rows: the goods sales statistics' lines, goods, classes, suppliers (with the first
// supplier's lines) and customers (with the first customer's lines); the single-goods
// analysis of a goods (its scratch rows from the sales documents); the sales ranking's five
// pages; the purchase statistics' lines, goods and classes. The shop's purchases and sales
// get their headers and lines first, on a copy of the shop.
#include <benchmark/benchmark.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "bench/viewtiming.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/query.h"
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

GoodsShop& shop(const benchmark::State& state) { return benchsizes::shopOf<GoodsShop>(state); }

enum class SalesView { Lines, Goods, Classes, Suppliers, Customers };

void BM_SalesStatistics(benchmark::State& state, SalesView view, bool year) {
  GoodsShop& s = shop(state);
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
  GoodsShop& s = shop(state);
  const QString goods = queryValue(u"select g_sn from jxc_goods where g_sn <> '00000000' order by g_sn limit 1"_s);
  for (auto _ : state) statistics::fillGoodsAnalysis(goods, s.last, curOperatorName);
  QVariantMap params;
  qdb::Query rows(&F_DataModule->ADOConn);
  openQuery(rows, statistics::goodsAnalysisStatement(curOperatorName, params), params);
  state.counters["rows"] = double(rows.recordCount());
  statistics::clearGoodsAnalysis(curOperatorName);
}

void BM_SalesRanking(benchmark::State& state, int page, bool year) {
  GoodsShop& s = shop(state);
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
  GoodsShop& s = shop(state);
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

BENCH_BY_SIZE(BM_SalesStatistics, LinesMonth, 3, 3, SalesView::Lines, false);
BENCH_BY_SIZE(BM_SalesStatistics, LinesYear, 3, 3, SalesView::Lines, true);
BENCH_BY_SIZE(BM_SalesStatistics, GoodsMonth, 3, 3, SalesView::Goods, false);
BENCH_BY_SIZE(BM_SalesStatistics, GoodsYear, 3, 3, SalesView::Goods, true);
BENCH_BY_SIZE(BM_SalesStatistics, ClassesMonth, 3, 3, SalesView::Classes, false);
BENCH_BY_SIZE(BM_SalesStatistics, ClassesYear, 3, 3, SalesView::Classes, true);
BENCH_BY_SIZE(BM_SalesStatistics, SuppliersMonth, 3, 3, SalesView::Suppliers, false);
BENCH_BY_SIZE(BM_SalesStatistics, SuppliersYear, 3, 3, SalesView::Suppliers, true);
BENCH_BY_SIZE(BM_SalesStatistics, CustomersMonth, 3, 3, SalesView::Customers, false);
BENCH_BY_SIZE(BM_SalesStatistics, CustomersYear, 3, 3, SalesView::Customers, true);
BENCH_BY_SIZE(BM_GoodsAnalysis, FirstGoods, 3, 3);
BENCH_BY_SIZE(BM_SalesRanking, GoodsMonth, 3, 3, 0, false);
BENCH_BY_SIZE(BM_SalesRanking, GoodsYear, 3, 3, 0, true);
BENCH_BY_SIZE(BM_SalesRanking, ClassMonth, 3, 3, 1, false);
BENCH_BY_SIZE(BM_SalesRanking, ClassYear, 3, 3, 1, true);
BENCH_BY_SIZE(BM_SalesRanking, CustomerTypesMonth, 3, 3, 2, false);
BENCH_BY_SIZE(BM_SalesRanking, CustomerTypesYear, 3, 3, 2, true);
BENCH_BY_SIZE(BM_SalesRanking, PairsMonth, 3, 3, 3, false);
BENCH_BY_SIZE(BM_SalesRanking, PairsYear, 3, 3, 3, true);
BENCH_BY_SIZE(BM_SalesRanking, SlowSellersMonth, 3, 3, 4, false);
BENCH_BY_SIZE(BM_SalesRanking, SlowSellersYear, 3, 3, 4, true);
BENCH_BY_SIZE(BM_PurchaseStatistics, LinesMonth, 3, 3, 0, false);
BENCH_BY_SIZE(BM_PurchaseStatistics, LinesYear, 3, 3, 0, true);
BENCH_BY_SIZE(BM_PurchaseStatistics, GoodsMonth, 3, 3, 1, false);
BENCH_BY_SIZE(BM_PurchaseStatistics, GoodsYear, 3, 3, 1, true);
BENCH_BY_SIZE(BM_PurchaseStatistics, ClassesMonth, 3, 3, 2, false);
BENCH_BY_SIZE(BM_PurchaseStatistics, ClassesYear, 3, 3, 2, true);
