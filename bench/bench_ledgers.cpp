// The receivable and payable ledgers on the generated shops (2,000 to 50,000 goods) with 25
// partner-ledger rows a goods (500,000 at 20,000 goods; two years, 2,000 customers and 2,000
// suppliers, half the rows each): each ledger's detail over the last year for one partner, and
// its summary over every partner for that year and for its last month, each until the grid
// shows its rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "accounts/ledgerform.h"
#include "accounts/ledgerqueries.h"
#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace {

// Fills a copy of a generated shop with partner-ledger rows and times searches over it. BM_Ledger
// goes through a ledger form: it sets the period, view and partner once, then times the search
// together with the events that follow it. BM_LedgerStatement opens the summary's statement
// directly on the data module. Both fetch the shop of their size first, and their fixed dates lie
// in the second of the two years writePartnerLedger covers.
constexpr int kLedgerRowsPerGoods = 25;

// Rows in date order over 2023 and 2024, customers and suppliers by turns, each partner every
// 4,000th row of its side.
void writePartnerLedger(qdb::Database& db, int rows) {
  qdb::Transaction tx(db);
  qdb::BulkInsert ledger(
      db, u"jxc_ysyfk"_s,
      {u"gl_djh"_s, u"k_ghskh"_s, u"k_type"_s, u"k_djlx"_s, u"k_djtxt"_s, u"k_rq"_s, u"k_yfje"_s, u"k_sfje"_s,
       u"k_qcje"_s, u"k_yhje"_s, u"k_ljje"_s, u"k_flag"_s, u"u_sn"_s, u"a_name"_s, u"k_fkfs"_s, u"k_note"_s});
  const QDate first(2023, 1, 1);
  const QByteArray sale = u"商品销售单"_s.toUtf8(), cash = u"现金"_s.toUtf8();
  // QByteArrayView does not own its bytes, so number, partner and day are named locals that live
  // until the row has been added.
  const auto text = [](QByteArrayView bytes) { return qdb::RawValue{qdb::ValueKind::Text, 0, 0, bytes}; };
  const auto whole = [](qint64 v) { return qdb::RawValue{qdb::ValueKind::Integer, v, 0, {}}; };
  for (qint64 i = 0; i < rows; ++i) {
    const QByteArray number = "XS" + QByteArray::number(10000000 + i);
    // Halving i gives a customer row and the supplier row after it the same number, from 100002 to
    // 102001. Rows 1550 and 1551 both get 100002 + 775 = 100777, the partner BM_Ledger looks up.
    const QByteArray partner = QByteArray::number(100002 + (i / 2) % 2000);
    // Spreads the rows evenly over 730 days whatever their count: of 500,000 rows, row 250,000
    // falls on day 365, 2024-01-01, and the last on day 729, 2024-12-30.
    const QByteArray day = first.addDays(i * 730 / rows).toString(u"yyyy-MM-dd"_s).toLatin1();
    const qdb::RawValue row[] = {text(number),
                                 text(partner),
                                 text(i % 2 == 0 ? "kh" : "ghs"),
                                 text("XS"),
                                 text(sale),
                                 text(day),
                                 whole((i * 37) % 500),
                                 whole((i * 13) % 300),
                                 whole(0),
                                 whole(0),
                                 whole(0),
                                 whole(1),
                                 text("100001"),
                                 text("admin"),
                                 text(cash),
                                 text("")};
    ledger.add(row);
  }
  ledger.finish();
  tx.commit();
}

struct LedgerShop : benchsizes::SizedShop {
  QTemporaryDir dir;
  // Declared after dir, so the directory exists when the copy is made and outlives the module.
  std::unique_ptr<TF_DataModule> dm;

  explicit LedgerShop(int goods) : dm(shopgen::openShopCopy(dir.path(), goods)) {
    writePartnerLedger(dm->ADOConn, kLedgerRowsPerGoods * goods);
    shopgen::keepStatistics();
  }
};

enum class View { OnePartnerYear, AllPartnersYear, AllPartnersMonth };

void BM_Ledger(benchmark::State& state, TF_Ledger* (*ledger)(), View view) {
  benchsizes::shopOf<LedgerShop>(state);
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
    // Part of the timed work: without it the repaint would stay queued and go unmeasured.
    QApplication::processEvents();
  }
  state.counters["rows"] = double((detail ? form->cxGrid1 : form->cxGrid2)->recordCount());
  form->hide();
}

// BM_Ledger takes a pointer to a function returning TF_Ledger*, and function pointers do not
// convert between return types, so each form gets a wrapper with that exact signature.
TF_Ledger* receivables() { return F_Yskgl(); }
TF_Ledger* payables() { return F_Yfkgl(); }

// The summary's statement alone, without the form and its grid.
void BM_LedgerStatement(benchmark::State& state) {
  benchsizes::shopOf<LedgerShop>(state);
  ensureLedgerIndex();
  LedgerFilter f;
  f.from = u"2024-01-01"_s;
  // Compared as text, this bound sorts after a bare 2024-12-31 and after any time on that day.
  f.to = u"2024-12-31 23:59:59"_s;
  const Statement s = ledgerSummary(customerAmountsOwed().partner, f);
  for (auto _ : state) openQuery(F_DataModule->Q_Yskhz, s.sql, s.params);
  state.counters["rows"] = double(F_DataModule->Q_Yskhz.recordCount());
}

}  // namespace

BENCH_BY_SIZE(BM_Ledger, ReceivableDetailOnePartnerYear, 10, 3, receivables, View::OnePartnerYear);
BENCH_BY_SIZE(BM_Ledger, ReceivableSummaryYear, 10, 3, receivables, View::AllPartnersYear);
BENCH_BY_SIZE(BM_Ledger, ReceivableSummaryMonth, 10, 3, receivables, View::AllPartnersMonth);
// Covers the same year as BM_Ledger's ReceivableSummaryYear, so the gap between the two is what
// the form and its grid add.
BENCH_BY_SIZE(BM_LedgerStatement, ReceivableSummaryYear, 10, 3);
BENCH_BY_SIZE(BM_Ledger, PayableDetailOnePartnerYear, 10, 3, payables, View::OnePartnerYear);
BENCH_BY_SIZE(BM_Ledger, PayableSummaryYear, 10, 3, payables, View::AllPartnersYear);
BENCH_BY_SIZE(BM_Ledger, PayableSummaryMonth, 10, 3, payables, View::AllPartnersMonth);
