// Posting on the generated shops of 2,000, 20,000 and 50,000 goods (25 ledger rows a goods):
// a 50-line purchase receipt dated today, the same receipt back-dated a year (every later row
// of its goods re-costed in the same commit), a 50-line sale, the un-audit of each (of the
// receipt and the sale also with every page read from the file: what the un-audit itself
// reads), and the walk of a long ledger for its rows per second, each with the pages it reads
// and writes; the table by size after the runs (bench/bysize.h).
//
// Each benchmark works on its own copy of the shop file, so runs don't accumulate.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bysize.h"
#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/costwalk.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "core/stockrows.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 50;

// Answers every question of an un-audit with yes.
struct ShopCopy {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm;
  int goods = 0;
  int docs = 0;

  // The administrator role of the copy holds every right, un-audit among them. The copy starts
  // as the back office's main window leaves it whenever it comes up: with the month's stock
  // rows, every warehouse's stock summed for them (ensureStockRows), so the operations measured
  // are those of a session at work and not its first sums.
  explicit ShopCopy(const benchmark::State& state)
      : dm(shopgen::openShopCopy(dir.path(), int(state.range(0)))), goods(int(state.range(0))) {
    ensureStockRows(qos::Clock::today().toString(QStringLiteral("yyyy-MM")));
  }

  // The first goods of the next document's 50 lines, going round the shop's goods.
  int next(int& first) const {
    const int now = first;
    first = (first + kLines) % (goods - kLines);
    return now;
  }

  // A 50-line receipt of goods first..first+49 into the first warehouse.
  QString writeReceipt(const QString& date, int first) {
    const QString no = QStringLiteral("CJB%1").arg(++docs, 6, 10, QLatin1Char('0'));
    qdb::Transaction t(dm->ADOConn);
    execSql(
        "insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, j_yf, "
        "j_bzf, j_yffs, j_status, j_jsfs, j_kmmc, j_sn2) values (:no, '100001', :ck, :rq, 500, 500, '100001', '', 0, "
        "'', 0, 0, '', 1, '1', '现金', '')",
        {{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"rq", date}});
    for (int i = 0; i < kLines; ++i)
      execSql(
          "insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
          "jh_qxsl, jh_dzl, a_name) values (:no, :g, 10, 1, 10, 10, 0, 1, 0, 10, 0, 1, 'admin')",
          {{"no", no}, {"g", shopgen::goodsSn(first + i)}});
    t.commit();
    return no;
  }

  QString writeSale(const QString& date, int first) {
    const QString no = QStringLiteral("XSB%1").arg(++docs, 6, 10, QLatin1Char('0'));
    qdb::Transaction t(dm->ADOConn);
    execSql(
        "insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, ls_fpje, ls_fpno, "
        "ls_yf, ls_bzf, ls_yffs, ls_status, ls_jsfs, ls_kmmc, gl_djh2) values (:no, '100001', :ck, :rq, 500, 500, "
        "'100001', '', 0, '', 0, 0, '', 1, '1', '现金', '')",
        {{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"rq", date}});
    for (int i = 0; i < kLines; ++i)
      execSql(
          "insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
          "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, 1, 10, 10, 10, 0, 10, 0, 1, 0, 1, "
          "0, 1, 1, '', 'admin')",
          {{"no", no}, {"g", shopgen::goodsSn(first + i)}});
    t.commit();
    return no;
  }

  QString lastDate() { return queryValue("select max(gl_kdrq) from jxc_goodslist"); }
};

// The pages of the shop file an operation reads (each one decrypted and checked) and writes
// (each one encrypted at the commit), as the connection's cache counts them. With
// QUARROW_BENCH_STATEMENTS=1 it also counts what each statement of the operation costs and
// prints them after the run with the engine's plan of each, the one that read most first.
class PageCounts {
 public:
  PageCounts(const ShopCopy& shop, const char* operation)
      : db_(shop.dm->ADOConn),
        operation_(operation),
        byStatement_(qEnvironmentVariableIntValue("QUARROW_BENCH_STATEMENTS") != 0) {}
  void start() {
    if (byStatement_) db_.countStatements(true);
    before_ = db_.pageCounters();
  }
  void stop() {
    const qdb::PageCounters now = db_.pageCounters();
    read_ += now.read - before_.read;
    written_ += now.written - before_.written;
    ++operations_;
    if (!byStatement_) return;
    for (const qdb::StatementCost& c : db_.statementCosts()) {
      qdb::StatementCost& sum = statements_[c.sql];
      sum.sql = c.sql;
      sum.runs += c.runs;
      sum.rows += c.rows;
      sum.pagesRead += c.pagesRead;
      sum.steps += c.steps;
    }
    db_.countStatements(false);
  }
  void report(benchmark::State& state) const {
    state.counters["pages_read"] = benchmark::Counter(double(read_), benchmark::Counter::kAvgIterations);
    state.counters["pages_written"] = benchmark::Counter(double(written_), benchmark::Counter::kAvgIterations);
    if (byStatement_) printStatements(state);
  }

 private:
  // Per operation: pages read, runs, rows, scan steps, sorts, automatic indexes, machine steps.
  void printStatements(const benchmark::State& state) const {
    std::vector<qdb::StatementCost> costs;
    for (const auto& [sql, c] : statements_) costs.push_back(c);
    std::sort(costs.begin(), costs.end(),
              [](const qdb::StatementCost& a, const qdb::StatementCost& b) { return a.pagesRead > b.pagesRead; });
    const double n = std::max<qint64>(operations_, 1);
    std::printf(
        "\n%s at %d goods, per operation: pages read, runs, rows, scan steps, sorts, automatic indexes, "
        "machine steps\n",
        operation_, int(state.range(0)));
    for (const qdb::StatementCost& c : costs) {
      std::printf("%8.1f %6.1f %7.1f %9.1f %5.1f %4.1f %10.0f  %s\n", c.pagesRead / n, c.runs / n, c.rows / n,
                  c.steps.scanSteps / n, c.steps.sorts / n, c.steps.autoIndexes / n, c.steps.machineSteps / n,
                  qPrintable(c.sql.simplified()));
      for (const QString& line : plan(c.sql)) std::printf("%60s%s\n", "", qPrintable(line));
    }
  }

  // The engine's plan of the statement, one line per step.
  QStringList plan(const QString& sql) const {
    QStringList lines;
    try {
      qdb::Statement st(db_, QStringLiteral("explain query plan ") + sql);
      while (st.step()) lines << QString::fromUtf8(st.columnText(st.columnCount() - 1).value_or(QByteArrayView()));
    } catch (const qdb::DbError&) {
    }
    return lines;
  }

  qdb::Database& db_;
  const char* const operation_;
  const bool byStatement_;
  qdb::PageCounters before_;
  qint64 read_ = 0, written_ = 0, operations_ = 0;
  std::map<QString, qdb::StatementCost> statements_;
};

void BM_PostReceiptToday(benchmark::State& state) {
  ShopCopy shop(state);
  PageCounts pages(shop, __func__);
  const QString today = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addDays(1).toString("yyyy-MM-dd");
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = shop.writeReceipt(today, shop.next(first));
    state.ResumeTiming();
    pages.start();
    postPurchaseReceipt(no);
    pages.stop();
  }
  pages.report(state);
}

void BM_PostReceiptBackDatedAYear(benchmark::State& state) {
  ShopCopy shop(state);
  PageCounts pages(shop, __func__);
  const QString date = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addYears(-1).toString("yyyy-MM-dd");
  const QString later = "select count(*) from jxc_goodslist where g_sn>=:a and g_sn<:b and ck_sn=:ck and gl_kdrq>=:d";
  int first = 0;
  double rewalked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int from = shop.next(first);
    const QString no = shop.writeReceipt(date, from);
    rewalked += queryValue(later, {{"a", shopgen::goodsSn(from)},
                                   {"b", shopgen::goodsSn(from + kLines)},
                                   {"ck", shopgen::warehouseSn(0)},
                                   {"d", date}})
                    .toDouble();
    state.ResumeTiming();
    pages.start();
    postPurchaseReceipt(no);
    pages.stop();
  }
  pages.report(state);
  state.counters["rows_recosted"] = benchmark::Counter(rewalked, benchmark::Counter::kAvgIterations);
}

void BM_PostSale(benchmark::State& state) {
  ShopCopy shop(state);
  PageCounts pages(shop, __func__);
  const QString today = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addDays(1).toString("yyyy-MM-dd");
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = shop.writeSale(today, shop.next(first));
    state.ResumeTiming();
    pages.start();
    postSale(no);
    pages.stop();
  }
  pages.report(state);
}

// What the connection's cache holds when an un-audit starts: the pages its posting just left
// there, or none (the un-audit of a document posted earlier in the day, whose pages have left
// the cache since), so that every page it needs is read from the file.
enum class Cache { AsPostingLeftIt, Emptied };

// Un-audits a posted 50-line document of `date` (days from the shop's last date) per iteration.
template <typename Write, typename Post, typename Unaudit>
void unauditEach(benchmark::State& state, const char* name, int daysFromLast, Write write, Post post, Unaudit unaudit,
                 Cache cache = Cache::AsPostingLeftIt) {
  ShopCopy shop(state);
  PageCounts pages(shop, name);
  // Every question answered Yes up front, as a walk over many documents gives it.
  const posting::Consent yes{posting::Question::Confirmation, posting::Question::StockShortage};
  const QString date = QDate::fromString(shop.lastDate(), "yyyy-MM-dd").addDays(daysFromLast).toString("yyyy-MM-dd");
  int first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString no = write(shop, date, shop.next(first));
    post(no);
    if (cache == Cache::Emptied) shop.dm->ADOConn.exec(QStringLiteral("pragma shrink_memory"));
    state.ResumeTiming();
    pages.start();
    const posting::Verdict verdict = unaudit(no, yes);
    pages.stop();
    if (!verdict.isDone()) {
      static std::string why;
      why = ("un-audit refused: " + verdict.text).toStdString();
      state.SkipWithError(why.c_str());
      break;
    }
  }
  pages.report(state);
}

void BM_UnauditReceiptToday(benchmark::State& state) {
  unauditEach(
      state, __func__, 1, [](ShopCopy& s, const QString& d, int f) { return s.writeReceipt(d, f); },
      postPurchaseReceipt, unCheckPurchaseReceipt);
}

void BM_UnauditReceiptBackDatedAYear(benchmark::State& state) {
  unauditEach(
      state, __func__, -365, [](ShopCopy& s, const QString& d, int f) { return s.writeReceipt(d, f); },
      postPurchaseReceipt, unCheckPurchaseReceipt);
}

void BM_UnauditSale(benchmark::State& state) {
  unauditEach(
      state, __func__, 1, [](ShopCopy& s, const QString& d, int f) { return s.writeSale(d, f); }, postSale,
      unCheckSale);
}

void BM_UnauditReceiptTodayFromFile(benchmark::State& state) {
  unauditEach(
      state, __func__, 1, [](ShopCopy& s, const QString& d, int f) { return s.writeReceipt(d, f); },
      postPurchaseReceipt, unCheckPurchaseReceipt, Cache::Emptied);
}

void BM_UnauditSaleFromFile(benchmark::State& state) {
  unauditEach(
      state, __func__, 1, [](ShopCopy& s, const QString& d, int f) { return s.writeSale(d, f); }, postSale, unCheckSale,
      Cache::Emptied);
}

// One goods with a long ledger of 100,000 rows in the first warehouse: 200 rows a day from the
// first of 2023, every third a sale.
void writeLongLedger(ShopCopy& shop) {
  qdb::Transaction t(shop.dm->ADOConn);
  qdb::BulkInsert rows(shop.dm->ADOConn, u"jxc_goodslist"_s,
                       {u"gl_flag"_s, u"gl_djh"_s, u"gl_kdrq"_s, u"g_sn"_s, u"ck_sn"_s, u"gl_sl"_s, u"gl_dj"_s});
  const QDate first(2023, 1, 1);
  const auto text = [](QByteArrayView bytes) { return qdb::RawValue{qdb::ValueKind::Text, 0, 0, bytes}; };
  for (int i = 0; i < 100000; ++i) {
    const QByteArray day = first.addDays(i / 200).toString(u"yyyy-MM-dd"_s).toLatin1();
    const qdb::RawValue row[] = {text(i % 3 == 0 ? "xs" : "cj"),
                                 text("W"),
                                 text(day),
                                 text("LONG"),
                                 text("100001"),
                                 {qdb::ValueKind::Integer, 1 + i % 7, 0, {}},
                                 {qdb::ValueKind::Float, 0, 1 + (i % 13) / 10.0, {}}};
    rows.add(row);
  }
  rows.finish();
  t.commit();
}

// Walking the long ledger from its first row, every row re-costed.
void BM_WalkLongLedger(benchmark::State& state) {
  ShopCopy shop(state);
  writeLongLedger(shop);
  PageCounts pages(shop, __func__);
  qint64 written = 0;
  bool flip = false;
  for (auto _ : state) {
    // Alternate the quantity of the first receipt, so that the stock of every later row
    // changes each time.
    state.PauseTiming();
    execSql(
        "update jxc_goodslist set gl_sl=:q where id=(select min(id) from jxc_goodslist where g_sn='LONG' and "
        "gl_flag='cj')",
        {{"q", flip ? 2.0 : 3.0}});
    flip = !flip;
    state.ResumeTiming();
    pages.start();
    qdb::Transaction t(shop.dm->ADOConn);
    written += walkGoodsCost("LONG", "100001", QString()).rowsWritten;
    t.commit();
    pages.stop();
  }
  pages.report(state);
  state.counters["rows_per_second"] = benchmark::Counter(double(written), benchmark::Counter::kIsRate);
}

// The same walk over rows that already hold their running values: what reading and
// computing cost without the writes.
void BM_WalkLongLedgerUnchanged(benchmark::State& state) {
  ShopCopy shop(state);
  writeLongLedger(shop);
  {
    qdb::Transaction t(shop.dm->ADOConn);
    walkGoodsCost("LONG", "100001", QString());
    t.commit();
  }
  PageCounts pages(shop, __func__);
  qint64 walked = 0;
  for (auto _ : state) {
    pages.start();
    qdb::Transaction t(shop.dm->ADOConn);
    walked += walkGoodsCost("LONG", "100001", QString()).rowsWalked;
    t.commit();
    pages.stop();
  }
  pages.report(state);
  state.counters["rows_per_second"] = benchmark::Counter(double(walked), benchmark::Counter::kIsRate);
}

void registerBenchmarks() {
  struct Entry {
    const char* name;
    void (*fn)(benchmark::State&);
    int iterations;
    int repetitions;
  };
  const Entry entries[] = {
      {"BM_PostReceiptToday", BM_PostReceiptToday, 30, 5},
      {"BM_PostReceiptBackDatedAYear", BM_PostReceiptBackDatedAYear, 20, 5},
      {"BM_PostSale", BM_PostSale, 30, 5},
      {"BM_UnauditReceiptToday", BM_UnauditReceiptToday, 20, 5},
      {"BM_UnauditReceiptBackDatedAYear", BM_UnauditReceiptBackDatedAYear, 20, 5},
      {"BM_UnauditSale", BM_UnauditSale, 20, 5},
      {"BM_UnauditReceiptTodayFromFile", BM_UnauditReceiptTodayFromFile, 20, 5},
      {"BM_UnauditSaleFromFile", BM_UnauditSaleFromFile, 20, 5},
      // The long ledger is one goods of its own: the shop's size should not matter to it.
      {"BM_WalkLongLedger", BM_WalkLongLedger, 3, 3},
      {"BM_WalkLongLedgerUnchanged", BM_WalkLongLedgerUnchanged, 3, 3},
  };
  for (const Entry& e : entries) {
    // A server keeps its pages in its own cache: what the file reads from disk is the file's.
    if (shopgen::onServer() && std::string(e.name).ends_with("FromFile")) continue;
    benchsizes::add(e.name, e.fn, e.iterations, e.repetitions);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerBenchmarks();
  benchsizes::runAll(&argc, argv);
  return 0;
}
