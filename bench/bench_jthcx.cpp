// The purchase query "进退货查询" on the generated shop (500,000 ledger rows over two years):
// its three views (单据表, 汇总表, 明细表) opened over the last month that holds movements,
// each until the grid shows its rows. The shop's receipts get their headers first (the
// generator writes only their ledger rows), on a copy of the shop file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/querytab.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "purchasing/jthcx.h"

using namespace Qt::StringLiterals;

namespace {

struct QueryShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate monthStart;
  QDate monthEnd;

  QueryShop() : dm(shopgen::openShopCopy(dir.path())) {
    // One audited header per receipt of the ledger, as its audit leaves it.
    execSql(
        u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, j_yhje, j_hkje, u_sn, j_note, a_name, "
        "j_status, j_checker, j_chkrq, j_th) select gl_djh, max(ghs_sn), max(ck_sn), max(gl_kdrq), sum(gl_zje), "
        "sum(gl_zje) * 0.5, 0, 0, '100001', '', 'admin', 1, 'admin', max(gl_kdrq), 0 from jxc_goodslist "
        "where gl_flag = 'cj' group by gl_djh"_s);
    const QDate last = QDate::fromString(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10),
                                         u"yyyy-MM-dd"_s);
    monthStart = QDate(last.year(), last.month(), 1);
    monthEnd = monthStart.addMonths(1).addDays(-1);
  }
  ~QueryShop() { qui::destroyFormInstances(); }
};

void openView(benchmark::State& state, QRadioButton* docs::QueryTab::*view) {
  QueryShop shop;
  TF_Jthcx* form = F_Jthcx();
  form->show();
  QApplication::processEvents();
  form->tab->tdate1->setDate(shop.monthStart);
  form->tab->tdate2->setDate(shop.monthEnd);
  (form->tab->*view)->setChecked(true);
  for (auto _ : state) {
    form->search();
    QApplication::processEvents();  // the grids repaint with the rows
  }
  state.counters["rows"] = double(form->tab->cxGrid2->recordCount());
  state.counters["lower_rows"] = double(form->tab->cxGrid3->recordCount());
}

void BM_JthcxDocuments(benchmark::State& state) { openView(state, &docs::QueryTab::rDjb); }
void BM_JthcxSummary(benchmark::State& state) { openView(state, &docs::QueryTab::rHzb); }
void BM_JthcxDetail(benchmark::State& state) { openView(state, &docs::QueryTab::rMxb); }

}  // namespace

BENCHMARK(BM_JthcxDocuments)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_JthcxSummary)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_JthcxDetail)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
