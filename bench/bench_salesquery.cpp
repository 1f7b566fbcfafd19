// The sales query "销售退货查询" on the generated shops (2,000 to 50,000 goods, 25 ledger rows a
// goods over two years): its
// three lists (单据表, 汇总表, 明细表) opened over the last month that holds movements, each
// until the grid shows its rows, and the daily chart (日销售统计图) over the last year until it
// is drawn. The shop's sales get their headers first (the generator writes only their ledger
// rows), on a copy of the shop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "sales/xsdjcx.h"

using namespace Qt::StringLiterals;

namespace {

struct SalesShop : benchsizes::SizedShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate last;

  explicit SalesShop(int goods) : dm(shopgen::openShopCopy(dir.path(), goods)) {
    // One audited header per sale of the ledger, as its audit leaves it; a fifth still owing.
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_hkje, u_sn, ls_note, "
        "a_name, ls_status, ls_checker, ls_chkrq, ls_th, ls_jsfs) select gl_djh, max(ghs_sn), max(ck_sn), "
        "max(gl_kdrq), sum(gl_zje), case when max(id) % 5 = 0 then 0 else sum(gl_zje) end, 0, 0, '100001', '', "
        "'admin', 1, 'admin', max(gl_kdrq), 0, 1 from jxc_goodslist where gl_flag = 'xs' group by gl_djh"_s);
    last = QDate::fromString(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10), u"yyyy-MM-dd"_s);
  }
};

void BM_SalesQuery(benchmark::State& state, QRadioButton* docs::QueryTab::*view, bool year) {
  SalesShop& shop = benchsizes::shopOf<SalesShop>(state);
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

// The chart's days alone: the statement over the year, without drawing.
void BM_SalesQueryYearChartDays(benchmark::State& state) {
  SalesShop& shop = benchsizes::shopOf<SalesShop>(state);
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

BENCH_BY_SIZE(BM_SalesQuery, Documents, 10, 3, &docs::QueryTab::rDjb, false);
BENCH_BY_SIZE(BM_SalesQuery, Summary, 10, 3, &docs::QueryTab::rHzb, false);
BENCH_BY_SIZE(BM_SalesQuery, Detail, 10, 3, &docs::QueryTab::rMxb, false);
BENCH_BY_SIZE(BM_SalesQueryYearChartDays, Days, 10, 3);
BENCH_BY_SIZE(BM_SalesQuery, YearChart, 10, 3, &docs::QueryTab::rChart, true);
