// The statistics forms on the generated shops (2,000 to 50,000 goods in 3 warehouses, 25 ledger
// rows a goods over 2023 and 2024): the purchase-sales-stock statistics' detail list and summary over
// the last month and the last year, each until the grid shows its rows; the document query
// over the last month; the outbound cost sync over the last month, its rows spoilt first so
// that each run writes them all again. The shop's purchases and sales get their headers and
// lines first (the generator writes only their ledger rows), on a copy of the shop; a server
// then brings its statistics up to date, as its autovacuum soon does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/stocktools/outboundcostsync.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "statistics/djcx.h"
#include "statistics/jxctj.h"

using namespace Qt::StringLiterals;

namespace {

struct StatisticsShop : benchsizes::SizedShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate last;

  explicit StatisticsShop(int goods) : dm(shopgen::openShopCopy(dir.path(), goods)) {
    shopgen::writeLedgerDocuments();
    shopgen::keepStatistics();
    last = QDate::fromString(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10), u"yyyy-MM-dd"_s);
  }
  QDate monthStart() const { return QDate(last.year(), last.month(), 1); }
  QDate yearStart() const { return last.addYears(-1).addDays(1); }
};

StatisticsShop& shop(const benchmark::State& state) { return benchsizes::shopOf<StatisticsShop>(state); }

template <class Form>
Form* shownForm(Form* form) {
  if (!form->isVisible()) {
    form->show();
    QApplication::processEvents();
  }
  return form;
}

void BM_Statistics(benchmark::State& state, bool summary, bool year) {
  StatisticsShop& s = shop(state);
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

void BM_DocumentQuery(benchmark::State& state) {
  StatisticsShop& s = shop(state);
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
void BM_CostSync(benchmark::State& state) {
  StatisticsShop& s = shop(state);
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

BENCH_BY_SIZE(BM_Statistics, DetailMonth, 5, 3, false, false);
BENCH_BY_SIZE(BM_Statistics, DetailYear, 3, 3, false, true);
BENCH_BY_SIZE(BM_Statistics, SummaryMonth, 5, 3, true, false);
BENCH_BY_SIZE(BM_Statistics, SummaryYear, 3, 3, true, true);
BENCH_BY_SIZE(BM_DocumentQuery, Month, 5, 3);
BENCH_BY_SIZE(BM_CostSync, Month, 3, 3);
