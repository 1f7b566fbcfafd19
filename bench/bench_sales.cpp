// The sale on the generated shop (20,000 goods, 2,000 customers, 500,000 ledger rows): a
// scanned barcode until its line is shown in the sales form, the sales picker filtered as a
// short code is typed, and the save with audit of a 50-line sale through the document service.
// Each benchmark works on its own copy of the shop file, so runs don't accumulate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench/pickertyping.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/staging.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "sales/salerules.h"
#include "sales/salespickers.h"
#include "sales/spxs.h"

using namespace Qt::StringLiterals;

namespace {

// Times three steps of selling against a generated shop, each benchmark starting with a ShopCopy
// that opens the data module and sets the global options. The scan and picker benchmarks drive the
// real sales form, while the save benchmark skips the window and hands a staged entry straight to
// the document service. The ShopCopy must come first, since the forms and the query helpers work
// on the shop it opened. This constant is both the number of scans before the form is emptied and
// the number of lines in a saved sale.
constexpr int kLines = 50;

// Member order matters: dir must exist before dm opens the copy inside it, and dm is destroyed
// before the folder is removed.
struct ShopCopy {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  // These options are globals and are not put back afterwards, so a benchmark that depends on
  // another value has to set it itself.
  ShopCopy() : dm(shopgen::openShopCopy(dir.path())) {
    csShdj = u"1"_s;
    csDjzddy = u"False"_s;
    csKc = u"1"_s;
    csXsjgts = u"1"_s;
  }
  // The body runs before the members are destroyed, so the forms go while the data module is still
  // open.
  ~ShopCopy() { qui::destroyFormInstances(); }

  // Barcodes of goods with stock in the first warehouse, so no scan asks about stock.
  static QStringList stockedBarcodes(int n) {
    // May return fewer than n codes, or none. The floor of 100 in stock exceeds the 50 scans made
    // between two clearings, even if a single barcode were used for all of them.
    QStringList codes;
    qdb::Query q(&F_DataModule->ADOConn);
    openQuery(q,
              u"select g.g_sptm from jxc_goods g join jxc_kcsp k on k.g_sn = g.g_sn and k.ck_sn = :ck "
              "where k.kc_sl >= 100 and ifnull(g.g_sptm, '') <> '' order by g.id limit :n"_s,
              {{u"ck"_s, shopgen::warehouseSn(0)}, {u"n"_s, n}});
    for (; !q.eof(); q.next()) codes << q.field(0).asText();
    return codes;
  }
  static QString aCustomer() { return queryValue(u"select kh_sn from jxc_khxx order by id desc limit 1"_s); }
};

void BM_SaleBarcodeToLineShown(benchmark::State& state) {
  ShopCopy shop;
  TF_Spxs* form = F_Spxs();
  form->show();
  form->setParty(ShopCopy::aCustomer(), u"客户"_s);
  const QStringList codes = ShopCopy::stockedBarcodes(200);
  // Also protects the modulo by codes.size() below, which would divide by zero on an empty list.
  if (codes.isEmpty()) return state.SkipWithError("no stocked goods");
  int n = 0;
  qint64 scanNs = 0, paintNs = 0;
  for (auto _ : state) {
    // True at scans 0, 50, 100 and so on, so the form starts empty and is cleared, untimed, before
    // it passes 50 scans.
    if (n % kLines == 0) {
      state.PauseTiming();
      form->entry().discardLines();
      state.ResumeTiming();
    }
    // Acts as a scanner does, filling the field and then sending Enter. The text is set before the
    // stopwatch starts, so scan_ms leaves it out while the benchmark's own time includes it.
    form->tSptm->setText(codes[n++ % codes.size()]);
    QElapsedTimer t;
    t.start();
    emit form->tSptm->returnPressed();
    scanNs += t.nsecsElapsed();
    t.restart();
    QApplication::processEvents();  // the grid repaints with the new line
    paintNs += t.nsecsElapsed();
  }
  // Nanoseconds over all scans become milliseconds per scan: 250,000,000 ns over 100 scans gives
  // 2.5.
  state.counters["scan_ms"] = scanNs / 1e6 / n;
  state.counters["paint_ms"] = paintNs / 1e6 / n;
  state.counters["lines_shown"] = double(form->cxGrid->model()->rowCount());
  form->entry().discardLines();
}

void BM_SalesPickerFilterAsTyped(benchmark::State& state) {
  ShopCopy shop;
  csHcj = u"False"_s;
  TF_Spxs* form = F_Spxs();
  form->show();
  // The pick target is shared state holding a pointer to this form's entry, so it is set before
  // the picker is fetched and cleared below before the ShopCopy destroys the form.
  docs::currentPickTarget() = {&form->entry(), {}, shopgen::warehouseSn(0), ShopCopy::aCustomer()};
  typeIntoPicker(state, F_Spxs_Add());
  docs::currentPickTarget() = {};
}

void BM_SaveAndAudit50LineSale(benchmark::State& state) {
  ShopCopy shop;
  sales::SaleRules rules;
  docs::DocumentService service(rules);
  docs::EntryState entry(rules.kind());
  // Dates the sales on the newest day in the ledger; the first ten characters keep the date and
  // drop any time.
  const QString date = queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10);
  const QString customer = ShopCopy::aCustomer();
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    entry.reset(date);
    for (int i = 0; i < kLines; ++i)
      entry.appendLine({{u"g_sn"_s, shopgen::goodsSn(first + i)},
                        {u"ls_dj"_s, 2},
                        {u"ls_sl"_s, 1},
                        {u"ls_dzl"_s, 1},
                        {u"ls_zhje"_s, 2},
                        {u"ls_je"_s, 2},
                        {u"ls_tax"_s, 0},
                        {u"ls_taxdj"_s, 2},
                        {u"ls_taxje"_s, 0},
                        {u"ls_zje"_s, 2},
                        {u"ls_cksl"_s, 1},
                        {u"ls_cbj"_s, 1},
                        {u"ls_zcb"_s, 1},
                        {u"ls_qxsl"_s, 0},
                        {u"t_zp"_s, QString()}});
    // Each sale takes the next 50 goods. The start runs 0, 50, up to 18950 and then back to 0, so
    // the highest index is 18999, within the 20,000 goods.
    first = (first + kLines) % 19000;
    docs::SaveRequest r;
    r.date = date;
    r.partySn = customer;
    r.partyText = u"客户"_s;
    r.warehouseSn = shopgen::warehouseSn(0);
    r.handlerSn = u"100001"_s;
    // The amounts must agree with the lines: 50 lines of 2 make the 100 due, of which 40 is paid.
    // Both figures appear again in r.values, so a change to kLines or to the line amount has to
    // reach both places.
    r.columns = {{u"ls_yfje"_s, 100}, {u"ls_sfje"_s, 40},        {u"ls_jsfs"_s, 1}, {u"ls_kmmc"_s, u"现金"_s},
                 {u"ls_yf"_s, 0},     {u"ls_bzf"_s, 0},          {u"ls_fpje"_s, 0}, {u"ls_yhje"_s, 0},
                 {u"ls_hkje"_s, 0},   {u"ls_yffs"_s, QString()}, {u"ls_th"_s, 0},   {u"ls_dhbz"_s, 0}};
    r.values = {{sales::kPaid, 40}, {sales::kDue, 100}, {sales::kSettleMode, 1}};
    state.ResumeTiming();
    // A save that does not end audited would give a misleading time, so the run is marked as
    // failed; the break is needed because SkipWithError does not leave the loop.
    if (!service.save(entry, r).audited) {
      state.SkipWithError("the sale was not audited");
      break;
    }
  }
}

}  // namespace

// The fixed count avoids trial runs, each of which would open another shop copy, and 100 scans
// fill the form exactly twice.
BENCHMARK(BM_SaleBarcodeToLineShown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesPickerFilterAsTyped)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Thirty sales of 50 lines use goods 0 to 1499 in each repetition, so every repetition adds the
// same load to a new copy.
BENCHMARK(BM_SaveAndAudit50LineSale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
