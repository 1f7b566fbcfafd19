// The back office beside a busy till, as two processes on one copy of the generated shop: the
// till takes one-line sales through its payment's save (working line, till sale, audited retail
// sale, posting) without pause, the back office saves and audits 50-line purchase receipts one
// after the other. Told: how long each audit waited for the write lock (the goal: 99 % within
// 0.5 s, none over 2 s), how long the audits took, how many sales the till completed meanwhile
// and how long each took, whether every document of both arrived whole, and whether the
// warehouse's stock moved as its ledger rows say.
//
//   bench_busytill [audits]        (default 200)
//
// With QUARROW_BENCH_SERVER=1 the shop is a database of the PostgreSQL server libpq's
// environment names (PGHOST, PGPORT, PGUSER), and the till and the back office are two
// workstations of it, each with a setting file of its own that reaches the server over TCP
// (PGHOST when it names a host, else 127.0.0.1, at PGPORT). They post at once for a time
// instead of a number of audits; the goal is the p99 of each side's postings (a sale's save, an
// audit with its wait) within 0.5 s, nothing lost, and stock equal to the ledger.
//
//   QUARROW_BENCH_SERVER=1 bench_busytill [seconds]   (default 60)
//
// The program starts itself a second time as the till (bench_busytill --till <file> <stop>; on a
// server bench_busytill --till-server <folder> <stop>, its setting in the folder).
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
#include "core/serversettings.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "till/saleentry.h"
#include "till/tillsale.h"

namespace {

constexpr int kReceiptLines = 50;
constexpr double kGoalP99Ms = 500;
constexpr double kGoalWorstMs = 2000;

// The day after the ledger's last day, worked out here: the engines spell date arithmetic apart.
QString today() {
  const QString last = queryValue(QStringLiteral("select max(gl_kdrq) from jxc_goodslist")).left(10);
  return QDate::fromString(last, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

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

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
  return values[at];
}

double worstOf(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The till: sales of one goods from the second half of the goods, out of the first warehouse,
// each scanned into a working line and paid in cash through the payment's save, until the stop
// file appears; prints how many, with the median, p99 and worst time of a sale (scan and save)
// in ms.
int runTillSales(const QString& stopFile) {
  logIn();
  qos::Clock::setFixed(QDateTime(QDate::fromString(today(), Qt::ISODate), QTime(12, 0)));
  const QString warehouse = shopgen::warehouseSn(0);
  int sales = 0;
  std::vector<double> durations;
  std::printf("ready\n");
  std::fflush(stdout);
  try {
    while (!QFile::exists(stopFile)) {
      QElapsedTimer sale;
      sale.start();
      const QString drawn = nextDocNo(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"));
      const QString no = till::addGoodsToSale(drawn, shopgen::goodsSn(10000 + sales % 10000), warehouse, {});
      till::TillPayment cash;
      cash.saleNo = no;
      cash.warehouseSn = warehouse;
      cash.salespersonSn = QStringLiteral("100001");
      cash.due = till::roundedSaleTotal(no).toDouble();
      cash.cash = cash.due;
      till::completeTillSale(cash);
      durations.push_back(sale.nsecsElapsed() / 1e6);
      ++sales;
    }
  } catch (const std::exception& e) {
    std::printf("failed after %d sales: %s\n", sales, e.what());
    return 1;
  }
  std::printf("%d %.1f %.1f %.1f\n", sales, percentile(durations, 0.5), percentile(durations, 0.99),
              worstOf(durations));
  return 0;
}

int runTill(const QString& path, const QString& stopFile) {
  TF_DataModule dm;
  shopgen::openShop(dm, path);
  return runTillSales(stopFile);
}

// The till as a workstation of the server: its program folder holds its setting.
int runServerTill(const QString& folder, const QString& stopFile) {
  qos::setProgramDir(folder);
  qputenv("QUARROW_SERVER_CONF", (folder + QStringLiteral("/server.conf")).toUtf8());
  TF_DataModule dm;
  connectDatabase(QStringLiteral("jxc.mdb"));
  return runTillSales(stopFile);
}

// Writes the setting of a workstation that reaches the database over TCP into its folder.
bool writeTcpSetting(const QString& folder, const QString& database) {
  const QString host = qEnvironmentVariable("PGHOST");
  core::ServerSettings settings;
  settings.onServer = true;
  qdb::ServerAddress& a = settings.address;
  a.host = host.isEmpty() || host.startsWith(QLatin1Char('/')) ? QStringLiteral("127.0.0.1") : host;
  a.port = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
  a.user = qEnvironmentVariable("PGUSER", QStringLiteral("quarrow"));
  a.database = database;
  a.tls = qdb::ServerAddress::Tls::Off;
  QDir().mkpath(folder + QStringLiteral("/data"));
  qputenv("QUARROW_SERVER_CONF", (folder + QStringLiteral("/server.conf")).toUtf8());
  return core::writeServerSettings(settings);
}

// The book stock of the warehouse over all goods.
double warehouseStock() {
  return queryValue(QStringLiteral("select ifnull(sum(kc_sl), 0) from jxc_kcsp where ck_sn = :w"),
                    {{QStringLiteral("w"), shopgen::warehouseSn(0)}})
      .toDouble();
}

// With `seconds` above 0 the audits go on for that time, whatever their number.
int runAuditor(int audits, int seconds) {
  QTemporaryDir dir;
  std::unique_ptr<TF_DataModule> dm = shopgen::openShopCopy(dir.path());
  const bool server = shopgen::onServer();
  const QString path = dm->ADOConn.path();
  const QString stopFile = dir.filePath(QStringLiteral("stop"));
  const QString tillFolder = dir.filePath(QStringLiteral("till"));
  if (server) {
    // Both workstations reach the copy over the network, each through its own setting.
    const QString database = core::configuredServer()->database;
    if (!writeTcpSetting(tillFolder, database) || !writeTcpSetting(dir.path(), database)) {
      std::fprintf(stderr, "the workstations' settings were not written\n");
      return 1;
    }
    connectDatabase(QStringLiteral("jxc.mdb"));
    std::printf("on the server over TCP: %s\n", dm->ADOConn.path().toUtf8().constData());
  }
  const QString date = today();
  const double stockBefore = warehouseStock();

  QProcess till;
  till.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (server)
    till.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--till-server"), tillFolder, stopFile});
  else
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
  for (int n = 1; seconds > 0 ? all.elapsed() < seconds * 1000LL : n <= audits; ++n) {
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
  const double elapsed = all.nsecsElapsed() / 1e9;
  QFile(stopFile).open(QIODevice::WriteOnly);
  till.waitForFinished(600000);
  const QByteArray tillSays = till.readAll().trimmed();
  const QList<QByteArray> tillFigures = tillSays.split(' ');
  const int sales = tillFigures.value(0).toInt();
  const double tillP50 = tillFigures.value(1).toDouble(), tillP99 = tillFigures.value(2).toDouble(),
               tillWorst = tillFigures.value(3).toDouble();
  audits = int(waits.size() + failures.size());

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

  const double p99 = percentile(waits, 0.99), worst = worstOf(waits);
  std::printf("audits of %d-line receipts: %zu in %.1f s beside the till\n", kReceiptLines, waits.size(), elapsed);
  std::printf("  wait for the write lock: median %.1f ms, p99 %.1f ms, worst %.1f ms\n", percentile(waits, 0.5), p99,
              worst);
  std::printf("  audit, wait included:    median %.1f ms, p99 %.1f ms, worst %.1f ms\n", percentile(durations, 0.5),
              percentile(durations, 0.99), worstOf(durations));
  std::printf("till: %d sales completed (%.0f a second)\n", sales, sales / elapsed);
  std::printf("  sale, scan and save:     median %.1f ms, p99 %.1f ms, worst %.1f ms\n", tillP50, tillP99, tillWorst);
  std::printf("nothing lost: %s (receipts %d/%d, their rows %d, sale rows %d, till sales %d)\n", whole ? "yes" : "NO",
              audited, audits, receiptRows, saleRows, tillSales);
  std::printf("stock and ledger equal: %s (stock moved %g, ledger says %g)\n", stockMatches ? "yes" : "NO", stockMoved,
              received - sold);
  for (const QString& f : failures) std::printf("  failed: %s\n", f.toUtf8().constData());
  if (!tillSays.isEmpty() && sales == 0) std::printf("  till: %s\n", tillSays.constData());
  if (server) {
    // Each workstation's postings as its operator waits for them.
    const double auditP99 = percentile(durations, 0.99);
    const bool met = whole && auditP99 <= kGoalP99Ms && tillP99 <= kGoalP99Ms;
    std::printf("goal (p99 of each side's postings <= %.0f ms, nothing lost): %s\n", kGoalP99Ms,
                met ? "met" : "NOT met");
    return met ? 0 : 2;
  }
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
  if (args.size() == 4 && args[1] == QLatin1String("--till-server")) return runServerTill(args[2], args[3]);
  if (shopgen::onServer()) return runAuditor(0, args.size() > 1 ? args[1].toInt() : 60);
  return runAuditor(args.size() > 1 ? args[1].toInt() : 200, 0);
}
