// Errors of the database file are told apart: a file that is not ours or not with our
// password ends the program with "数据库格式不可识别！"; a full disk, a file that can't be
// written and a file another workstation holds locked are told in their own words, the
// operation leaves nothing behind and the program goes on. The cause is written to the error
// log with the engine's message and the file's path.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "coreui/application.h"
#include "platform/db/busywait.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/os/errorlog.h"
#include "platform/os/programdir.h"
#include "platform/ui/busyindicator.h"
#include "tests/core/posting_shop.h"
#include "tests/support/inchild.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

const QString kUnrecognised = u"数据库格式不可识别！\r\n\r\n系统将退出！"_s;
const QString kLockedReceipt = u"CJ26061500901"_s;

class FileErrorsTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    addGoods(u"G1"_s);
    writeReceipt(kLockedReceipt, u"2026-06-15"_s, {{u"G1"_s, 10, 5}}, 50);
    execSql(u"update jxc_jhd set j_status = 0 where j_sn = :n"_s, {{"n", kLockedReceipt}});
  }
  void TearDown() override {
    qui::installBusyIndicator();
    PostingShopTest::TearDown();
  }

  // The audit as the receipt form runs it: status and posting in one transaction, an
  // escaping error handed to the application-wide handler.
  static bool audit() {
    return runGuarded([] {
      qdb::Transaction tx(F_DataModule->ADOConn);
      execSql(u"update jxc_jhd set j_status = 1, j_chkrq = '2026-06-15', j_checker = 'admin' where j_sn = :n"_s,
              {{"n", kLockedReceipt}});
      postPurchaseReceipt(kLockedReceipt);
      tx.commit();
    });
  }
  static QString status() {
    return queryValue(u"select j_status from jxc_jhd where j_sn = :n"_s, {{"n", kLockedReceipt}});
  }
  static int ledgerRows() {
    return queryValue(u"select count(*) from jxc_goodslist where gl_djh = :n"_s, {{"n", kLockedReceipt}}).toInt();
  }
  QString databasePath() { return dataModule().ADOConn.path(); }
  QString errorLog() {
    QFile log(qos::errorLogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }
};

TEST_F(FileErrorsTest, AForeignFileOrAWrongPasswordEndsTheProgramAsUnrecognisable) {
  QUARROW_FILE_ONLY("a foreign file and the file's key");
  struct Case {
    const char* name;
    std::function<void(const QString& path)> spoil;
  };
  const QByteArray testKey = qgetenv("QUARROW_DB_PASSWORD");
  const Case cases[]{
      {"foreign file",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QByteArray(8192, '\x5a'));
       }},
      {"wrong password", [](const QString&) { qputenv("QUARROW_DB_PASSWORD", "another-key"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = databasePath();
    dataModule().ADOConn.close();
    c.spoil(path);
    ScriptedPrompts prompts;
    EXPECT_FALSE(runGuarded([&] { dataModule().DataModuleCreate(); }));
    qputenv("QUARROW_DB_PASSWORD", testKey);
    EXPECT_EQ(prompts.texts(), QStringList{kUnrecognised});
    EXPECT_EQ(prompts.shown().value(0).title, "系统提示");
    EXPECT_TRUE(dataModule().terminateRequested());
    EXPECT_TRUE(errorLog().contains(u"not-ours"_s));
    EXPECT_TRUE(errorLog().contains(path));
  }
}

// Each cause as the handler tells it, with a connection open (the program goes on) and
// without one (it ends): in the file's words, or in the server's for its database.
TEST_F(FileErrorsTest, EachFileErrorIsToldInItsOwnWords) {
  using Cause = qdb::DbError::Cause;
  struct Case {
    Cause cause;
    QString file, server;  // empty: no cause of that engine
    bool lostAWrite = false;
  };
  const Case cases[]{
      {Cause::DiskFull, u"磁盘空间不足，本次操作未保存！"_s, u"数据库服务器磁盘空间不足，本次操作未保存！"_s},
      {Cause::ReadOnly, u"数据库文件只读，不能保存！"_s, u"数据库服务器只允许读取，不能保存！"_s},
      {Cause::IoError, u"读写数据库文件出错，本次操作未保存！"_s, u"数据库服务器读写出错，本次操作未保存！"_s},
      {Cause::Busy, u"其他工作站正在保存数据，本次操作未保存，请稍后再试！"_s,
       u"其他工作站正在保存数据，本次操作未保存，请稍后再试！"_s},
      {Cause::Unreachable, {}, u"无法连接数据库服务器，本次操作未保存，请检查网络后重试！"_s, true},
      {Cause::Unreachable, {}, u"无法连接数据库服务器，请检查网络后重试！"_s, false},
      {Cause::Refused, {}, u"数据库服务器拒绝了连接，请检查数据库服务器设置中的用户名、数据库口令和CA证书！"_s},
  };
  const bool onServer = dataModule().ADOConn.engine() == qdb::Engine::Postgres;
  int told = 0;
  for (const Case& c : cases) {
    const QString shown = onServer ? c.server : c.file;
    if (shown.isEmpty()) continue;
    SCOPED_TRACE(shown.toStdString());
    ScriptedPrompts prompts;
    qdb::DbError error(c.cause == Cause::Busy ? qdb::DbError::Kind::Statement : qdb::DbError::Kind::File,
                       u"engine text: "_s + databasePath(), c.cause, databasePath());
    error.setLostAWrite(c.lostAWrite);
    reportDatabaseError(error);
    EXPECT_EQ(prompts.texts(), QStringList{shown});
    EXPECT_FALSE(dataModule().terminateRequested());
    ++told;
  }
  EXPECT_EQ(errorLog().count(u"engine text: "_s + databasePath()), told);

  const QString path = databasePath();
  dataModule().ADOConn.close();
  ScriptedPrompts prompts;
  reportDatabaseError(
      qdb::DbError(qdb::DbError::Kind::File, u"unable to open database file: "_s + path, Cause::CantOpen, path));
  ASSERT_EQ(prompts.texts().size(), 1);
  EXPECT_TRUE(
      prompts.texts()[0].startsWith(onServer ? u"数据库服务器上没有这个帐套的数据库！"_s : u"数据库文件无法打开！"_s))
      << prompts.texts()[0].toStdString();
  EXPECT_TRUE(prompts.texts()[0].contains(path));
  EXPECT_TRUE(prompts.texts()[0].endsWith(u"系统将退出！"_s));
  EXPECT_TRUE(dataModule().terminateRequested());
}

// A full disk during an audit: the file may not grow past its limit (a full disk to the
// engine and to the shop alike). The message says so, the receipt stays pending with no row
// of its posting, the log holds the engine's message and the file, and once there is room
// again the same audit goes through.
TEST_F(FileErrorsTest, AFullDiskDuringAnAuditLeavesTheDocumentPendingAndTheProgramRunning) {
  QUARROW_FILE_ONLY("the file's size limit as a full disk");
  expectInChild([this]() -> QString {
    signal(SIGXFSZ, SIG_IGN);
    execSql(u"pragma wal_checkpoint(truncate)"_s);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tight{8192, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    ScriptedPrompts prompts;
    if (audit()) return u"the audit went through"_s;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (prompts.texts() != QStringList{u"磁盘空间不足，本次操作未保存！"_s})
      return u"shown: "_s + prompts.texts().join(u'/');
    if (dataModule().terminateRequested()) return u"the program ends"_s;
    if (status() != u"0" || ledgerRows() != 0) return u"the audit left rows behind"_s;
    const QString log = errorLog();
    if (!log.contains(u"disk-full"_s) || !log.contains(u"disk I/O error"_s, Qt::CaseInsensitive) ||
        !log.contains(databasePath()))
      return u"log: "_s + log;
    if (!audit() || status() != u"1" || ledgerRows() != 1) return u"the audit fails with room again"_s;
    return {};
  });
}

// A write-protected file: said at start-up, naming the file, and the program ends before the
// login; the log holds the cause. The child runs as a user the protection applies to.
TEST_F(FileErrorsTest, AReadOnlyFileIsSaidAtStartUp) {
  QUARROW_FILE_ONLY("the file's permissions");
  expectInChild([this]() -> QString {
    const QString path = databasePath();
    dataModule().ADOConn.close();
    // Folders anyone may write (the child removes them again as the other user); the file
    // only readable.
    QFile::setPermissions(programDir(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return u"can't leave root"_s;
    ScriptedPrompts prompts;
    if (!runGuarded([&] { dataModule().DataModuleCreate(); })) return u"no connection: "_s + prompts.texts().join(u'/');
    if (!refuseReadOnlyDatabase(dataModule())) return u"not refused"_s;
    const QString expected = u"数据库文件只读，不能保存！\r\n\r\n"_s + path + u"\r\n\r\n系统将退出！"_s;
    if (prompts.texts() != QStringList{expected}) return u"shown: "_s + prompts.texts().join(u'/');
    if (!dataModule().terminateRequested()) return u"the program goes on"_s;
    if (!errorLog().contains(u"read-only"_s)) return u"log: "_s + errorLog();
    return {};
  });
}

// A file that turned read-only under the open connection: the save is refused in our words
// and the program goes on.
TEST_F(FileErrorsTest, AWriteToAFileThatCanOnlyBeReadIsRefusedAndTheProgramGoesOn) {
  QUARROW_FILE_ONLY("the file's read-only switch");
  execSql(u"pragma query_only = 1"_s);
  ScriptedPrompts prompts;
  EXPECT_FALSE(audit());
  execSql(u"pragma query_only = 0"_s);
  EXPECT_EQ(prompts.texts(), QStringList{u"数据库文件只读，不能保存！"_s});
  EXPECT_FALSE(dataModule().terminateRequested());
  EXPECT_EQ(status(), "0");
  EXPECT_TRUE(audit());
}

// Another workstation holds the write lock past the busy timeout: the waiting is shown once
// it passes half a second, the message says another workstation is writing, nothing is
// saved; once the lock is let go the audit goes through.
TEST_F(FileErrorsTest, AFileLockedByAnotherWorkstationIsWaitedForThenRefused) {
  QList<bool> waits;
  qdb::setBusyWaitHook([&](bool waiting) { waits.append(waiting); });
  dataModule().ADOConn.setBusyTimeout(1200);
  qdb::Database other;
  openAnotherConnection(other);
  auto otherWrites = std::make_unique<qdb::Transaction>(other);
  {
    ScriptedPrompts prompts;
    EXPECT_FALSE(audit());
    EXPECT_EQ(prompts.texts(), QStringList{u"其他工作站正在保存数据，本次操作未保存，请稍后再试！"_s});
  }
  EXPECT_EQ(waits, (QList<bool>{true, false}));
  EXPECT_FALSE(dataModule().terminateRequested());
  EXPECT_EQ(status(), "0");
  EXPECT_TRUE(errorLog().contains(u"busy"_s));
  otherWrites->commit();
  otherWrites.reset();
  EXPECT_TRUE(audit());
  EXPECT_EQ(status(), "1");
}

// A search text too long for the engine is refused with our message in the system box.
TEST_F(FileErrorsTest, ASearchTextTooLongIsRefusedInOurWords) {
  ScriptedPrompts prompts;
  EXPECT_FALSE(runGuarded([] {
    openSelect(u"select g_sn from jxc_goods where g_name like :p escape '\\'"_s,
               {{"p", qdb::containsPattern(QString(qdb::kMaxLikePatternBytes, u'钢'))}});
  }));
  ASSERT_EQ(prompts.shown().size(), 1);
  EXPECT_EQ(prompts.shown()[0].text, "查询内容太长，请缩短后再查询！");
  EXPECT_EQ(prompts.shown()[0].title, "系统提示");
  EXPECT_FALSE(dataModule().terminateRequested());
}

}  // namespace
