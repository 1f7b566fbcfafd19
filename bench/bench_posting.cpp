// Posting on the generated shop (500,000 ledger rows): a 50-line purchase receipt dated
// today, the same receipt back-dated a year (every later row of its goods re-costed in the
// same commit), a 50-line sale, the un-audit of each, and the walk of a long ledger for its
// rows per second.
// Each benchmark works on its own copy of the shop file, so runs don't accumulate.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/costwalk.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/ui/prompt.h"

namespace {

constexpr int kLines = 50;

// Answers every question of an un-audit with yes.
class YesToAll : public qui::PromptService {
 public:
  void message(const QString& text, const QString&, qui::Icon) override { last = text; }
  QString last;
  bool question(const QString&, const QString&) override { return true; }
};

struct ShopCopy {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  int docs = 0;

  ShopCopy() {
    {
      // Make sure the shared shop exists, then work on a copy of it.
      TF_DataModule gen;
      shopgen::openShop(gen);
      gen.ADOConn.close();
    }
    qos::setProgramDir(dir.path());
    QDir(dir.path()).mkpath("data");
    QFile::copy(shopgen::shopPath(), dir.path() + "/data/jxc.mdb");
    dm = std::make_unique<TF_DataModule>();
    shopgen::openShop(*dm, dir.path() + "/data/jxc.mdb");
    loadSysParams();
    curOperatorName = "admin";
    curRoleSn = "100001";  // the administrator role holds every right, un-audit among them
  }

  // A 50-line receipt of goods first..first+49 into the first warehouse.
  QString writeReceipt(const QString& date, int first) {
    const QString no = QStringLiteral("CJB%1").arg(++docs, 6, 10, QLatin1Char('0'));
    qdb::Transaction t(dm->ADOConn);
    execSql("insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, j_yf, "
            "j_bzf, j_yffs, j_status, j_jsfs, j_kmmc, j_sn2) values (:no, '100001', :ck, :rq, 500, 500, '100001', '', 0, "
            "'', 0, 0, '', 1, '1', '现金', '')",
            {{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"rq", date}});
    for (int i = 0; i < kLines; ++i)
      execSql("insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
              "jh_qxsl, jh_dzl, a_name) values (:no, :g, 10, 1, 10, 10, 0, 1, 0, 10, 0, 1, 'admin')",
              {{"no", no}, {"g", shopgen::goodsSn(first + i)}});
    t.commit();
    return no;
  }

  QString writeSale(const QString& date, int first) {
    const QString no = QStringLiteral("XSB%1").arg(++docs, 6, 10, QLatin1Char('0'));
    qdb::Transaction t(dm->ADOConn);
    execSql("insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, ls_fpje, ls_fpno, "
            "ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, '100001', :ck, :rq, 500, 500, "
            "'100001', '', 0, '', 0, 0, '', 1, '1', '现金', '')",
            {{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"rq", date}});
    for (int i = 0; i < kLines; ++i)
      execSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
              "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, 1, 10, 10, 10, 0, 10, 0, 1, 0, 1, "
              "0, 1, 1, '', 'admin')",
              {{"no", no}, {"g", shopgen::goodsSn(first + i)}});
    t.commit();
    return no;
  }

  QString lastDate() { return queryValue("select max(gl_kdrq) from jxc_goodslist"); }
};

void BM_PostReceiptToday(benchmark::State& state) {
  ShopCopy shop;
  const QString today = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addDays(1).toString("yyyy-MM-dd");
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = shop.writeReceipt(today, first);
    first = (first + kLines) % 19000;
    state.ResumeTiming();
    postPurchaseReceipt(no);
  }
}

void BM_PostReceiptBackDatedAYear(benchmark::State& state) {
  ShopCopy shop;
  const QString date = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addYears(-1).toString("yyyy-MM-dd");
  const QString later = "select count(*) from jxc_goodslist where g_sn>=:a and g_sn<:b and ck_sn=:ck and gl_kdrq>=:d";
  int first = 0;
  double rewalked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = shop.writeReceipt(date, first);
    rewalked += queryValue(later, {{"a", shopgen::goodsSn(first)}, {"b", shopgen::goodsSn(first + kLines)},
                                   {"ck", shopgen::warehouseSn(0)}, {"d", date}})
                    .toDouble();
    first = (first + kLines) % 19000;
    state.ResumeTiming();
    postPurchaseReceipt(no);
  }
  state.counters["rows_recosted"] = benchmark::Counter(rewalked, benchmark::Counter::kAvgIterations);
}

void BM_PostSale(benchmark::State& state) {
  ShopCopy shop;
  const QString today = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addDays(1).toString("yyyy-MM-dd");
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = shop.writeSale(today, first);
    first = (first + kLines) % 19000;
    state.ResumeTiming();
    postSale(no);
  }
}

// Un-audits a posted 50-line document of `date` (days from the shop's last date) per iteration.
template <typename Write, typename Post, typename Unaudit>
void unauditEach(benchmark::State& state, int daysFromLast, Write write, Post post, Unaudit unaudit) {
  ShopCopy shop;
  YesToAll yes;
  qui::setPromptService(&yes);
  const QString date = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addDays(daysFromLast).toString("yyyy-MM-dd");
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = write(shop, date, first);
    post(no);
    first = (first + kLines) % 19000;
    unCheckResult.clear();
    state.ResumeTiming();
    unaudit(no);
    if (unCheckResult != QLatin1String("ok")) {
      static std::string why;
      why = ("un-audit refused: " + yes.last).toStdString();
      state.SkipWithError(why.c_str());
      break;
    }
  }
  qui::setPromptService(nullptr);
}

void BM_UnauditReceiptToday(benchmark::State& state) {
  unauditEach(
      state, 1, [](ShopCopy& s, const QString& d, int f) { return s.writeReceipt(d, f); }, postPurchaseReceipt,
      unCheckPurchaseReceipt);
}

void BM_UnauditReceiptBackDatedAYear(benchmark::State& state) {
  unauditEach(
      state, -365, [](ShopCopy& s, const QString& d, int f) { return s.writeReceipt(d, f); }, postPurchaseReceipt,
      unCheckPurchaseReceipt);
}

void BM_UnauditSale(benchmark::State& state) {
  unauditEach(
      state, 1, [](ShopCopy& s, const QString& d, int f) { return s.writeSale(d, f); }, postSale, unCheckSale);
}

// One goods with a long ledger: walking it from its first row, every row re-costed.
void BM_WalkLongLedger(benchmark::State& state) {
  ShopCopy shop;
  const int rows = 100000;
  {
    qdb::Transaction t(shop.dm->ADOConn);
    execSql("insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj) with recursive s(i) as "
            "(select 0 union all select i + 1 from s where i < :n - 1) select case when i % 3 = 0 then 'xs' else 'cj' "
            "end, 'W', date('2023-01-01', '+' || (i / 200) || ' days'), 'LONG', '100001', 1 + i % 7, 1 + (i % 13) / 10.0 "
            "from s",
            {{"n", rows}});
    t.commit();
  }
  qint64 written = 0;
  bool flip = false;
  for (auto _ : state) {
    // Alternate the quantity of the first receipt, so that the stock of every later row
    // changes each time.
    state.PauseTiming();
    execSql("update jxc_goodslist set gl_sl=:q where id=(select min(id) from jxc_goodslist where g_sn='LONG' and "
            "gl_flag='cj')",
            {{"q", flip ? 2.0 : 3.0}});
    flip = !flip;
    state.ResumeTiming();
    qdb::Transaction t(shop.dm->ADOConn);
    written += walkGoodsCost("LONG", "100001", QString()).rowsWritten;
    t.commit();
  }
  state.counters["rows_per_second"] = benchmark::Counter(double(written), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PostReceiptToday)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PostReceiptBackDatedAYear)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PostSale)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnauditReceiptToday)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnauditReceiptBackDatedAYear)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnauditSale)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkLongLedger)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
