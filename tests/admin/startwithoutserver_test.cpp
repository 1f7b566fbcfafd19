// The back office started while its database server cannot be reached, or with a setting of
// the server that cannot be used: the program does not end, its login says why with
// 服务器设置 (F8) at hand, and a retry or a mended setting connects without a restart. The
// status bar says where the database is.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>

#include "core/globals.h"
#include "core/serversettings.h"
#include "coreui/login.h"
#include "coreui/sjkfwqsz.h"
#include "platform/os/errorlog.h"
#include "shell/mainform.h"
#include "tests/admin/sessionfixture.h"
#include "tests/support/formdriver.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// A port of 127.0.0.1 where nothing listens.
int closedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost)) return 1;
  return probe.serverPort();
}

class StartWithoutServerTest : public SessionFormTest {
 protected:
  void SetUp() override {
    SessionFormTest::SetUp();
    // On the file the setting goes beside the case's database, never into the user's folder.
    if (!testsOnServer()) qputenv("QUARROW_SERVER_CONF", (programDir() + u"/server.conf"_s).toUtf8());
    working = core::readServerSettings();
    station.onServer = true;
    station.address = working.onServer ? working.address : qdb::ServerAddress{};
    station.address.host = u"127.0.0.1"_s;
    station.address.port = closedPort();
    station.address.tls = qdb::ServerAddress::Tls::Off;
    if (!working.onServer) {
      station.address.database = u"quarrow"_s;
      station.address.user = u"quarrow"_s;
    }
  }
  void TearDown() override {
    if (!testsOnServer()) qunsetenv("QUARROW_SERVER_CONF");
    SessionFormTest::TearDown();
  }

  // The program's start with this setting: the data module's connection.
  bool startWith(const core::ServerSettings& settings) {
    EXPECT_TRUE(core::writeServerSettings(settings));
    dataModule().ADOConn.close();
    return dataModule().connectWorkstation();
  }
  QString place() const { return u"127.0.0.1:%1"_s.arg(station.address.port); }
  QString errorLog() const {
    QFile log(qos::errorLogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }

  core::ServerSettings working;  // the case's own database
  core::ServerSettings station;  // its server out of reach
};

TEST_F(StartWithoutServerTest, TheBackOfficeWaitsOnItsLoginWithTheReasonAndConnectsOnceTheSettingIsMended) {
  ASSERT_FALSE(startWith(station));
  EXPECT_FALSE(dataModule().ADOConn.isOpen());
  EXPECT_TRUE(errorLog().contains(u"unreachable"_s)) << errorLog().toStdString();
  const QString reason = u"无法连接数据库服务器 %1，请检查网络和服务器，或按F8检查服务器设置，然后重新连接！"_s.arg(
      place());

  TF_MainForm main;
  runner->expect<TF_Login>([&](TF_Login& login) {
    EXPECT_EQ(login.lMsg->text(), reason);
    EXPECT_FALSE(login.comAdmin->isEnabled());
    EXPECT_EQ(login.comAdmin->count(), 0);
    EXPECT_EQ(login.btnOK->text(), u"重新连接(F5)"_s);
    EXPECT_EQ(main.RzStatusPane_Db->toolTip(), u"服务器 %1  数据库 %2"_s.arg(place(), station.address.database));

    // The server is still out of reach: the login says so again and stays.
    prompts->strict();
    FormDriver::press(login, Qt::Key_F5);
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.lMsg->text(), reason);

    runner->expect<TF_Sjkfwqsz>([&](TF_Sjkfwqsz& settings) {
      if (working.onServer) {
        ASSERT_TRUE(FormDriver::focusOn(*settings.tHost));
        settings.tHost->setText(working.address.host);
        settings.tPort->setText(QString::number(working.address.port));
      } else {
        ASSERT_TRUE(FormDriver::focusOn(*settings.cbLocation));
        FormDriver::press(settings, Qt::Key_Up);  // 本机数据库文件
      }
      FormDriver::press(settings, Qt::Key_F5);
      EXPECT_FALSE(settings.isVisible());
    });
    FormDriver::press(login, Qt::Key_F8);
    EXPECT_TRUE(dataModule().ADOConn.isOpen()) << "connected without a restart";
    EXPECT_TRUE(login.comAdmin->isEnabled());
    EXPECT_EQ(login.comAdmin->currentText(), u"admin"_s);
    EXPECT_EQ(login.lMsg->text(), u"初始密码为空"_s);
    EXPECT_EQ(login.btnOK->text(), u"确定(F5)"_s);
    ASSERT_TRUE(FormDriver::focusOn(*login.tpwd));
    FormDriver::press(login, Qt::Key_Return);
  });
  main.show();
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(terminations, 0);
  EXPECT_EQ(main.RzStatusPane_Db->toolTip(), working.onServer ? u"服务器 %1:%2  数据库 %3"_s.arg(working.address.host)
                                                                    .arg(working.address.port)
                                                                    .arg(working.address.database)
                                                              : u"本机数据库文件"_s);
  EXPECT_EQ(logLines(), QStringList{u"登录系统"_s});
}

// Each reason the workstation is left without its database, as its login shows it.
TEST_F(StartWithoutServerTest, EachReasonTheServersDatabaseCannotBeOpenedIsShownInTheLogin) {
  struct Case {
    const char* name;
    std::function<void(qdb::ServerAddress&)> setting;
    QString reason;
    bool needsTheServer;
  };
  const Case cases[]{
      {"the server out of reach", [](qdb::ServerAddress&) {},
       u"无法连接数据库服务器 %1，请检查网络和服务器，或按F8检查服务器设置，然后重新连接！"_s.arg(place()), false},
      {"a certificate file that is not there",
       [&](qdb::ServerAddress& a) {
         a.tls = qdb::ServerAddress::Tls::VerifyFull;
         a.caFile = programDir() + u"/gone.crt"_s;
       },
       u"数据库服务器设置不正确：CA证书文件不存在：%1/gone.crt"_s.arg(programDir()), false},
      {"a user the server does not know",
       [&](qdb::ServerAddress& a) {
         a = working.address;
         a.user = u"nobody_here"_s;
       },
       u"拒绝了连接，请按F8检查用户名、数据库密码和CA证书！"_s, true},
      {"a database the server does not keep",
       [&](qdb::ServerAddress& a) {
         a = working.address;
         a.database = u"no_such_shop"_s;
       },
       u"上没有数据库 no_such_shop，请按F8检查服务器设置！"_s, true},
  };
  for (const Case& c : cases) {
    if (c.needsTheServer && !working.onServer) continue;
    SCOPED_TRACE(c.name);
    core::ServerSettings settings = station;
    c.setting(settings.address);
    EXPECT_FALSE(startWith(settings));
    EXPECT_TRUE(dataModule().connectFault().endsWith(c.reason)) << dataModule().connectFault().toStdString();
    runner->expect<TF_Login>([&](TF_Login& login) {
      EXPECT_EQ(login.lMsg->text(), dataModule().connectFault());
      EXPECT_TRUE(login.btnServer->isEnabled());
      FormDriver::press(login, Qt::Key_Escape);
    });
    qui::runModal(*F_Login());
    EXPECT_EQ(terminations, 1) << "ends only when the operator leaves the login";
    terminations = 0;
  }
}

}  // namespace
