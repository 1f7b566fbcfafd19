// Drawing numbers on a shop with many documents: the next sale number of a busy day, of a
// day without sales, and the next master-data serial of a large customer table.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"

namespace {

// Builds one database of sales and customers in a temporary directory and times how the next
// number is drawn from it. The benchmarks share that database through shop(), which they call
// before their timed loops so that building it is not measured. They differ in the table they draw
// from and in whether the day already has sales.
constexpr int kDays = 400;
constexpr int kSalesPerDay = 500;  // 200,000 sales, each with two lines
constexpr int kCustomers = 100000;

struct Shop {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;

  Shop() {
    qos::setProgramDir(dir.path());
    dm = std::make_unique<TF_DataModule>();
    connectDatabase(QStringLiteral("jxc.mdb"));
    for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_posxssp", "jxc_lsxssptemp"}) {
      execSql(
          QStringLiteral("create table %1 (id integer primary key autoincrement, gl_djh varchar(16) collate nocase, "
                         "a_name nvarchar(32) collate nocase)")
              .arg(table));
      execSql(QStringLiteral("create index %1_gl_djh on %1 (gl_djh)").arg(table));
    }
    execSql("create table jxc_khxx (id integer primary key autoincrement, kh_sn varchar(8) collate nocase)");
    execSql("create index jxc_khxx_kh_sn on jxc_khxx (kh_sn)");

    qdb::Transaction t(dm->ADOConn);
    const QDate first(2025, 11, 10);
    for (int d = 0; d < kDays; ++d) {
      const QVariantMap p{{"stem", "XS" + first.addDays(d).toString("yyMMdd")}, {"n", kSalesPerDay}};
      // Counts from 10001 to 10500, so the first day's numbers run from XS25111010001 to
      // XS25111010500.
      execSql(
          "insert into jxc_lsxsd (gl_djh, a_name) with recursive s(i) as (select 10001 union all select i + 1 from s "
          "where i < 10000 + :n) select :stem || i, 'admin' from s",
          p);
      // The colon follows 9 in ASCII, so the range holds every number made of the stem and further
      // digits. The statement runs twice to give each sale its two lines.
      execSql(
          "insert into jxc_lsxssp (gl_djh, a_name) select gl_djh, a_name from jxc_lsxsd where gl_djh >= :stem and "
          "gl_djh < :stem || ':'",
          p);
      execSql(
          "insert into jxc_lsxssp (gl_djh, a_name) select gl_djh, a_name from jxc_lsxsd where gl_djh >= :stem and "
          "gl_djh < :stem || ':'",
          p);
    }
    execSql(
        "insert into jxc_khxx (kh_sn) with recursive s(i) as (select 100001 union all select i + 1 from s where i < "
        ":last) "
        "select i from s",
        {{"last", 100000 + kCustomers}});
    t.commit();
  }
};

// Built on the first call and then kept, because the library may run a benchmark function several
// times while it settles the iteration count.
Shop& shop() {
  static Shop s;
  return s;
}

void BM_NextDocNoBusyDay(benchmark::State& state) {
  shop();
  // Lies within the 400 filled days, 2025-11-10 to 2026-12-14, so 500 sales already carry this
  // day's stem whenever the benchmark is run.
  qos::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
  for (auto _ : state) benchmark::DoNotOptimize(nextDocNo("jxc_lsxssp", "gl_djh", "XS"));
}
BENCHMARK(BM_NextDocNoBusyDay);

void BM_NextDocNoFirstOfTheDay(benchmark::State& state) {
  shop();
  // The date is past the last filled day, so no stored number has its stem.
  for (auto _ : state) benchmark::DoNotOptimize(nextDocNoForDate("jxc_lsxsd", "gl_djh", "XS", "2030-01-01"));
}
BENCHMARK(BM_NextDocNoFirstOfTheDay);

void BM_NextSnLargeTable(benchmark::State& state) {
  shop();
  for (auto _ : state) benchmark::DoNotOptimize(nextSn("jxc_khxx", "kh_sn"));
}
BENCHMARK(BM_NextSnLargeTable);

}  // namespace

BENCHMARK_MAIN();
