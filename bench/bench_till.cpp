// The till on the generated shop (20,000 goods): a scanned barcode until its working line is
// shown in the till window, and the till's start (data module, connection, window) until its
// login shows, the splash's prescribed three seconds left out; the payment from F5 in its dialog
// until the next sale's empty entry box, the receipt printed into a file.
// Each benchmark works on its own copy of the shop file, so runs don't accumulate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/login.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "till/posmainform.h"
#include "till/posreceipt.h"
#include "till/posxsfk.h"
#include "till/saleentry.h"

using namespace Qt::StringLiterals;

namespace {

// Messages are not waited for.
class SilentPrompts : public qui::PromptService {
 public:
  void message(const QString&, const QString&, qui::Icon) override {}
  bool question(const QString&, const QString&) override { return true; }
};

// Answers the till's login at once: logged in as the operator at work, or (for the start
// benchmark) notes the moment it shows and cancels.
class LoginRunner : public qui::ModalRunner {
 public:
  bool logIn = true;
  QElapsedTimer* sinceStart = nullptr;
  qint64 shownAfterNs = 0;
  int run(QDialog& dialog) override {
    if (sinceStart) shownAfterNs = sinceStart->nsecsElapsed();
    if (!qobject_cast<TF_Login*>(&dialog) || !logIn) return QDialog::Rejected;
    loggedIn = true;
    return QDialog::Accepted;
  }
};

void BM_ScanToLineShown(benchmark::State& state) {
  QTemporaryDir dir;
  auto dm = shopgen::openShopCopy(dir.path());
  execSql(u"update jxc_user set u_xs = 1"_s);  // the shop's staff sell at the till
  const QString cashier = curOperatorName;
  SilentPrompts prompts;
  qui::setPromptService(&prompts);
  LoginRunner runner;
  qui::setModalRunner(&runner);
  setTerminateHook([] {});
  TF_PosMainForm* till = F_PosMainForm();
  till->show();
  curOperatorName = cashier;
  QStringList codes;
  for (int i = 0; i < 200; ++i)
    codes << queryValue(
        u"select a.g_sptm from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :w "
        "where a.g_sn = :g"_s,
        {{u"g"_s, shopgen::goodsSn(i * 97)}, {u"w"_s, qui::currentKey(till->comCk)}});
  codes.removeAll(QString());
  if (codes.isEmpty()) {
    state.SkipWithError("no goods stocked in the till's warehouse");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    if (n % 50 == 0) {
      state.PauseTiming();
      till::deleteSaleLines(till->gldjh->text());
      till->openGridViewData(till->gldjh->text());
      state.ResumeTiming();
    }
    till->setFilterGoods(codes[n++ % codes.size()]);
    QApplication::processEvents();  // the grid paints the new line
  }
  state.counters["lines_shown"] = double(till->gridLines->model()->rowCount());
  till::deleteSaleLines(till->gldjh->text());
  qui::destroyFormInstances();
  qui::setModalRunner(nullptr);
  qui::setPromptService(nullptr);
  setTerminateHook({});
}

// Answers the payment dialog as the cashier does: it shows with the cash at the amount due,
// then F5 on its focused entry; the time runs from that key.
class PaymentRunner : public qui::ModalRunner {
 public:
  QElapsedTimer sinceF5;
  int run(QDialog& dialog) override {
    auto* payment = qobject_cast<TF_Posxs_Fk*>(&dialog);
    if (!payment) return QDialog::Rejected;
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QApplication::processEvents();
    QWidget* focused = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    sinceF5.start();
    QApplication::sendEvent(focused, &press);
    if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    return dialog.result();
  }
};

void BM_PayToNextSale(benchmark::State& state) {
  QTemporaryDir dir;
  auto dm = shopgen::openShopCopy(dir.path());
  execSql(u"update jxc_user set u_xs = 1"_s);
  execSql(u"update jxc_xtcs set cs_kc = 1"_s);  // the sales outlast the stock of the goods chosen
  execSql(u"update jxc_posprint set pp_zjdy = 1, pp_bzxx = 0, pp_fs = '1', pp_kd = 1"_s);
  till::setReceiptPdfFile(dir.filePath(u"receipt.pdf"_s));
  const QString cashier = curOperatorName;
  SilentPrompts prompts;
  qui::setPromptService(&prompts);
  LoginRunner login;
  qui::setModalRunner(&login);
  setTerminateHook([] {});
  TF_PosMainForm* till = F_PosMainForm();
  till->show();
  QApplication::processEvents();
  curOperatorName = cashier;
  QStringList codes;
  for (int i = 0; i < 200; ++i)
    codes << queryValue(
        u"select a.g_sptm from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :w "
        "where a.g_sn = :g"_s,
        {{u"g"_s, shopgen::goodsSn(i * 89)}, {u"w"_s, qui::currentKey(till->comCk)}});
  codes.removeAll(QString());
  if (codes.isEmpty()) {
    state.SkipWithError("no goods stocked in the till's warehouse");
    return;
  }
  PaymentRunner payment;
  qui::setModalRunner(&payment);
  int n = 0, sales = 0;
  for (auto _ : state) {
    for (int line = 0; line < 3; ++line) till->setFilterGoods(codes[n++ % codes.size()]);
    QApplication::processEvents();
    const QString saleNo = till->gldjh->text();
    till->posFk();
    QApplication::processEvents();  // the next sale's empty entry box painted
    state.SetIterationTime(double(payment.sinceF5.nsecsElapsed()) / 1e9);
    if (till->gldjh->text() != saleNo && !till->saleHasLines()) ++sales;
  }
  state.counters["sales_completed"] = sales;
  till::setReceiptPdfFile({});
  qui::destroyFormInstances();
  qui::setModalRunner(nullptr);
  qui::setPromptService(nullptr);
  setTerminateHook({});
}

void BM_StartToLoginShown(benchmark::State& state) {
  QTemporaryDir dir;
  { auto prepared = shopgen::openShopCopy(dir.path()); }
  LoginRunner runner;
  runner.logIn = false;
  qui::setModalRunner(&runner);
  setTerminateHook([] {});
  qint64 windowNs = 0, connectNs = 0;
  int n = 0;
  for (auto _ : state) {
    ++n;
    QElapsedTimer t;
    t.start();
    runner.sinceStart = &t;
    {
      TF_PosMainForm* till = F_PosMainForm();
      windowNs += t.nsecsElapsed();
      QElapsedTimer c;
      c.start();
      TF_DataModule dataModule;
      shopgen::openShop(dataModule, dir.path() + u"/data/jxc.mdb"_s);  // as DataModuleCreate, with the shop's key
      connectNs += c.nsecsElapsed();
      till->show();
      state.SetIterationTime(double(runner.shownAfterNs) / 1e9);
      qui::destroyFormInstances();
    }
    runner.sinceStart = nullptr;
  }
  // Of the time: making the window, and the data module with its connection (the key's derivation).
  state.counters["window_ms"] = windowNs / 1e6 / n;
  state.counters["connect_ms"] = connectNs / 1e6 / n;
  qui::setModalRunner(nullptr);
  setTerminateHook({});
}

}  // namespace

BENCHMARK(BM_ScanToLineShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PayToNextSale)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_StartToLoginShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
