// The daily and monthly in and out reports and the business analysis on the generated shops
// (2,000 to 50,000 goods in 3 warehouses, 25 ledger rows a goods over 2023 and 2024), each view over the
// last month and the last year until its grid shows its rows: the inbound and outbound days
// and months with the ledger rows behind their first row; the analysis's overview (the
// documents with their lines, the stock, the partner ledgers, the sales ledger), its days and
// its months. The shop's purchases and sales get their headers and lines, and each warehouse a
// stock row per month, first, on a copy of the shop.
#include <benchmark/benchmark.h>

#include <QDateEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "bench/viewtiming.h"
#include "core/dbo.h"
#include "platform/ui/datagrid.h"
#include "statistics/rbyb.h"
#include "statistics/yyfx.h"

using namespace Qt::StringLiterals;

namespace {

using benchviews::shown;
using benchviews::timeView;

// Each warehouse's stock row of every month, as the monthly views read them.
struct ReportShop : benchviews::LedgerShop {
  explicit ReportShop(int goods) : LedgerShop(goods) {
    execSql(
        u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje) select substr(gl_kdrq, 1, 7), ck_sn, sum(gl_sl), "
        "sum(gl_zje) from jxc_goodslist group by 1, 2"_s);
    shopgen::keepStatistics();
  }
  void setMonths(const queries::MonthPicker& m, bool year) const {
    const QDate first = from(year);
    m.fromYear->setValue(first.year());
    m.fromMonth->setValue(first.month());
    m.toYear->setValue(last.year());
    m.toMonth->setValue(last.month());
  }
};

ReportShop& shop(const benchmark::State& state) { return benchsizes::shopOf<ReportShop>(state); }

void BM_InOutReport(benchmark::State& state, bool outbound, statistics::InOutReport::Tab tab, bool year) {
  ReportShop& s = shop(state);
  statistics::InOutReport* f = outbound ? static_cast<statistics::InOutReport*>(shown(F_Ckrbyb()))
                                        : static_cast<statistics::InOutReport*>(shown(F_Rkrbyb()));
  timeView(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(tab);
        f->tdate1->setDate(s.from(year));
        f->tdate2->setDate(s.last);
        s.setMonths(f->months, year);
      },
      [&] { f->searchTab(tab); }, f->tabs[tab].summary);
  state.counters["detail"] = double(f->tabs[tab].detail->recordCount());
}

void BM_Analysis(benchmark::State& state, TF_Yyfx::Page page, bool year) {
  ReportShop& s = shop(state);
  TF_Yyfx* f = shown(F_Yyfx());
  const qui::DataGrid* grids[] = {nullptr, f->cxGrid1, f->cxGrid2};
  timeView(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(page);
        for (auto [from, to] : {std::pair{f->tdate11, f->tdate12}, std::pair{f->tdate21, f->tdate22}}) {
          from->setDate(s.from(year));
          to->setDate(s.last);
        }
        s.setMonths(f->months, year);
      },
      [&] { f->runStatistic(); }, grids[page]);
}

}  // namespace

using Tab = statistics::InOutReport::Tab;
BENCH_BY_SIZE(BM_InOutReport, InboundDaysMonth, 3, 3, false, Tab::Daily, false);
BENCH_BY_SIZE(BM_InOutReport, InboundDaysYear, 3, 3, false, Tab::Daily, true);
BENCH_BY_SIZE(BM_InOutReport, InboundMonthsMonth, 3, 3, false, Tab::Monthly, false);
BENCH_BY_SIZE(BM_InOutReport, InboundMonthsYear, 3, 3, false, Tab::Monthly, true);
BENCH_BY_SIZE(BM_InOutReport, OutboundDaysMonth, 3, 3, true, Tab::Daily, false);
BENCH_BY_SIZE(BM_InOutReport, OutboundDaysYear, 3, 3, true, Tab::Daily, true);
BENCH_BY_SIZE(BM_InOutReport, OutboundMonthsMonth, 3, 3, true, Tab::Monthly, false);
BENCH_BY_SIZE(BM_InOutReport, OutboundMonthsYear, 3, 3, true, Tab::Monthly, true);
BENCH_BY_SIZE(BM_Analysis, OverviewMonth, 3, 3, TF_Yyfx::OverviewPage, false);
BENCH_BY_SIZE(BM_Analysis, OverviewYear, 3, 3, TF_Yyfx::OverviewPage, true);
BENCH_BY_SIZE(BM_Analysis, DaysMonth, 3, 3, TF_Yyfx::DailyPage, false);
BENCH_BY_SIZE(BM_Analysis, DaysYear, 3, 3, TF_Yyfx::DailyPage, true);
BENCH_BY_SIZE(BM_Analysis, MonthsMonth, 3, 3, TF_Yyfx::MonthlyPage, false);
BENCH_BY_SIZE(BM_Analysis, MonthsYear, 3, 3, TF_Yyfx::MonthlyPage, true);
