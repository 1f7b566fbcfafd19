// The sales query "销售退货查询" on the generated shop (500,000 ledger rows over two years): its
// three lists (单据表, 汇总表, 明细表) opened over the last month that holds movements, each
// until the grid shows its rows, and the daily chart (日销售统计图) over the last year until it
// is drawn. The shop's sales get their headers first (the generator writes only their ledger
// rows), on a copy of the shop file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "sales/xsdjcx.h"

using namespace Qt::StringLiterals;

namespace {

struct SalesShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate last;

  SalesShop() : dm(shopgen::openShopCopy(dir.path())) {
    // One audited header per sale of the ledger, as its audit leaves it; a fifth still owing.
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
        "a_name, ls_status, ls_checker, ls_chkrq, ls_th, ls_jsfs) select gl_djh, max(ghs_sn), max(ck_sn), "
        "max(gl_kdrq), sum(gl_zje), case when max(id) % 5 = 0 then 0 else sum(gl_zje) end, 0, 0, '100001', '', "
        "'admin', 1, 'admin', max(gl_kdrq), 0, 1 from jxc_goodslist where gl_flag = 'xs' group by gl_djh"_s);
    last = QDate::fromString(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10), u"yyyy-MM-dd"_s);
  }
  ~SalesShop() { qui::destroyFormInstances(); }
};

void openView(benchmark::State& state, QRadioButton* docs::QueryTab::*view, bool year) {
  SalesShop shop;
  TF_Xsdjcx* form = F_Xsdjcx();
  form->show();
  QApplication::processEvents();
  const QDate monthStart(shop.last.year(), shop.last.month(), 1);
  form->tab->tdate1->setDate(year ? shop.last.addYears(-1).addDays(1) : monthStart);
  form->tab->tdate2->setDate(year ? shop.last : monthStart.addMonths(1).addDays(-1));
  (form->tab->*view)->setChecked(true);
  for (auto _ : state) {
    form->search();
    QApplication::processEvents();  // the grids or the chart repaint
  }
  state.counters["rows"] = double(year ? F_DataModule->Q_ChartXsdjcs.recordCount() : form->tab->cxGrid2->recordCount());
}

void BM_SalesQueryDocuments(benchmark::State& state) { openView(state, &docs::QueryTab::rDjb, false); }
void BM_SalesQuerySummary(benchmark::State& state) { openView(state, &docs::QueryTab::rHzb, false); }
void BM_SalesQueryDetail(benchmark::State& state) { openView(state, &docs::QueryTab::rMxb, false); }
void BM_SalesQueryYearChart(benchmark::State& state) { openView(state, &docs::QueryTab::rChart, true); }

// The chart's days alone: the statement over the year, without drawing.
void BM_SalesQueryYearChartDays(benchmark::State& state) {
  SalesShop shop;
  xsdjcx::ensureLedgerDateIndexes();
  xsdjcx::ensureDailyIndex();
  xsdjcx::Search search;
  search.from = shop.last.addYears(-1).addDays(1).toString(u"yyyy-MM-dd"_s);
  search.to = shop.last.toString(u"yyyy-MM-dd"_s);
  const xsdjcx::Statement st = xsdjcx::dailyChartStatement(search);
  for (auto _ : state) openQuery(F_DataModule->Q_ChartXsdjcs, st.sql, st.params);
  state.counters["days"] = double(F_DataModule->Q_ChartXsdjcs.recordCount());
}

}  // namespace

BENCHMARK(BM_SalesQueryDocuments)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesQuerySummary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesQueryDetail)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesQueryYearChartDays)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesQueryYearChart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
