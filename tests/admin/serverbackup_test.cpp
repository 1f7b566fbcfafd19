// Backup and restore of a shop's database on a server, through the backup form as the
// operator works it: a backup taken while the till of another workstation posts holds one
// state of the shop, the restore is refused while that workstation is connected and, once it
// is not, brings back exactly what the backup holds; a one-computer shop's backup of its file
// restored onto the server gives the server the same stock, ledger and balances.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QThread>

#include "admin/backup.h"
#include "core/dbo.h"
#include "core/dbpassword.h"
#include "core/globals.h"
#include "core/para.h"
#include "core/schema/drivers.h"
#include "core/serversettings.h"
#include "core/sysparams.h"
#include "core/upgrade.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/textrules.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "tests/support/formtest.h"
#include "tests/support/servershop.h"
#include "tests/support/tabletext.h"
#include "tests/support/tcpworkstation.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kServerInUse = u"数据库正被其他工作站使用，请先关闭其他工作站的程序再恢复！"_s;

class ServerBackupTest : public FormTest {
 protected:
  void SetUp() override {
    if (!testsOnServer()) GTEST_SKIP() << "backup and restore of a server's database: on a server only";
    FormTest::SetUp();
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    productTitle = u"沧朴"_s;
    folder = programDir() + u"/backups"_s;
    QDir().mkpath(folder);
    // The database as the login leaves it: at the version of the program.
    updateDatabase();
    servershop::stockTheShop();
  }
  void TearDown() override {
    if (!testsOnServer()) return;
    const QString database = core::configuredServer()->database;
    qos::Clock::reset();
    FormTest::TearDown();
    servershop::dropDatabasesBeside(database);  // the sets' catalogue a restore makes
  }

  void inBackupForm(std::function<void(TF_Backup&)> body) {
    runner.expect<TF_Backup>(std::move(body));
    qui::runModal(*F_Backup());
  }
  // The backup form's backup into the folder; returns the file written.
  QString backUp() {
    inBackupForm([&](TF_Backup& f) {
      setText(f, "tPath", folder);
      prompts.expectMessage(u"备份完成！"_s);
      click(f, "btnOK");
      prompts.verifyDone();
    });
    // The backup alone: no temporary copy or lock file of it beside.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{productTitle + u"26_12_16_10_00_00.DAT"_s});
    return files.isEmpty() ? QString() : QDir(folder).filePath(files.first());
  }
  // The backup form's restore of the file, its question answered yes; then the message.
  void restore(const QString& file, const QString& told) {
    inBackupForm([&](TF_Backup& f) {
      f.control<QTabWidget>(u"RzPageControl1"_s)->setCurrentIndex(1);
      setText(f, "tPath1", file);
      prompts.answer(u"确定要恢复吗"_s, true).expectMessage(told);
      click(f, "btnOK");
      prompts.verifyDone();
    });
  }
  // Every table of the database in use as the backup holds it, once the restore's own note in
  // the operation log (written after the restore) is set aside.
  static void expectRestoredWhole(const QString& backup, const QString& backupText) {
    const QString note = u"恢复数据库："_s + QDir::toNativeSeparators(backup);
    EXPECT_EQ(tableText(u"select log_note from jxc_log order by id desc limit 1"_s), note);
    execSql(u"delete from jxc_log where log_note = :n"_s, {{u"n"_s, note}});
    EXPECT_EQ(everyTableText(F_DataModule->ADOConn), backupText) << "every table as the backup holds it";
  }
  static void waitForSales(int atLeast) {
    QElapsedTimer waited;
    waited.start();
    while (servershop::tillSales() < atLeast && waited.elapsed() < 60000) QThread::msleep(20);
    ASSERT_GE(servershop::tillSales(), atLeast);
  }

  QString folder;
};

TEST_F(ServerBackupTest, ABackupUnderLoadHoldsOneStateAndIsRestoredWholeOnceNoOtherWorkstationIsConnected) {
  const QString stopFile = programDir() + u"/stop"_s, quitFile = programDir() + u"/quit"_s;
  const QString tillFolder = programDir() + u"/till"_s;
  QDir().mkpath(tillFolder + u"/data"_s);
  QProcess till;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(u"QUARROW_SERVER_CONF"_s,
                     writeTcpWorkstationSetting(tillFolder + u"/server.conf"_s, clusterTcpPort()));
  till.setProcessEnvironment(environment);
  servershop::startShopTill(till, tillFolder, 0, stopFile, quitFile);
  ASSERT_TRUE(till.waitForReadyRead(60000));
  ASSERT_EQ(till.readLine().trimmed(), "ready");

  waitForSales(3);
  const QString backup = backUp();
  const int afterBackup = servershop::tillSales();
  waitForSales(afterBackup + 3);
  QFile(stopFile).open(QIODevice::WriteOnly);
  ASSERT_TRUE(till.waitForReadyRead(60000));
  const int sold = till.readLine().trimmed().toInt();
  ASSERT_EQ(servershop::tillSales(), sold);

  // The backup holds the shop as it stood between two of the till's sales.
  qdb::Database file;
  file.open(backup, core::databasePassword());
  const int backedUp = tableText(file, u"select count(*) from jxc_posxsd"_s).toInt();
  EXPECT_GE(backedUp, 3);
  EXPECT_LT(backedUp, sold) << "the till went on posting after the backup";
  const QString backedUpSold = QString::number(backedUp);
  EXPECT_EQ(servershop::stockAndLedger(file),
            u"%1 %1 %2 20000001 sold %1 received 0 = 20000002 sold %1 received 0 ="_s.arg(backedUp).arg(2 * backedUp));
  const QString backupText = everyTableText(file);
  // A file as the file's own backups are: it keeps the texts' widths when it is restored as the
  // database of a shop on one computer.
  try {
    qdb::Transaction t(file);
    file.exec(u"update jxc_goods set g_name = :name"_s, {{u"name"_s, QString(65, u'长')}});
    ADD_FAILURE() << "a goods name longer than its column was written into the backup";
  } catch (const qdb::DbError& e) {
    EXPECT_EQ(e.cause(), qdb::DbError::Cause::TextTooLong);
    EXPECT_EQ(e.column(), u"g_name"_s);
  }
  file.close();

  // The till's workstation is still connected: the restore is refused, the shop untouched.
  const QString live = servershop::stockAndLedger(F_DataModule->ADOConn);
  restore(backup, kServerInUse);
  EXPECT_FALSE(prompts.anyContains(u"恢复完成！"_s));
  EXPECT_EQ(servershop::stockAndLedger(F_DataModule->ADOConn), live);
  EXPECT_EQ(servershop::tillSales(), sold);

  QFile(quitFile).open(QIODevice::WriteOnly);
  ASSERT_TRUE(till.waitForFinished(60000));
  ASSERT_EQ(till.exitCode(), 0);
  restore(backup, u"恢复完成！"_s);
  expectRestoredWhole(backup, backupText);
  EXPECT_EQ(servershop::tillSales(), backedUp);
}

TEST_F(ServerBackupTest, AOneComputerShopsFileBackupRestoredOntoTheServerGivesTheSameStockLedgerAndBalances) {
  // The shop on one computer: its database the file, as before the server was set.
  const QByteArray serverSetting = qgetenv("QUARROW_SERVER_CONF");
  qputenv("QUARROW_SERVER_CONF", (programDir() + u"/no-server.conf"_s).toUtf8());
  connectDatabase(u"jxc.mdb"_s);
  ASSERT_EQ(F_DataModule->ADOConn.engine(), qdb::Engine::Sqlite);
  createAllTables();
  updateDatabase();
  servershop::stockTheShop();
  servershop::auditReceipt(1, 6);
  servershop::auditReceipt(2, 2);  // 4 owed to the supplier
  // The till of the one computer sells on the same file.
  QProcess till;
  servershop::startShopTill(till, programDir(), 3, {}, {});
  ASSERT_TRUE(till.waitForFinished(60000));
  ASSERT_EQ(till.exitCode(), 0) << till.readAll().constData();
  const QString shop = servershop::stockAndLedger(F_DataModule->ADOConn);
  ASSERT_EQ(shop, u"3 3 6 20000001 sold 3 received 6 = 20000002 sold 3 received 6 ="_s);
  const QString balances = u"select ghs_sn, ghs_lwje from jxc_ghsxx where ghs_sn = '200001'"_s;
  ASSERT_EQ(tableText(balances), u"200001:4"_s);
  const QString backup = backUp();
  qdb::Database file;
  file.open(backup, core::databasePassword());
  const QString backupText = everyTableText(file);
  file.close();

  // The shop moves onto the server: the workstation's setting names it again.
  qputenv("QUARROW_SERVER_CONF", serverSetting);
  connectDatabase(u"jxc.mdb"_s);
  ASSERT_EQ(F_DataModule->ADOConn.engine(), qdb::Engine::Postgres);
  restore(backup, u"恢复完成！"_s);
  EXPECT_EQ(servershop::stockAndLedger(F_DataModule->ADOConn), shop);
  EXPECT_EQ(tableText(balances), u"200001:4"_s);
  EXPECT_EQ(tableText(u"select g_sn, kc_sl from jxc_kcsp where g_sn like '2%' order by g_sn"_s),
            u"20000001:103,20000002:103"_s);
  expectRestoredWhole(backup, backupText);
  // Work goes on on the server: the ids and counters came along.
  servershop::auditReceipt(3, 6);
  EXPECT_EQ(servershop::stockAndLedger(F_DataModule->ADOConn),
            u"3 3 6 20000001 sold 3 received 9 = 20000002 sold 3 received 9 ="_s);
}

// A file an earlier version wrote may hold texts longer than their columns and NULs, which the
// server's columns don't take: its backup restores onto the server with every row, those texts
// cut to their columns and without their NULs, and the restore says what it changed, where,
// in its message and in the operation log.
TEST_F(ServerBackupTest, AnEarlierVersionsFileBackupWithTextsTheServerCantHoldRestoresWithThemChanged) {
  const QByteArray serverSetting = qgetenv("QUARROW_SERVER_CONF");
  qputenv("QUARROW_SERVER_CONF", (programDir() + u"/no-server.conf"_s).toUtf8());
  connectDatabase(u"jxc.mdb"_s);
  ASSERT_EQ(F_DataModule->ADOConn.engine(), qdb::Engine::Sqlite);
  createAllTables();
  updateDatabase();
  servershop::stockTheShop();
  // The texts as an earlier version stored them, without the file's text rules.
  qdb::setTextRules(F_DataModule->ADOConn, u"jxc_goods"_s, {});
  qdb::setTextRules(F_DataModule->ADOConn, u"jxc_log"_s, {});
  const QString longName = QString(81, u'长'), longLine = QString(252, u'志');
  execSql(u"update jxc_goods set g_name = :name, g_bz = '冷' || char(0) || '藏' where g_sn = '20000001'"_s,
          {{u"name"_s, longName}});
  execSql(u"insert into jxc_log (log_time, a_name, log_note) values ('2026-12-16 09:00:00', 'admin', :line)"_s,
          {{u"line"_s, longLine}});
  const QString rows = tableText(u"select count(*) from jxc_goods"_s) + u"/"_s +
                       tableText(u"select count(*) from jxc_log"_s) + u"/"_s +
                       servershop::stockAndLedger(F_DataModule->ADOConn);
  const QString backup = backUp();

  qputenv("QUARROW_SERVER_CONF", serverSetting);
  connectDatabase(u"jxc.mdb"_s);
  ASSERT_EQ(F_DataModule->ADOConn.engine(), qdb::Engine::Postgres);
  const QString changes =
      u"商品资料（jxc_goods.g_name）：1个超过64个字，已截短|"
      u"商品资料（jxc_goods.g_bz）：1个含有空字符（NUL），已去掉空字符|"
      u"操作日志（jxc_log.log_note）：1个超过200个字，已截短"_s;
  restore(backup, u"恢复完成！"_s);
  EXPECT_EQ(prompts.texts().last(), u"恢复完成！\r\n\r\n备份中有3个文字数据库服务器不能原样保存，已修改后恢复：\r\n"_s +
                                        QString(changes).replace(u'|', u"\r\n"_s));
  EXPECT_EQ(tableText(u"select g_name, g_bz from jxc_goods where g_sn = '20000001'"_s), longName.left(64) + u":冷藏"_s);
  EXPECT_EQ(tableText(u"select count(*) from jxc_log where log_note = :line"_s, {{u"line"_s, longLine.left(200)}}),
            u"1"_s);
  // Every row came along: the restore's own lines in the log set aside.
  const QString restoreLines = u"log_note like '恢复数据库：%' or log_note like '恢复时修改了文字：%'"_s;
  EXPECT_EQ(tableText(u"select count(*) from jxc_goods"_s) + u"/"_s +
                tableText(u"select count(*) from jxc_log where not ("_s + restoreLines + u")"_s) + u"/"_s +
                servershop::stockAndLedger(F_DataModule->ADOConn),
            rows);
  EXPECT_EQ(tableText(u"select log_note from jxc_log where log_note like '恢复时修改了文字：%' order by id"_s, {},
                      u""_s, u"|"_s),
            u"恢复时修改了文字："_s + QString(changes).replace(u"|"_s, u"|恢复时修改了文字："_s));
}

}  // namespace
