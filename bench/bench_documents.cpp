// The document frame on the generated shop (20,000 goods, 2,000 suppliers, 500,000 ledger
// rows): a scanned barcode until its line is shown in the receipt form, the supplier panel
// filtered as a name is typed, and the save with audit of a 50-line receipt through the
// document service; the receipt's goods picker filtered as a short code is typed, and 50 goods
// staged and confirmed into the receipt in one transaction.
// Each benchmark works on its own copy of the shop file, so runs don't accumulate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchasepickers.h"
#include "purchasing/receiptrules.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 50;

// The data module is opened in the folder, so the folder is declared first; it is also destroyed
// last, after the module has gone.
struct ShopCopy {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  ShopCopy() : dm(shopgen::openShopCopy(dir.path())) {
    csShdj = u"1"_s;
    csDjzddy = u"False"_s;
  }
  // The destructor's body runs before the members are destroyed, so the forms go while the data
  // module still stands.
  ~ShopCopy() { qui::destroyFormInstances(); }

  static QString barcodeOf(int i) {
    return queryValue(u"select g_sptm from jxc_goods where g_sn = :g"_s, {{u"g"_s, shopgen::goodsSn(i)}});
  }
};

void BM_BarcodeToLineShown(benchmark::State& state) {
  ShopCopy shop;
  TF_Cgjh* form = F_Cgjh();
  form->show();
  QLineEdit* box = form->control<QLineEdit>(u"tSptm"_s);
  QStringList codes;
  // The barcodes are read ahead of the loop to keep the queries out of the time. The highest index
  // is 199 * 97 = 19303, within the 20,000 goods.
  for (int i = 0; i < 200; ++i) codes << ShopCopy::barcodeOf(i * 97);
  int n = 0;
  qint64 scanNs = 0, paintNs = 0;
  for (auto _ : state) {
    // The receipt is emptied before scans 0, 50, 100 and so on, off the clock, so a scan meets at
    // most 49 lines scanned before it.
    if (n % kLines == 0) {
      state.PauseTiming();
      form->entry().discardLines();
      state.ResumeTiming();
    }
    box->setText(codes[n++ % codes.size()]);
    QElapsedTimer t;
    t.start();
    // The slots connected directly run before emit returns, so their work counts as the scan and
    // not as the painting.
    emit box->returnPressed();
    scanNs += t.nsecsElapsed();
    t.restart();
    QApplication::processEvents();  // the grid repaints with the new line
    paintNs += t.nsecsElapsed();
  }
  // Nanoseconds become milliseconds, then the average of a scan: 300,000,000 ns over 100 scans
  // give 3 ms.
  state.counters["scan_ms"] = scanNs / 1e6 / n;
  state.counters["paint_ms"] = paintNs / 1e6 / n;
  // Read before the lines are discarded below, or there would be none left to count.
  state.counters["lines_shown"] = double(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount());
  form->entry().discardLines();
}

void BM_SupplierFilterAsTyped(benchmark::State& state) {
  ShopCopy shop;
  TF_Cgjh* form = F_Cgjh();
  form->show();
  const QString name = queryValue(u"select ghs_name from jxc_ghsxx order by id desc limit 1"_s);
  QLineEdit* key = form->control<QLineEdit>(u"tGhsKey"_s);
  // The typed length wraps round: a name of five characters gives 1, 2, 3, 4, 5 and then 1 again.
  // No events are processed in the loop, so repaints left in the queue are not timed.
  int n = 0;
  for (auto _ : state) {
    // Each keystroke of the name, one character longer than the last.
    key->setText(name.left(1 + n++ % name.size()));
  }
  state.counters["rows"] = double(F_DataModule->Q_Ghsxx.recordCount());
}

void BM_SaveAndAudit50LineReceipt(benchmark::State& state) {
  ShopCopy shop;
  purchasing::ReceiptRules rules;
  docs::DocumentService service(rules);
  docs::EntryState entry(rules.kind());
  // The ledger's last day, cut to its first ten characters to leave the date without a time.
  const QString date = queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10);
  int first = 0;
  for (auto _ : state) {
    // Filling the entry and the request is not timed; only the service's save, with its audit, is.
    state.PauseTiming();
    entry.reset(date);
    for (int i = 0; i < kLines; ++i)
      entry.appendLine({{u"g_sn"_s, shopgen::goodsSn(first + i)},
                        {u"jh_dj"_s, 1},
                        {u"jh_sl"_s, 10},
                        {u"jh_dzl"_s, 1},
                        {u"jh_je"_s, 10},
                        {u"jh_tax"_s, 0},
                        {u"jh_taxdj"_s, 1},
                        {u"jh_taxje"_s, 0},
                        {u"jh_zje"_s, 10},
                        {u"jh_rksl"_s, 10},
                        {u"jh_qxsl"_s, 0}});
    // The next receipt takes the next 50 goods. The start is at most 18950, so the highest index
    // is 18999, within the 20,000 goods.
    first = (first + kLines) % 19000;
    docs::SaveRequest r;
    r.date = date;
    r.partySn = u"100001"_s;
    r.partyText = u"供货商"_s;
    r.warehouseSn = shopgen::warehouseSn(0);
    r.handlerSn = u"100001"_s;
    r.columns = {{u"j_yfje"_s, 500}, {u"j_sfje"_s, 500}, {u"j_jsfs"_s, 1},         {u"j_kmmc"_s, u"现金"_s},
                 {u"j_yf"_s, 0},     {u"j_bzf"_s, 0},    {u"j_yffs"_s, QString()}, {u"j_fpje"_s, 0}};
    // The 50 lines of 10 each make 500, so the receipt is paid in full; the header columns above
    // carry the same sums.
    r.values = {{purchasing::kPaid, 500}, {purchasing::kDue, 500}, {purchasing::kSettleMode, 1}};
    state.ResumeTiming();
    // A receipt saved without its audit would give a time for less work, so the run is reported as
    // an error. SkipWithError does not leave the loop by itself, hence the break.
    if (!service.save(entry, r).audited) {
      state.SkipWithError("the receipt was not audited");
      break;
    }
  }
}

void BM_PickerFilterAsTyped(benchmark::State& state) {
  ShopCopy shop;
  csHcj = u"False"_s;
  TF_Cgjh* form = F_Cgjh();
  form->show();
  // The target is shared by the whole program and points into the form's entry, so it is set
  // before the picker is fetched and cleared at the end, before the shop's destructor destroys the
  // form.
  docs::currentPickTarget() = {&form->entry(), {}, shopgen::warehouseSn(0), u"100001"_s};
  typeIntoPicker(state, F_Cgjh_Add());
  docs::currentPickTarget() = {};
}

void BM_PickerWholeList(benchmark::State& state) {
  ShopCopy shop;
  csHcj = u"False"_s;
  // This target has no entry behind it, so the receipt form is not opened and the picker is shown
  // alone.
  docs::currentPickTarget() = {nullptr, u"CJ0"_s, shopgen::warehouseSn(0), u"100001"_s};
  TF_Cgjh_Add* picker = F_Cgjh_Add();
  picker->show();
  picker->activate();
  const QString code = queryValue(u"select g_jm from jxc_goods where length(g_jm) >= 3 order by id desc limit 1"_s);
  for (auto _ : state) {
    // The keystroke that empties the box after a short code was typed: the whole list again.
    state.PauseTiming();
    // The list is narrowed and painted while the clock is stopped; without processing the events
    // here, that work would fall into the timed part.
    picker->tkey->setText(code);
    QApplication::processEvents();
    state.ResumeTiming();
    picker->tkey->clear();
    // Painting the refilled list belongs to the time.
    QApplication::processEvents();
  }
  // Counted after the last clearing, so these are the rows of the unfiltered list.
  state.counters["rows"] = double(picker->cxGrid1->model()->rowCount());
  picker->reject();
  docs::currentPickTarget() = {};
}

void BM_Stage50AndConfirm(benchmark::State& state) {
  ShopCopy shop;
  purchasing::ReceiptRules rules;
  docs::EntryState entry(rules.kind());
  entry.reset(queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10));
  // The target is a local one handed to the confirmation, so this benchmark needs neither the form
  // nor the picker.
  docs::PickTarget target{&entry, {}, shopgen::warehouseSn(0), u"100001"_s};
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Takes away the lines confirmed by the previous run, untimed, so that each run confirms into
    // an empty entry.
    entry.discardLines();
    state.ResumeTiming();
    {
      // The 50 stagings share one transaction, and the block ends it before the confirmation
      // starts. Both steps are timed.
      qdb::Transaction tx(F_DataModule->ADOConn);
      for (int i = 0; i < kLines; ++i)
        docs::stageDefaultLine(purchasing::receiptPickerKind(), shopgen::goodsSn(first + i), 2);
      tx.commit();
    }
    docs::confirmStaged(purchasing::receiptPickerKind(), target);
    first = (first + kLines) % 19000;
  }
  // The lines of the last run alone, as each run discards those before it.
  state.counters["lines"] = double(entry.lineCount());
}

}  // namespace

// The iteration count is fixed, so the function is called once for each repetition: three shop
// copies here, each opened ahead of the timed loop.
BENCHMARK(BM_PickerFilterAsTyped)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerWholeList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Stage50AndConfirm)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// 100 scans make two receipts of 50, so the lines are counted at the end of a full one.
BENCHMARK(BM_BarcodeToLineShown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SupplierFilterAsTyped)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// 30 receipts of 50 lines use goods 0 to 1499, so no goods come twice within a repetition.
BENCHMARK(BM_SaveAndAudit50LineReceipt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
