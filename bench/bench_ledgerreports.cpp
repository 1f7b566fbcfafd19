// The daily and monthly in and out reports and the business analysis on the generated shop
// (20,000 goods in 3 warehouses, 500,000 ledger rows over 2023 and 2024), each view over the
// last month and the last year until its grid shows its rows: the inbound and outbound days
// and months with the ledger rows behind their first row; the analysis's overview (the
// documents with their lines, the stock, the partner ledgers, the sales ledger), its days and
// its months. The shop's purchases and sales get their headers and lines, and each warehouse a
// stock row per month, first, on a copy of the shop file.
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
  ReportShop() {
    execSql(
        u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje) select substr(gl_kdrq, 1, 7), ck_sn, sum(gl_sl), "
        "sum(gl_zje) from jxc_goodslist group by 1, 2"_s);
  }
  void setMonths(const queries::MonthPicker& m, bool year) const {
    const QDate first = from(year);
    m.fromYear->setValue(first.year());
    m.fromMonth->setValue(first.month());
    m.toYear->setValue(last.year());
    m.toMonth->setValue(last.month());
  }
};

ReportShop& shop() {
  static ReportShop s;
  return s;
}

void BM_InOutReport(benchmark::State& state, bool outbound, statistics::InOutReport::Tab tab, bool year) {
  ReportShop& s = shop();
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
  ReportShop& s = shop();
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

#define REPORT_BENCH(fn, name, ...) \
  BENCHMARK_CAPTURE(fn, name, __VA_ARGS__) \
      ->Unit(benchmark::kMillisecond) \
      ->Iterations(3) \
      ->Repetitions(3) \
      ->ReportAggregatesOnly(true)

using Tab = statistics::InOutReport::Tab;
REPORT_BENCH(BM_InOutReport, InboundDaysMonth, false, Tab::Daily, false);
REPORT_BENCH(BM_InOutReport, InboundDaysYear, false, Tab::Daily, true);
REPORT_BENCH(BM_InOutReport, InboundMonthsMonth, false, Tab::Monthly, false);
REPORT_BENCH(BM_InOutReport, InboundMonthsYear, false, Tab::Monthly, true);
REPORT_BENCH(BM_InOutReport, OutboundDaysMonth, true, Tab::Daily, false);
REPORT_BENCH(BM_InOutReport, OutboundDaysYear, true, Tab::Daily, true);
REPORT_BENCH(BM_InOutReport, OutboundMonthsMonth, true, Tab::Monthly, false);
REPORT_BENCH(BM_InOutReport, OutboundMonthsYear, true, Tab::Monthly, true);
REPORT_BENCH(BM_Analysis, OverviewMonth, TF_Yyfx::OverviewPage, false);
REPORT_BENCH(BM_Analysis, OverviewYear, TF_Yyfx::OverviewPage, true);
REPORT_BENCH(BM_Analysis, DaysMonth, TF_Yyfx::DailyPage, false);
REPORT_BENCH(BM_Analysis, DaysYear, TF_Yyfx::DailyPage, true);
REPORT_BENCH(BM_Analysis, MonthsMonth, TF_Yyfx::MonthlyPage, false);
REPORT_BENCH(BM_Analysis, MonthsYear, TF_Yyfx::MonthlyPage, true);
