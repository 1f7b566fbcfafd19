// Stocktaking on the generated shop (20,000 goods in 3 warehouses, 500,000 ledger rows): the
// audit of one sheet counting 1,000 goods of a warehouse, and the cascade that takes back a
// month of documents booked after the last sheet (receipts and sales of 5 lines, ten a day).
// Each run works on its own copy of the shop file; a run's documents are dated after all the
// ledger holds, so every iteration finds the shop as a shop would be after its last count.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/cascade.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/poststocktake.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kCountedGoods = 1000;
constexpr int kDays = 30;
constexpr int kDocumentsADay = 10;
constexpr int kLines = 5;

struct StocktakeShop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  int docs = 0;
  int firstGoods = 0;

  StocktakeShop() : dm(shopgen::openShopCopy(dir.path())) {}

  QString dayAfterLast(int days = 1) const {
    const QString last = queryValue("select max(gl_kdrq) from jxc_goodslist").left(10);
    return QDate::fromString(last, "yyyy-MM-dd").addDays(days).toString("yyyy-MM-dd");
  }

  // An audited sheet of the first warehouse counting `goods` goods one below their stock.
  QString writeSheet(const QString& date, int goods) {
    const QString no = QStringLiteral("PDB%1").arg(++docs, 6, 10, QLatin1Char('0'));
    qdb::Transaction t(dm->ADOConn);
    for (int i = 0; i < goods; ++i) {
      execSql(
          "insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl, kc_sl, kc_zsl, pd_dj, pd_zje, a_name) select :no, g_sn, "
          "kc_sl - 1, kc_sl, kc_zsl, kc_cbj, -kc_cbj, 'admin' from jxc_kcsp where ck_sn = :ck and g_sn = :g",
          {{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"g", shopgen::goodsSn(firstGoods)}});
      firstGoods = (firstGoods + 1) % shopgen::kDefaultGoods;
    }
    execSql(
        "insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, u_sn, a_name, pd_note, pd_status, pd_checker, pd_chkrq) values "
        "(:no, :rq, :ck, '100001', 'admin', '', 1, 'admin', :rq)",
        {{"no", no}, {"rq", date}, {"ck", shopgen::warehouseSn(0)}});
    t.commit();
    return no;
  }

  QString writeDocument(bool receipt, const QString& date) {
    const QString no = QStringLiteral("%1B%2").arg(receipt ? "CJ" : "XS").arg(++docs, 6, 10, QLatin1Char('0'));
    const QVariantMap h{{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"rq", date}};
    qdb::Transaction t(dm->ADOConn);
    if (receipt)
      execSql(
          "insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, j_yf, "
          "j_bzf, j_yffs, j_status, j_jsfs, j_kmmc, j_sn2) values (:no, '100001', :ck, :rq, 50, 50, '100001', '', 0, "
          "'', 0, 0, '', 1, '1', '现金', '')",
          h);
    else
      execSql(
          "insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, ls_fpje, ls_fpno, "
          "ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, '100001', :ck, :rq, 50, 50, "
          "'100001', '', 0, '', 0, 0, '', 1, '1', '现金', '')",
          h);
    for (int i = 0; i < kLines; ++i) {
      const QVariantMap l{{"no", no}, {"g", shopgen::goodsSn(firstGoods)}};
      firstGoods = (firstGoods + 1) % shopgen::kDefaultGoods;
      if (receipt)
        execSql(
            "insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
            "jh_qxsl, jh_dzl, a_name) values (:no, :g, 10, 1, 10, 10, 0, 1, 0, 10, 0, 1, 'admin')",
            l);
      else
        execSql(
            "insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
            "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, 1, 10, 10, 10, 0, 10, 0, 1, 0, 1, "
            "0, 1, 1, '', 'admin')",
            l);
    }
    t.commit();
    if (receipt)
      postPurchaseReceipt(no);
    else
      postSale(no);
    return no;
  }
};

void BM_StocktakeAudit(benchmark::State& state) {
  StocktakeShop shop;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = shop.writeSheet(shop.dayAfterLast(), kCountedGoods);
    state.ResumeTiming();
    posting::postStocktake(no);
  }
  state.counters["goods"] = kCountedGoods;
}

// A month of documents after the last sheet, taken back newest first.
void BM_CascadeAfterStocktake(benchmark::State& state) {
  StocktakeShop shop;
  int documents = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString sheetDate = shop.dayAfterLast();
    posting::postStocktake(shop.writeSheet(sheetDate, 50));
    const QDate first = QDate::fromString(sheetDate, "yyyy-MM-dd");
    for (int day = 1; day <= kDays; ++day)
      for (int n = 0; n < kDocumentsADay; ++n)
        shop.writeDocument(n % 2 == 0, first.addDays(day).toString("yyyy-MM-dd"));
    state.ResumeTiming();
    const posting::CascadeOutcome outcome = posting::unauditBookedAfter(sheetDate);
    documents = outcome.collected;
    if (outcome.undone != outcome.collected) {
      static std::string why;
      why = "documents left audited: " + std::to_string(outcome.collected - outcome.undone);
      state.SkipWithError(why.c_str());
      break;
    }
  }
  state.counters["documents"] = documents;
}

}  // namespace

BENCHMARK(BM_StocktakeAudit)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CascadeAfterStocktake)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
