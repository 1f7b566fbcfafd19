// The statistics forms on the generated shop (20,000 goods in 3 warehouses, 500,000 ledger
// rows over 2023 and 2024): the purchase-sales-stock statistics' detail list and summary over
// the last month and the last year, each until the grid shows its rows; the document query
// over the last month; the outbound cost sync over the last month, its rows spoilt first so
// that each run writes them all again. The shop's purchases and sales get their headers and
// lines first (the generator writes only their ledger rows), on a copy of the shop file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/stocktools/outboundcostsync.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "statistics/djcx.h"
#include "statistics/jxctj.h"

using namespace Qt::StringLiterals;

namespace {

struct StatisticsShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate last;

  StatisticsShop() : dm(shopgen::openShopCopy(dir.path())) {
    qdb::Transaction t(F_DataModule->ADOConn);
    // One audited header per receipt and sale of the ledger, as its audit leaves it, and one
    // line per ledger row.
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, a_name, j_sn2, j_status, "
        "j_checker, j_chkrq) select gl_djh, max(ghs_sn), max(ck_sn), max(gl_kdrq), sum(gl_zje), sum(gl_zje), "
        "'100001', '', 'admin', '', 1, 'admin', max(gl_kdrq) from jxc_goodslist where gl_flag = 'cj' "
        "group by gl_djh"_s);
    execSql(
        u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, a_name) select gl_djh, g_sn, gl_sl, gl_dj, "
        "gl_zje, gl_je, 'admin' from jxc_goodslist where gl_flag = 'cj'"_s);
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, gl_djh2, "
        "ls_status, ls_checker, ls_chkrq) select gl_djh, max(ghs_sn), max(ck_sn), max(gl_kdrq), sum(gl_zje), "
        "sum(gl_zje), '100001', '', 'admin', '', 1, 'admin', max(gl_kdrq) from jxc_goodslist where gl_flag = 'xs' "
        "group by gl_djh"_s);
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_cbj, ls_zcb, a_name) select gl_djh, "
        "g_sn, gl_sl, gl_dj, gl_zje, gl_je, gl_cbj, gl_zcb, 'admin' from jxc_goodslist where gl_flag = 'xs'"_s);
    t.commit();
    last = QDate::fromString(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10), u"yyyy-MM-dd"_s);
    qAddPostRoutine([] { qui::destroyFormInstances(); });
  }
  QDate monthStart() const { return QDate(last.year(), last.month(), 1); }
  QDate yearStart() const { return last.addYears(-1).addDays(1); }
};

StatisticsShop& shop() {
  static StatisticsShop s;
  return s;
}

template <class Form>
Form* shownForm(Form* form) {
  if (!form->isVisible()) {
    form->show();
    QApplication::processEvents();
  }
  return form;
}

void BM_Statistics(benchmark::State& state, bool summary, bool year) {
  StatisticsShop& s = shop();
  TF_Jxctj* form = shownForm(F_Jxctj());
  {
    TF_Jxctj::LoadingGuard quiet(*form);
    (summary ? form->rHzb : form->rMxb)->setChecked(true);
    form->tdate1->setDate(year ? s.yearStart() : s.monthStart());
    form->tdate2->setDate(s.last);
  }
  for (auto _ : state) {
    form->runSearch();
    QApplication::processEvents();  // the grid repaints
  }
  state.counters["rows"] = double((summary ? form->cxGrid2 : form->cxGrid1)->recordCount());
}

void BM_DocumentQueryMonth(benchmark::State& state) {
  StatisticsShop& s = shop();
  TF_Djcx* form = shownForm(F_Djcx());
  {
    TF_Djcx::LoadingGuard quiet(*form);
    form->tdate1->setDate(s.monthStart());
    form->tdate2->setDate(s.last);
  }
  for (auto _ : state) {
    form->runSearch();
    QApplication::processEvents();
  }
  state.counters["rows"] = double(form->cxGrid1->recordCount());
}

// The sync of the last month over every warehouse; before each run (not timed) every
// outbound cost of the month is off by one, so that each run writes them all.
void BM_CostSyncMonth(benchmark::State& state) {
  StatisticsShop& s = shop();
  const QString from = s.monthStart().toString(u"yyyy-MM-dd"_s);
  stocktools::CostSyncCount count;
  for (auto _ : state) {
    state.PauseTiming();
    {
      qdb::Transaction t(F_DataModule->ADOConn);
      execSql(u"update jxc_goodslist set gl_cbj = gl_cbj + 1 where gl_flag = 'xs' and gl_kdrq >= :d"_s,
              {{u"d"_s, from}});
      t.commit();
    }
    state.ResumeTiming();
    count = stocktools::syncOutboundCosts(from, u"-1"_s);
  }
  state.counters["pairs"] = double(count.pairs);
  state.counters["rows"] = double(count.rowsRead);
  state.counters["written"] = double(count.rowsWritten);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Statistics, DetailMonth, false, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Statistics, DetailYear, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Statistics, SummaryMonth, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Statistics, SummaryYear, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DocumentQueryMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CostSyncMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
