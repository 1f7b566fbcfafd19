// The back office's views on the tills over the last month of the generated shops (2,000 to
// 50,000 goods, 25 ledger rows a goods over 2023 and 2024), each until its grid shows its rows.
// The shop's sales are taken as till tickets first, on a copy of the shop: one ticket per
// sale of the ledger (a third of them a member's, under three cashiers), one line per ledger
// row, the ledger rows marked as the till marks them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/upgrade.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxshy.h"
#include "statistics/posxslsz.h"
#include "statistics/posxsph.h"
#include "statistics/posxssytj.h"
#include "statistics/posxstj.h"

using namespace Qt::StringLiterals;

namespace {

struct TillShop : benchsizes::SizedShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  QDate last;

  explicit TillShop(int goods) : dm(shopgen::openShopCopy(dir.path(), goods)) {
    qdb::Transaction t(F_DataModule->ADOConn);
    execSql(
        u"insert into jxc_admin (a_sn, a_name, r_sn, a_pwd) values ('100002', '收银一', '100001', ''), "
        "('100003', '收银二', '100001', '')"_s);
    execSql(
        u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hy_jm, hy_mobile, hl_sn) values ('000001', 'VIP001', "
        "'会员一', 'HY', '13800000001', '100001')"_s);
    execSql(
        u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, kh_sn, ck_sn, pos_yfje, pos_sfje, pos_mlje, a_name, u_sn, "
        "pos_note, pos_xj, pos_czk, pos_yhk, pos_djq, pos_yhzkje, pos_wxje, pos_zfbje, pos_bcjf, pos_zlje, pos_zjf) "
        "select gl_djh, case when min(id) % 3 = 0 then '000001' else '' end, max(gl_kdrq) || ' 10:00:00', "
        "max(ghs_sn), max(ck_sn), sum(gl_zje), sum(gl_zje), 0, "
        "case min(id) % 3 when 0 then 'admin' when 1 then '收银一' else '收银二' end, '100001', ' ', sum(gl_zje), "
        "0, 0, 0, 0, 0, 0, 0, 0, 0 from jxc_goodslist where gl_flag = 'xs' group by gl_djh"_s);
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
        "pos_zcb, pos_lsj, t_zp) select l.gl_djh, l.g_sn, l.gl_dj, l.gl_sl, l.gl_zje, 1, l.gl_dj, h.a_name, l.gl_cbj, "
        "l.gl_zcb, l.gl_dj, '' from jxc_goodslist l join jxc_posxsd h on h.gl_djh = l.gl_djh "
        "where l.gl_flag = 'xs'"_s);
    execSql(
        u"update jxc_goodslist set gl_fdmc = '99', a_name = (select h.a_name from jxc_posxsd h where h.gl_djh = "
        "jxc_goodslist.gl_djh) where gl_flag = 'xs'"_s);
    t.commit();
    updateDatabase();  // the indexes a login gives an older file
    shopgen::keepStatistics();
    last = QDate::fromString(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10), u"yyyy-MM-dd"_s);
  }
  QDate monthStart() const { return QDate(last.year(), last.month(), 1); }
};

TillShop& shop(const benchmark::State& state) { return benchsizes::shopOf<TillShop>(state); }

template <class Form>
Form* shownForm(Form* form) {
  if (!form->isVisible()) {
    // Shown and active, so that its opening has run before the benchmark sets its period.
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    QApplication::processEvents();
  }
  return form;
}

// Runs the form's search over the month until the grid shows the rows.
template <class Form>
void searchMonth(benchmark::State& state, Form* form, QDateEdit* from, QDateEdit* to, qui::DataGrid* grid) {
  TillShop& s = shop(state);
  {
    typename Form::LoadingGuard quiet(*form);
    from->setDate(s.monthStart());
    to->setDate(s.last);
  }
  for (auto _ : state) {
    form->search();
    QApplication::processEvents();
  }
  state.counters["rows"] = double(grid->recordCount());
}

void BM_JournalTickets(benchmark::State& state) {
  shop(state);
  TF_Posxs_Lsz* f = shownForm(F_Posxs_Lsz());
  searchMonth(state, f, f->tdate1, f->tdate2, f->cxGrid1);
}

void BM_JournalLines(benchmark::State& state) {
  shop(state);
  TF_Posxs_Lsz* f = shownForm(F_Posxs_Lsz());
  f->cxPage->setCurrentWidget(f->cxTab2);
  searchMonth(state, f, f->tdate3, f->tdate4, f->cxGrid2);
}

void BM_GoodsTotals(benchmark::State& state) {
  shop(state);
  TF_Posxs_Tj* f = shownForm(F_Posxs_Tj());
  searchMonth(state, f, f->tdate1, f->tdate2, f->cxGrid1);
}

void BM_Takings(benchmark::State& state, bool summary) {
  shop(state);
  TF_Posxs_Sytj* f = shownForm(F_Posxs_Sytj());
  {
    TF_Posxs_Sytj::LoadingGuard quiet(*f);
    (summary ? f->rHzb : f->rMxb)->setChecked(true);
  }
  searchMonth(state, f, f->tdate1, f->tdate2, summary ? f->cxGrid2 : f->cxGrid1);
}

void BM_MemberTickets(benchmark::State& state) {
  shop(state);
  TF_Posxs_Hy* f = shownForm(F_Posxs_Hy());
  searchMonth(state, f, f->tdate1, f->tdate2, f->cxGrid1);
}

void BM_Ranking(benchmark::State& state, int tab) {
  shop(state);
  TF_Posxs_Ph* f = shownForm(F_Posxs_Ph());
  f->cxPage->setCurrentIndex(tab);
  const TF_Posxs_Ph::Ranking& r = f->rankings[tab];
  searchMonth(state, f, r.from, r.to, r.grid);
}

}  // namespace

BENCH_BY_SIZE(BM_JournalTickets, Month, 5, 3);
BENCH_BY_SIZE(BM_JournalLines, Month, 5, 3);
BENCH_BY_SIZE(BM_GoodsTotals, Month, 5, 3);
BENCH_BY_SIZE(BM_Takings, Lines, 5, 3, false);
BENCH_BY_SIZE(BM_Takings, Summary, 5, 3, true);
BENCH_BY_SIZE(BM_MemberTickets, Month, 5, 3);
BENCH_BY_SIZE(BM_Ranking, Goods, 5, 3, 0);
BENCH_BY_SIZE(BM_Ranking, Cashiers, 5, 3, 1);
BENCH_BY_SIZE(BM_Ranking, Classes, 5, 3, 2);
