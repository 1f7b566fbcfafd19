// The back office beside a busy till, as two processes on one copy of the generated shop: the
// till takes one-line sales through its payment's save (working line, till sale, audited retail
// sale, posting) without pause, the back office saves and audits 50-line purchase receipts one
// after the other. Told: how long each audit waited for the write lock (the goal: 99 % within
// 0.5 s, none over 2 s), how long the audits took, how many sales the till completed meanwhile,
// whether every document of both arrived whole, and whether the warehouse's stock moved as
// its ledger rows say.
//
//   bench_busytill [audits]        (default 200)
//
// The program starts itself a second time as the till (bench_busytill --till <file> <stop>).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/postpurchase.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "till/saleentry.h"
#include "till/tillsale.h"

namespace {

constexpr int kReceiptLines = 50;
constexpr double kGoalP99Ms = 500;
constexpr double kGoalWorstMs = 2000;

QString today() { return queryValue(QStringLiteral("select date(max(gl_kdrq), '+1 day') from jxc_goodslist")); }

// A pending receipt of 50 goods from the first half of the goods, into the first warehouse.
QString writeReceipt(int n, const QString& date) {
  const QString no = QStringLiteral("CJA%1").arg(n, 6, 10, QLatin1Char('0'));
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(
      QStringLiteral("insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, j_fpje, j_fpno, "
                     "j_yf, j_bzf, j_yffs, j_status, j_jsfs, j_kmmc, j_sn2, j_checker, j_chkrq) values (:no, '100001', "
                     ":ck, :rq, 500, 500, '100001', '', 0, '', 0, 0, '', 1, '1', '现金', '', 'admin', :rq)"),
      {{"no", no}, {"ck", shopgen::warehouseSn(0)}, {"rq", date}});
  for (int i = 0; i < kReceiptLines; ++i)
    execSql(
        QStringLiteral("insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, "
                       "jh_rksl, jh_qxsl, jh_dzl, a_name) values (:no, :g, 10, 1, 10, 10, 0, 1, 0, 10, 0, 1, 'admin')"),
        {{"no", no}, {"g", shopgen::goodsSn((n * kReceiptLines + i) % 10000)}});
  t.commit();
  return no;
}

void logIn() {
  loadSysParams();
  curOperatorName = QStringLiteral("admin");
  curOperatorSn = QStringLiteral("100001");
  curRoleSn = QStringLiteral("100001");
}

// The till: sales of one goods from the second half of the goods, out of the first warehouse,
// each scanned into a working line and paid in cash through the payment's save, until the stop
// file appears; prints how many.
int runTill(const QString& path, const QString& stopFile) {
  TF_DataModule dm;
  shopgen::openShop(dm, path);
  logIn();
  qos::Clock::setFixed(QDateTime(QDate::fromString(today(), Qt::ISODate), QTime(12, 0)));
  const QString warehouse = shopgen::warehouseSn(0);
  int sales = 0;
  std::printf("ready\n");
  std::fflush(stdout);
  try {
    while (!QFile::exists(stopFile)) {
      const QString drawn = nextDocNo(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"));
      const QString no = till::addGoodsToSale(drawn, shopgen::goodsSn(10000 + sales % 10000), warehouse, {});
      till::TillPayment cash;
      cash.saleNo = no;
      cash.warehouseSn = warehouse;
      cash.salespersonSn = QStringLiteral("100001");
      cash.due = till::roundedSaleTotal(no).toDouble();
      cash.cash = cash.due;
      till::completeTillSale(cash);
      ++sales;
    }
  } catch (const std::exception& e) {
    std::printf("failed after %d sales: %s\n", sales, e.what());
    return 1;
  }
  std::printf("%d\n", sales);
  return 0;
}

// The book stock of the warehouse over all goods.
double warehouseStock() {
  return queryValue(QStringLiteral("select ifnull(sum(kc_sl), 0) from jxc_kcsp where ck_sn = :w"),
                    {{QStringLiteral("w"), shopgen::warehouseSn(0)}})
      .toDouble();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
  return values[at];
}

int runAuditor(int audits) {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm = shopgen::openShopCopy(dir.path());
  const QString path = dm->ADOConn.path();
  const QString stopFile = dir.filePath(QStringLiteral("stop"));
  const QString date = today();
  const double stockBefore = warehouseStock();

  QProcess till;
  till.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  till.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--till"), path, stopFile});
  if (!till.waitForReadyRead(600000) || !till.readLine().startsWith("ready")) {
    std::fprintf(stderr, "the till did not start\n");
    return 1;
  }
  QThread::msleep(500);  // the till at full speed

  std::vector<double> waits, durations;
  QStringList failures;
  QElapsedTimer all;
  all.start();
  for (int n = 1; n <= audits; ++n) {
    try {
      const QString no = writeReceipt(n, date);
      QElapsedTimer audit;
      audit.start();
      postPurchaseReceipt(no);
      durations.push_back(audit.nsecsElapsed() / 1e6);
      waits.push_back(dm->ADOConn.lastWriteWaitMs());
    } catch (const std::exception& e) {
      failures << QString::fromUtf8(e.what());
    }
  }
  const double seconds = all.nsecsElapsed() / 1e9;
  QFile(stopFile).open(QIODevice::WriteOnly);
  till.waitForFinished(600000);
  const QByteArray tillSays = till.readAll().trimmed();
  const int sales = tillSays.toInt();

  // Nothing lost: every receipt audited with its 50 ledger rows, every sale the till counted
  // posted with its row.
  const int audited = queryValue(QStringLiteral("select count(*) from jxc_jhd where j_sn like 'CJA%'")).toInt();
  const int receiptRows = queryValue(QStringLiteral("select count(*) from jxc_goodslist where gl_flag = 'cj' and "
                                                    "gl_djh like 'CJA%'"))
                              .toInt();
  const QString tillSale = QStringLiteral("gl_flag = 'xs' and gl_fdmc = '99' and gl_kdrq >= :d");
  const QVariantMap since{{QStringLiteral("d"), date}};
  const int saleRows =
      queryValue(QStringLiteral("select count(*) from jxc_goodslist where ") + tillSale, since).toInt();
  const int tillSales = queryValue(QStringLiteral(
                                       "select count(*) from jxc_posxsd d join jxc_lsxsd h on h.gl_djh = d.gl_djh and "
                                       "h.ls_status = 1 where d.pos_zffs = 5"))
                            .toInt();
  // Stock and ledger agree: the warehouse's stock moved by what the receipts' and the sales'
  // ledger rows say.
  const double received = queryValue(
                              QStringLiteral("select ifnull(sum(gl_sl), 0) from jxc_goodslist where gl_flag = 'cj' and "
                                             "gl_djh like 'CJA%'"))
                              .toDouble();
  const double sold =
      queryValue(QStringLiteral("select ifnull(sum(gl_sl), 0) from jxc_goodslist where ") + tillSale, since).toDouble();
  const double stockMoved = warehouseStock() - stockBefore;
  const bool stockMatches = std::abs(stockMoved - (received - sold)) < 1e-6;
  const bool whole = failures.isEmpty() && till.exitCode() == 0 && audited == audits &&
                     receiptRows == audits * kReceiptLines && sales > 0 && saleRows == sales && tillSales == sales &&
                     stockMatches;

  const double p99 = percentile(waits, 0.99), worst = waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
  std::printf("audits of %d-line receipts: %zu in %.1f s beside the till\n", kReceiptLines, waits.size(), seconds);
  std::printf("  wait for the write lock: median %.1f ms, p99 %.1f ms, worst %.1f ms\n", percentile(waits, 0.5), p99,
              worst);
  std::printf("  audit, wait included:    median %.1f ms, p99 %.1f ms, worst %.1f ms\n", percentile(durations, 0.5),
              percentile(durations, 0.99),
              durations.empty() ? 0 : *std::max_element(durations.begin(), durations.end()));
  std::printf("till: %d sales completed (%.0f a second)\n", sales, sales / seconds);
  std::printf("nothing lost: %s (receipts %d/%d, their rows %d, sale rows %d, till sales %d)\n", whole ? "yes" : "NO",
              audited, audits, receiptRows, saleRows, tillSales);
  std::printf("stock and ledger equal: %s (stock moved %g, ledger says %g)\n", stockMatches ? "yes" : "NO", stockMoved,
              received - sold);
  for (const QString& f : failures) std::printf("  failed: %s\n", f.toUtf8().constData());
  if (!tillSays.isEmpty() && sales == 0) std::printf("  till: %s\n", tillSays.constData());
  const bool met = whole && p99 <= kGoalP99Ms && worst <= kGoalWorstMs;
  std::printf("goal (p99 <= %.0f ms, worst <= %.0f ms, nothing lost): %s\n", kGoalP99Ms, kGoalWorstMs,
              met ? "met" : "NOT met");
  return met ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--till")) return runTill(args[2], args[3]);
  return runAuditor(args.size() > 1 ? args[1].toInt() : 200);
}
