// The database layer on a table of realistic size: prepared statements, an indexed lookup
// and one writing transaction of many rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

constexpr int kRows = 500000;

// The members go in reverse order, so the database is destroyed before the folder that holds its
// file.
struct Fixture {
  QTemporaryDir dir;
  qdb::Database db;
  Fixture() {
    db.open(dir.filePath("bench.mdb"), "bench-key");
    db.exec(
        "create table jxc_goods (id integer primary key autoincrement, g_sn varchar(32) collate nocase, "
        "g_name nvarchar(64) collate nocase, g_sj real)");
    db.exec("create index jxc_goods_g_sn on jxc_goods (g_sn)");
    // One transaction takes all the inserts; SQLite would otherwise commit each row on its own.
    qdb::Transaction t(db);
    qdb::Statement ins(db, "insert into jxc_goods (g_sn, g_name, g_sj) values (:sn, :name, :sj)");
    for (int i = 0; i < kRows; ++i)
      ins.run({{"sn", QString::number(10000000 + i)}, {"name", QStringLiteral("商品%1").arg(i)}, {"sj", i * 0.01}});
    t.commit();
  }
};

// Built on the first call and then shared by the benchmarks, which call it ahead of their loops so
// that filling the table is not timed.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_IndexedLookupReused(benchmark::State& state) {
  auto& db = fixture().db;
  int i = 0;
  for (auto _ : state) {
    qdb::Statement& st = db.cached("select g_name from jxc_goods where g_sn=:sn");
    st.bind({{"sn", QString::number(10000000 + (i++ * 7919) % kRows)}});
    benchmark::DoNotOptimize(st.step());
    // The statement outlives the iteration, so its read is ended here, before the next bind.
    st.reset();
  }
}
BENCHMARK(BM_IndexedLookupReused);

void BM_IndexedLookupPreparedEachTime(benchmark::State& state) {
  auto& db = fixture().db;
  int i = 0;
  for (auto _ : state) {
    // Prepared and destroyed within each iteration; the difference from the reused lookup is the
    // price of that.
    qdb::Statement st(db, "select g_name from jxc_goods where g_sn=:sn");
    st.bind({{"sn", QString::number(10000000 + (i++ * 7919) % kRows)}});
    benchmark::DoNotOptimize(st.step());
  }
}
BENCHMARK(BM_IndexedLookupPreparedEachTime);

void BM_WriteTransactionOf1000Rows(benchmark::State& state) {
  auto& db = fixture().db;
  // The function can run more than once on the shared fixture, so the table may already be there.
  // Its rows stay, and the table grows with each iteration.
  db.exec("create table if not exists jxc_log (id integer primary key autoincrement, l_text nvarchar(200))");
  for (auto _ : state) {
    qdb::Transaction t(db);
    qdb::Statement& ins = db.cached("insert into jxc_log (l_text) values (:t)");
    for (int i = 0; i < 1000; ++i) ins.run({{"t", QStringLiteral("行%1").arg(i)}});
    t.commit();
  }
}
// The time is for a whole transaction: 5 ms would mean 5 µs a row.
BENCHMARK(BM_WriteTransactionOf1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
