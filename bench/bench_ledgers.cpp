// The receivable and payable ledgers on the generated shop with 500,000 partner-ledger rows
// (two years, 2,000 customers and 2,000 suppliers, half the rows each): each ledger's detail
// over the last year for one partner, and its summary over every partner for that year and
// for its last month, each until the grid shows its rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "accounts/ledgerform.h"
#include "accounts/ledgerqueries.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLedgerRows = 500000;

struct LedgerShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  LedgerShop() : dm(shopgen::openShopCopy(dir.path())) {
    qdb::Transaction tx(dm->ADOConn);
    // Rows in date order over 2023 and 2024, customers and suppliers by turns, each partner
    // every 4,000th row of its side.
    execSql(
        u"with recursive n(i) as (select 0 union all select i + 1 from n where i < :last) "
        "insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
        "k_ljje, k_flag, u_sn, a_name, k_fkfs, k_note) select 'XS' || (10000000 + i), 100002 + (i / 2) % 2000, "
        "case i % 2 when 0 then 'kh' else 'ghs' end, 'XS', '商品销售单', "
        "date('2023-01-01', '+' || (i * 730 / :rows) || ' days'), (i * 37) % 500, (i * 13) % 300, 0, 0, 0, 1, "
        "'100001', 'admin', '现金', '' from n"_s,
        {{u"last"_s, kLedgerRows - 1}, {u"rows"_s, kLedgerRows}});
    tx.commit();
    // The forms go while the application still stands, not with the static shop after it.
    qAddPostRoutine([] { qui::destroyFormInstances(); });
  }
};

LedgerShop& shop() {
  static LedgerShop s;
  return s;
}

enum class View { OnePartnerYear, AllPartnersYear, AllPartnersMonth };

void openLedger(benchmark::State& state, TF_Ledger* (*ledger)(), View view) {
  shop();
  TF_Ledger* form = ledger();
  form->show();
  QApplication::processEvents();
  form->period.from->setDate(view == View::AllPartnersMonth ? QDate(2024, 12, 1) : QDate(2024, 1, 1));
  form->period.to->setDate(QDate(2024, 12, 31));
  const bool detail = view == View::OnePartnerYear;
  (detail ? form->rMxb : form->rHzb)->setChecked(true);
  if (detail) {
    const RegistrationPartner& p = form->side().partner;
    form->picker->showMatching(queryValue(u"select %1 from %2 where %3 = '100777'"_s.arg(p.name, p.table, p.key)));
    form->picker->take();
  } else {
    form->tName->clear();
  }
  for (auto _ : state) {
    form->runSearch();
    QApplication::processEvents();
  }
  state.counters["rows"] = double((detail ? form->cxGrid1 : form->cxGrid2)->recordCount());
  form->hide();
}

void BM_ReceivableDetailOnePartnerYear(benchmark::State& s) {
  openLedger(
      s, [] { return static_cast<TF_Ledger*>(F_Yskgl()); }, View::OnePartnerYear);
}
void BM_ReceivableSummaryYear(benchmark::State& s) {
  openLedger(
      s, [] { return static_cast<TF_Ledger*>(F_Yskgl()); }, View::AllPartnersYear);
}
void BM_ReceivableSummaryMonth(benchmark::State& s) {
  openLedger(
      s, [] { return static_cast<TF_Ledger*>(F_Yskgl()); }, View::AllPartnersMonth);
}
void BM_PayableDetailOnePartnerYear(benchmark::State& s) {
  openLedger(
      s, [] { return static_cast<TF_Ledger*>(F_Yfkgl()); }, View::OnePartnerYear);
}
void BM_PayableSummaryYear(benchmark::State& s) {
  openLedger(
      s, [] { return static_cast<TF_Ledger*>(F_Yfkgl()); }, View::AllPartnersYear);
}
void BM_PayableSummaryMonth(benchmark::State& s) {
  openLedger(
      s, [] { return static_cast<TF_Ledger*>(F_Yfkgl()); }, View::AllPartnersMonth);
}

// The summary's statement alone, without the form and its grid.
void BM_ReceivableSummaryYearStatement(benchmark::State& state) {
  shop();
  ensureLedgerIndex();
  LedgerFilter f;
  f.from = u"2024-01-01"_s;
  f.to = u"2024-12-31 23:59:59"_s;
  const Statement s = ledgerSummary(customerAmountsOwed().partner, f);
  for (auto _ : state) openQuery(F_DataModule->Q_Yskhz, s.sql, s.params);
  state.counters["rows"] = double(F_DataModule->Q_Yskhz.recordCount());
}

}  // namespace

#define LEDGER_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)
LEDGER_BENCH(BM_ReceivableDetailOnePartnerYear);
LEDGER_BENCH(BM_ReceivableSummaryYear);
LEDGER_BENCH(BM_ReceivableSummaryMonth);
LEDGER_BENCH(BM_ReceivableSummaryYearStatement);
LEDGER_BENCH(BM_PayableDetailOnePartnerYear);
LEDGER_BENCH(BM_PayableSummaryYear);
LEDGER_BENCH(BM_PayableSummaryMonth);
