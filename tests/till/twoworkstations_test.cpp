// The till and the back office as two workstations of a shop on a server: two programs of
// their own, each with its own setting file naming the server by its address on the network
// (TCP to 127.0.0.1), posting at once for a few seconds: the till sells two goods a sale
// through the payment's save, the back office audits receipts of the same goods into the
// till's warehouse. Every sale and every receipt arrives whole, each goods' stock moved
// exactly as its ledger rows say, and the warehouse's month row holds its stock as it stands.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/numbering.h"
#include "core/posting/postingdb.h"
#include "core/posting/postpurchase.h"
#include "core/posting/stocktotals.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "tests/support/auditedreceipt.h"
#include "tests/support/tabletext.h"
#include "tests/support/tcpworkstation.h"
#include "tests/support/testchild.h"
#include "tests/support/testserver.h"
#include "tests/till/tillfixture.h"
#include "till/saleentry.h"
#include "till/tillsale.h"

using namespace Qt::StringLiterals;

namespace {

const QString kStationBread = u"10000005"_s;
const QString kStationMilk = u"10000006"_s;
constexpr int kStationReceived = 3;  // of each goods on every receipt
constexpr int kStationRunMs = 3000;

// A workstation's start: its program folder, its database through its own setting, the
// operator logged in; it says where its database is before it starts.
void startStation(const QString& folder, const QString& operatorName, const QString& operatorSn) {
  qos::setProgramDir(folder);
  connectDatabase(u"jxc.mdb"_s);
  loadSysParams();
  curOperatorSn = operatorSn;
  curOperatorName = operatorName;
  curRoleSn = operatorSn;
  std::printf("ready %s\n", F_DataModule->ADOConn.path().toUtf8().constData());
  std::fflush(stdout);
}

// The back office: receipts of both goods audited one after the other until the stop file.
const bool kStationOfficeRegistered = registerTestChild(u"station-office"_s, [](const QStringList& args) {
  TF_DataModule dm;
  startStation(args.value(0), u"admin"_s, u"100001"_s);
  int audited = 0;
  try {
    while (!QFile::exists(args.value(1))) {
      const QString no = u"CJT%1"_s.arg(++audited, 6, 10, QChar(u'0'));
      auditReceiptOf(no, u"100002"_s, {kStationBread, kStationMilk}, kStationReceived, 2 * kStationReceived);
    }
  } catch (const std::exception& e) {
    std::printf("failed at receipt %d: %s\n", audited, e.what());
    return 1;
  }
  std::printf("%d\n", audited);
  return 0;
});

// The till: sales of one bread and one milk, each scanned into working lines and paid in cash
// through the payment's save, until the stop file.
const bool kStationTillRegistered = registerTestChild(u"station-till"_s, [](const QStringList& args) {
  TF_DataModule dm;
  startStation(args.value(0), u"李收银"_s, u"100002"_s);
  int sold = 0;
  try {
    while (!QFile::exists(args.value(1))) {
      QString no = nextDocNo(u"jxc_lsxsd"_s, u"gl_djh"_s, u"XS"_s);
      for (const QString& goods : {kStationBread, kStationMilk}) no = till::addGoodsToSale(no, goods, u"100002"_s, {});
      till::TillPayment cash;
      cash.saleNo = no;
      cash.warehouseSn = u"100002"_s;
      cash.salespersonSn = u"100001"_s;
      cash.due = till::roundedSaleTotal(no).toDouble();
      cash.cash = cash.due;
      if (till::completeTillSale(cash).isEmpty()) throw std::runtime_error("a new sale was taken as completed");
      ++sold;
    }
  } catch (const std::exception& e) {
    std::printf("failed after %d sales: %s\n", sold, e.what());
    return 1;
  }
  std::printf("%d\n", sold);
  return 0;
});

class TwoWorkstationsTest : public TillTest {
 protected:
  void SetUp() override {
    if (!testsOnServer()) GTEST_SKIP() << "workstations reaching their server over the network: on a server only";
    TillTest::SetUp();
    addGoods(kStationBread, u"面包"_s, u"6900000000053"_s, 5, 100);
    addGoods(kStationMilk, u"牛奶"_s, u"6900000000060"_s, 4, 100);
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid) values ('200001', '甲食品公司', 'JSP', 0)"_s);
  }
  void TearDown() override {
    if (testsOnServer()) TillTest::TearDown();
  }

  // Starts the workstation's program in a folder of its own with its own setting file.
  void startStation(QProcess& process, const QString& name, const QString& stopFile) {
    const QString folder = programDir() + u"/"_s + name;
    ASSERT_TRUE(QDir().mkpath(folder + u"/data"_s));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUARROW_SERVER_CONF"_s,
                       writeTcpWorkstationSetting(folder + u"/server.conf"_s, clusterTcpPort()));
    process.setProcessEnvironment(environment);
    startTestChild(process, name, {folder, stopFile});
  }
  static void awaitReady(QProcess& process) {
    ASSERT_TRUE(process.waitForReadyRead(60000));
    const QByteArray said = process.readLine().trimmed();
    ASSERT_TRUE(said.startsWith("ready postgresql://")) << said.constData();
    EXPECT_TRUE(said.contains("@127.0.0.1:" + QByteArray::number(clusterTcpPort()) + "/")) << said.constData();
  }
  static int countSaid(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray said = process.readAll().trimmed();
    EXPECT_EQ(process.exitCode(), 0) << said.constData();
    return said.toInt();
  }
  static double number(const QString& sql, const QVariantMap& params) { return tableText(sql, params).toDouble(); }
};

TEST_F(TwoWorkstationsTest, TillAndBackOfficeOverTheNetworkPostingAtOnceLoseNothingAndKeepStockEqualToTheLedger) {
  const QString stopFile = programDir() + u"/stop"_s;
  QProcess office, till;
  startStation(office, u"station-office"_s, stopFile);
  startStation(till, u"station-till"_s, stopFile);
  awaitReady(office);
  awaitReady(till);
  QThread::msleep(kStationRunMs);
  QFile(stopFile).open(QIODevice::WriteOnly);
  const int audited = countSaid(office);
  const int sold = countSaid(till);
  ASSERT_GT(audited, 0);
  ASSERT_GT(sold, 0);

  EXPECT_EQ(value(u"select count(*) from jxc_posxsd d join jxc_lsxsd h on h.gl_djh = d.gl_djh and h.ls_status = 1 "
                  "where d.pos_zffs = 5"_s),
            QString::number(sold))
      << "every sale the till completed is a till sale and an audited retail sale";
  EXPECT_EQ(value(u"select count(*) from jxc_jhd where j_sn like 'CJT%' and j_status = 1"_s), QString::number(audited));
  for (const QString& goods : {kStationBread, kStationMilk}) {
    SCOPED_TRACE(goods.toStdString());
    const QVariantMap g{{u"g"_s, goods}};
    const double received = number(
        u"select sum(gl_sl) from jxc_goodslist where g_sn = :g and ck_sn = '100002' and gl_flag = 'cj'"_s, g);
    const double soldLedger = number(
        u"select sum(gl_sl) from jxc_goodslist where g_sn = :g and ck_sn = '100002' and gl_flag = 'xs'"_s, g);
    EXPECT_EQ(received, audited * kStationReceived);
    EXPECT_EQ(soldLedger, sold);
    EXPECT_EQ(number(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s, g),
              100 + received - soldLedger)
        << "the stock moved as the ledger says";
    // The goods' own stock (none written by the fixture) moved alike.
    EXPECT_EQ(number(u"select g_kc from jxc_goods where g_sn = :g"_s, g), received - soldLedger);
  }
  // Each posting wrote the warehouse's stock into its month row from its connection's copy of
  // the stock rows, kept up to date with what the other program wrote in between: the last one
  // holds the warehouse's stock as it stands.
  const posting::WarehouseStock stock = posting::warehouseStockTotalsBySql(u"100002"_s);
  const QVariantMap w{{u"w"_s, u"100002"_s}};
  EXPECT_EQ(number(u"select js_sl from jxc_kcjs where ck_sn = :w order by js_rq desc limit 1"_s, w),
            roundQty(stock.quantity));
  EXPECT_EQ(number(u"select js_zje from jxc_kcjs where ck_sn = :w order by js_rq desc limit 1"_s, w),
            roundStockValue(stock.value));
}

}  // namespace
