// The stock transfer on the generated shop (20,000 goods in 3 warehouses, 500,000 ledger
// rows): the save with audit of a 50-line transfer through the document service, one unit of
// each goods from the first warehouse into the second, dated the shop's last day; the
// shortage check of the source, the ledger rows, the stock and month rows and the cost walk
// of both warehouses are in the time. Each run works on its own copy of the shop file.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "platform/ui/forminstance.h"
#include "stock/kcdbrules.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 50;

void BM_SaveAndAudit50LineTransfer(benchmark::State& state) {
  QTemporaryDir dir;
  const std::unique_ptr<TF_DataModule> dm = shopgen::openShopCopy(dir.path());
  csShdj = u"1"_s;
  csKc = u"0"_s;
  const QString source = shopgen::warehouseSn(0), target = shopgen::warehouseSn(1);
  const QString date = queryValue(u"select max(gl_kdrq) from jxc_goodslist"_s).left(10);
  // Goods the source holds enough of for every run.
  QStringList goods;
  qdb::Query q(&dm->ADOConn);
  openQuery(q, u"select g_sn from jxc_kcsp where ck_sn = :ck and kc_zsl >= 20 and g_sn <> '00000000' order by g_sn"_s,
            {{u"ck"_s, source}});
  for (; !q.eof(); q.next()) goods << q.field(0).asText();
  q.close();
  if (goods.size() < 2 * kLines) return state.SkipWithError("too few goods in stock");

  stock::TransferRules& rules = stock::transferRules();
  docs::DocumentService service(rules);
  docs::EntryState entry(rules.kind());
  int first = 0;
  // The next 50 lines of the operator under a new number, and the request that saves them.
  const auto nextTransfer = [&] {
    entry.reset(date);
    for (int i = 0; i < kLines; ++i) {
      const QString& g = goods[(first + i) % goods.size()];
      const double price = costPriceAt(g, source, date);
      entry.appendLine({{u"g_sn"_s, g}, {u"db_sl"_s, 1}, {u"db_dj"_s, price}, {u"db_zje"_s, price}, {u"db_sj"_s, 0}});
    }
    first = (first + kLines) % goods.size();
    docs::SaveRequest r;
    r.date = date;
    r.warehouseSn = source;
    r.targetWarehouseSn = target;
    r.handlerSn = u"100001"_s;
    return r;
  };
  // The connection's first posting into a warehouse reads its stock rows once for the month
  // rows' sums (core/posting/stocktotals.h); the transfers of a session after it are timed.
  service.save(entry, nextTransfer());
  for (auto _ : state) {
    state.PauseTiming();
    const docs::SaveRequest r = nextTransfer();
    state.ResumeTiming();
    if (!service.save(entry, r).audited) {
      state.SkipWithError("the transfer was not audited");
      break;
    }
  }
  qui::destroyFormInstances();
}

}  // namespace

BENCHMARK(BM_SaveAndAudit50LineTransfer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
