/*
 * Takes the steps of program start one at a time: reporting errors, opening the database, checking
 * the date format, the splash stages and the single-instance guard. Messages go to a recording
 * prompt service, and the clock and regional format are replaced, so no step waits for a user or
 * alters the machine's settings. These replacements are process-wide: the prompt service is
 * withdrawn by its destructor, the regional format by the test itself.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/regionalformat.h"
#include "coreui/application.h"
#include "coreui/loading.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "platform/os/singleinstance.h"
#include "platform/ui/prompt.h"
#include "tests/support/programfolder.h"
#include "tests/support/testserver.h"

namespace {

// Records every message; start-up shows messages only, never questions.
struct RecordedPrompts : qui::PromptService {
  struct Shown {
    QString text, title;
  };
  QList<Shown> shown;
  // Installs itself for its own lifetime. The destructor sets the service to null rather than to
  // the one before, so two recorders must not overlap.
  RecordedPrompts() { qui::setPromptService(this); }
  ~RecordedPrompts() override { qui::setPromptService(nullptr); }
  void message(const QString& text, const QString& title, qui::Icon) override { shown.append({text, title}); }
  // Fails the test and answers no, so the code under test can run on without waiting.
  bool question(const QString& text, const QString&) override {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return false;
  }
};

using StartupTest = ProgramFolderTest;

TEST_F(StartupTest, ErrorsNamingTheDatabaseFileEndTheProgramOthersAreShownInLowerCase) {
  struct Case {
    QString message;
    QString shown;
    bool ends;
  };
  const QList<Case> cases = {
      {"file is not a database: /x/data/JXC.MDB", "数据库格式不可识别！\r\n\r\n系统将退出！", true},
      {"no such table: JXC_Goods", "no such table: jxc_goods", false},
  };
  for (const Case& c : cases) {
    RecordedPrompts prompts;
    // New for each case, so a request to end from the first case is not counted in the second.
    TF_DataModule module;
    reportUncaughtError(c.message);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, c.shown);
    EXPECT_EQ(prompts.shown[0].title, "系统提示");
    EXPECT_EQ(module.terminateRequested(), c.ends);
  }
}

TEST_F(StartupTest, AForeignFileOrAWrongPasswordIsAFileErrorNamingTheDatabase) {
  QUARROW_FILE_ONLY("a foreign file and the file's key");
  const QString foreign = dataFilePath("jxc.mdb");
  // Closed before its file is overwritten underneath it.
  dataModule().ADOConn.close();
  QFile f(foreign);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(QByteArray(8192, '\x5a'));
  f.close();
  try {
    connectDatabase("jxc.mdb");
    // FAIL() returns from the test and throws nothing, so the handler below sees only errors of
    // the connection.
    FAIL() << "a foreign file opened";
  } catch (const qdb::DbError& e) {
    EXPECT_TRUE(e.isFileError());
    EXPECT_TRUE(e.message().toLower().contains("jxc.mdb"));
  }

  ASSERT_TRUE(QFile::remove(foreign));
  connectDatabase("jxc.mdb");  // a new file under the test key
  // A mark to recognise: finding this table at the end proves that the same file opened again
  // under the right key.
  execSql("create table jxc_t (id integer)");
  dataModule().ADOConn.close();
  const QByteArray testKey = qgetenv("QUARROW_DB_PASSWORD");
  qputenv("QUARROW_DB_PASSWORD", "another-key");
  EXPECT_THROW(connectDatabase("jxc.mdb"), qdb::DbError);
  qputenv("QUARROW_DB_PASSWORD", testKey);
  connectDatabase("jxc.mdb");
  EXPECT_TRUE(dataModule().ADOConn.tableExists("jxc_t"));
}

struct SlashedFormat : RegionalFormat {
  QString format = "yyyy/M/d";
  QString shortDateFormat() const override { return format; }
  void setDateFormat(const QString&, const QString& shortDate) override { format = shortDate; }
};

TEST_F(StartupTest, DateFormatCheckSetsTheFormatAndAsksForARestartOnce) {
  // A one-digit month and day make the formats differ in more than the separator: 2026/3/5 against
  // 2026-03-05.
  qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
  SlashedFormat layer;
  setRegionalFormat(&layer);
  {
    RecordedPrompts prompts;
    EXPECT_FALSE(dateFormatAllowsStart());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, "设置日期格式结束，\r\n\r\n请重新打开进销存软件！");
    EXPECT_EQ(layer.format, "yyyy-MM-dd");
  }
  {
    RecordedPrompts prompts;
    EXPECT_TRUE(dateFormatAllowsStart());
    EXPECT_TRUE(prompts.shown.isEmpty());
  }
  // The layer is a local object, so the pointer is withdrawn before it goes.
  setRegionalFormat(nullptr);
}

TEST_F(StartupTest, SplashShowsItsThreeStagesAndClosesOnTheThirdTick) {
  // The ticks are called directly, so the test does not wait for the one-second timer.
  TF_Loading splash;
  splash.FormActivate();
  EXPECT_EQ(splash.lMsg->text(), "正在装载系统......");
  EXPECT_EQ(splash.Timer1.interval(), 1000);
  splash.Timer1Timer();
  EXPECT_EQ(splash.lMsg->text(), "正在设置环境参数......");
  splash.Timer1Timer();
  EXPECT_EQ(splash.lMsg->text(), "系统即将启动......");
  splash.Timer1Timer();
  EXPECT_EQ(splash.result(), QDialog::Accepted);
  EXPECT_TRUE(splash.startupAllowed());
}

TEST(SingleInstance, SecondGuardOfOneNameFindsTheFirst) {
  // Held by pointer so that it can be released midway; the other guards are temporaries that end
  // with their statement.
  auto first = std::make_unique<qos::SingleInstanceGuard>("zvquarrow-test-guard");
  EXPECT_FALSE(first->alreadyRunning());
  EXPECT_TRUE(qos::SingleInstanceGuard("zvquarrow-test-guard").alreadyRunning());
  first.reset();
  EXPECT_FALSE(qos::SingleInstanceGuard("zvquarrow-test-guard").alreadyRunning());
}

}  // namespace
