// The salesman statistics on the generated shops (2,000 to 50,000 goods in 3 warehouses, 25
// ledger rows a goods over 2023 and 2024), each page over the last month and the last year until its grid
// shows its rows: the sales staff's documents (with the first one's lines), goods (with the
// first goods' lines) and lines, the commission summary (its scratch rows written) and detail;
// the buyers' documents, lines and goods. The shop's purchases and sales get their headers and
// lines first, each sale its customer receivable row paid four fifths; on a copy of the shop,
// a second salesman paid by profit takes the sales of every other day, and a goods in
// ten of each commission class.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "bench/shopgen.h"
#include "bench/viewtiming.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"

using namespace Qt::StringLiterals;

namespace {

// The generated shop's ledger documents, with the second salesman, the receivables and the
// commission classes.
struct SalesmanShop : benchviews::LedgerShop {
  explicit SalesmanShop(int goods) : LedgerShop(goods) {
    qdb::Transaction tx(dm->ADOConn);
    execSql(u"update jxc_user set u_tcfs = 0, u_tc = 3 where u_sn = '100001'"_s);
    execSql(
        u"insert into jxc_user (u_sn, u_name, u_jm, u_xs, u_cg, u_kc, u_jy, ck_sn, u_tcfs, u_tc, u_zdlr) values "
        "('100002', '张三', 'ZS', 1, 1, 0, 0, '-1', 1, 10, 1)"_s);
    execSql(
        u"update jxc_goodslist set u_name = '张三' where gl_flag = 'xs' and cast(substr(gl_kdrq, 9, 2) as integer) "
        "% 2 = 1"_s);
    execSql(
        u"update jxc_lsxsd set u_sn = '100002', ls_sfje = round(ls_yfje * 0.8, 2) where "
        "cast(substr(ls_xsrq, 9, 2) as integer) % 2 = 1"_s);
    execSql(
        u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
        "k_ljje, k_flag, u_sn, a_name, k_fkfs, k_note) select gl_djh, kh_sn, 'kh', 'XS', '商品销售单', ls_xsrq, "
        "ls_yfje, ls_sfje, 0, 0, 0, 1, u_sn, 'admin', '现金', '' from jxc_lsxsd"_s);
    execSql(
        u"update jxc_goods set g_tclb = cast(substr(g_sn, 8, 1) as integer), g_tc = 2 where substr(g_sn, 8, 1) "
        "in ('1', '2', '3')"_s);
    tx.commit();
    shopgen::keepStatistics();
  }
};

SalesmanShop& shop(const benchmark::State& state) { return benchsizes::shopOf<SalesmanShop>(state); }

using benchviews::shown;

// Runs the page's statistic until its grid shows, after the setup (not timed) has chosen the
// page and the period.
void timePage(benchmark::State& state, queries::QueryFrame& form, const std::function<void()>& setup,
              qui::DataGrid* grid) {
  benchviews::timeView(
      state, form, setup, [&] { form.onSearch(); }, grid);
}

void BM_SalesPages(benchmark::State& state, int page, bool year) {
  SalesmanShop& s = shop(state);
  TF_Ywyxstj* f = shown(F_Ywyxstj());
  timePage(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(0);
        f->pages->setCurrentIndex(page);
        f->tdate1->setDate(s.from(year));
        f->tdate2->setDate(s.last);
      },
      f->grids[page]);
}

void BM_Commission(benchmark::State& state, bool detail, bool year) {
  SalesmanShop& s = shop(state);
  TF_Ywyxstj* f = shown(F_Ywyxstj());
  timePage(
      state, *f,
      [&] {
        f->cxPage->setCurrentIndex(1);
        (detail ? f->rLr : f->rBg)->setChecked(true);
        f->tdate3->setDate(s.from(year));
        f->tdate4->setDate(s.last);
      },
      detail ? f->cxGrid41 : f->cxGrid4);
}

void BM_PurchasePages(benchmark::State& state, int page, bool year) {
  SalesmanShop& s = shop(state);
  TF_Ywycgtj* f = shown(F_Ywycgtj());
  timePage(
      state, *f,
      [&] {
        f->pages->setCurrentIndex(page);
        f->tdate1->setDate(s.from(year));
        f->tdate2->setDate(s.last);
      },
      f->grids[page]);
}

}  // namespace

BENCH_BY_SIZE(BM_SalesPages, DocumentsMonth, 3, 3, 0, false);
BENCH_BY_SIZE(BM_SalesPages, DocumentsYear, 3, 3, 0, true);
BENCH_BY_SIZE(BM_SalesPages, GoodsMonth, 3, 3, 1, false);
BENCH_BY_SIZE(BM_SalesPages, GoodsYear, 3, 3, 1, true);
BENCH_BY_SIZE(BM_SalesPages, LinesMonth, 3, 3, 2, false);
BENCH_BY_SIZE(BM_SalesPages, LinesYear, 3, 3, 2, true);
BENCH_BY_SIZE(BM_Commission, SummaryMonth, 3, 3, false, false);
BENCH_BY_SIZE(BM_Commission, SummaryYear, 3, 3, false, true);
BENCH_BY_SIZE(BM_Commission, DetailMonth, 3, 3, true, false);
BENCH_BY_SIZE(BM_Commission, DetailYear, 3, 3, true, true);
BENCH_BY_SIZE(BM_PurchasePages, DocumentsMonth, 3, 3, 0, false);
BENCH_BY_SIZE(BM_PurchasePages, DocumentsYear, 3, 3, 0, true);
BENCH_BY_SIZE(BM_PurchasePages, LinesMonth, 3, 3, 1, false);
BENCH_BY_SIZE(BM_PurchasePages, LinesYear, 3, 3, 1, true);
BENCH_BY_SIZE(BM_PurchasePages, GoodsMonth, 3, 3, 2, false);
BENCH_BY_SIZE(BM_PurchasePages, GoodsYear, 3, 3, 2, true);
