// 数据库服务器设置 as the login opens it, in the back office and the till: the server set from the
// keyboard, the password kept in the password file alone, bad input refused naming its field,
// and the file chosen again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

#include "core/dbo.h"
#include "core/dbpassword.h"
#include "core/globals.h"
#include "core/sealedsecret.h"
#include "core/serversettings.h"
#include "core/sysparams.h"
#include "coreui/login.h"
#include "coreui/sjkfwqsz.h"
#include "platform/ui/modal.h"
#include "tests/admin/sessionfixture.h"
#include "tests/support/formdriver.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

using Tls = qdb::ServerAddress::Tls;

// The login's fixture with the user's configuration folder inside the program folder.
class ServerSettingsFormTest : public SessionFormTest {
 protected:
  // The environment and the CA file are set after the base fixture's SetUp because both paths are
  // built from programDir().
  void SetUp() override {
    SessionFormTest::SetUp();
    qputenv("XDG_CONFIG_HOME", (programDir() + u"/config"_s).toLocal8Bit());
    // Cleared because a value left in this variable would name a settings file of its own, and the
    // case would not use the folder set above.
    qunsetenv("QUARROW_SERVER_CONF");
    caFile = programDir() + u"/shop-ca.crt"_s;
    // Opening for writing creates an empty file, which is enough for a form that asks whether the
    // path exists. It is closed when SetUp returns.
    QFile ca(caFile);
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
  }
  // The environment belongs to the whole test process, so the folder is taken out again before the
  // next case can inherit it.
  void TearDown() override {
    qunsetenv("XDG_CONFIG_HOME");
    SessionFormTest::TearDown();
  }

  // The login as the program opens it, the settings opened from it by the key and answered by
  // the body; the login is closed by logging in afterwards.
  void fromTheLogin(int key, std::function<void(TF_Sjkfwqsz&)> body) {
    // The settings' handler is registered from inside the login's handler, just before the key
    // that opens the form. The key press comes back once the settings have closed, so the checks
    // after it see the login active again. The body is moved into the expectation and serves one
    // settings form per call.
    runner->expect<TF_Login>([&](TF_Login& login) {
      runner->expect<TF_Sjkfwqsz>(std::move(body));
      FormDriver::press(login, key);
      EXPECT_EQ(runner->dialogsRun().last(), u"TF_Sjkfwqsz"_s);
      // The focus must be on the password field here, because the Return that follows is what logs
      // in.
      EXPECT_EQ(FormDriver::focused(login), login.tpwd) << "the login activated again";
      FormDriver::press(login, Qt::Key_Return);
    });
    // Blocks until the login closes, which keeps the locals captured by reference alive while the
    // handlers run.
    qui::runModal(*F_Login());
    EXPECT_TRUE(loggedIn);
  }

  // Text typed into the focused field over what it held, then Enter.
  static void enter(TF_Sjkfwqsz& d, const QString& text) {
    // The old text is removed with its own keys, not by typing over a selection. With an empty
    // text nothing is typed, and the field must still end up empty.
    FormDriver::press(d, Qt::Key_A, Qt::ControlModifier);
    FormDriver::press(d, Qt::Key_Backspace);
    FormDriver::type(d, text);
    FormDriver::press(d, Qt::Key_Return);
  }

  // A file that can't be opened reads as empty text, so the cases that need a file to be absent
  // ask QFile::exists instead.
  static QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Path of an existing file, made anew for each case by SetUp.
  QString caFile;
};

// Walks the form in its focus order, mostly by Enter. The focus is checked at several stops, so a
// changed tab order fails there and not as a wrong value in the settings read back at the end.
TEST_F(ServerSettingsFormTest, TheServerIsSetFromTheKeyboardAndThePasswordKeptInItsOwnFile) {
  ScriptedFileChooser chooser;
  chooser.answerOpen(caFile);
  // Queued before the login opens, since everything below runs inside its modal loop. The
  // confirmation for the new password comes first, the restart message after the settings are
  // kept.
  prompts->answer(u"确定修改数据库密码吗"_s, true).expectMessage(u"重新启动程序后生效"_s);
  fromTheLogin(Qt::Key_F8, [&](TF_Sjkfwqsz& d) {
    EXPECT_EQ(d.windowTitle(), u"数据库服务器设置"_s);
    EXPECT_EQ(FormDriver::focused(d), d.cbLocation);
    EXPECT_EQ(d.cbLocation->currentText(), u"本机数据库文件"_s);
    EXPECT_FALSE(d.tHost->isEnabled());
    // Down moves the closed combo box from the local file to the server, which is what enables the
    // server's fields.
    FormDriver::press(d, Qt::Key_Down);
    EXPECT_EQ(d.cbLocation->currentText(), u"数据库服务器"_s);
    EXPECT_TRUE(d.tHost->isEnabled());
    FormDriver::press(d, Qt::Key_Return);
    ASSERT_EQ(FormDriver::focused(d), d.tHost);
    enter(d, u"shop-server"_s);
    ASSERT_EQ(FormDriver::focused(d), d.tPort);
    EXPECT_EQ(d.tPort->text(), u"5432"_s);
    enter(d, u"5433"_s);
    // The database and the user take the same text, one after the other. The focus check after
    // them proves that two fields were passed, not one filled twice.
    enter(d, u"quarrow"_s);
    enter(d, u"quarrow"_s);
    ASSERT_EQ(FormDriver::focused(d), d.tPwd);
    // Once for the password and once for its repetition. Two different texts would be refused when
    // F5 is pressed.
    enter(d, u"Shop-secret-7"_s);
    enter(d, u"Shop-secret-7"_s);
    ASSERT_EQ(FormDriver::focused(d), d.cbTls);
    EXPECT_EQ(d.cbTls->currentText(), u"加密并验证服务器证书"_s);
    FormDriver::press(d, Qt::Key_Return);
    ASSERT_EQ(FormDriver::focused(d), d.tCaFile);
    // The button beside the path is reached by Tab, and Enter on it opens the file chooser, which
    // the scripted one answers with caFile.
    FormDriver::press(d, Qt::Key_Tab);
    ASSERT_EQ(FormDriver::focused(d), d.btnCaFile);
    FormDriver::press(d, Qt::Key_Return);
    EXPECT_EQ(d.tCaFile->text(), caFile);
    // After the choice Enter moves on to the time limit and does not open the chooser a second
    // time.
    FormDriver::press(d, Qt::Key_Return);
    ASSERT_EQ(FormDriver::focused(d), d.sbTimeout);
    // One step up of the spin box, which ends at the 6 seconds read back below.
    FormDriver::press(d, Qt::Key_Up);
    FormDriver::press(d, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
  });

  // Read back through the settings' own reader, not from the form, so this covers what was
  // written. It is asserted because the lines below dereference it.
  const auto server = core::configuredServer();
  ASSERT_TRUE(server);
  EXPECT_EQ(server->host, u"shop-server"_s);
  EXPECT_EQ(server->port, 5433);
  EXPECT_EQ(server->database, u"quarrow"_s);
  EXPECT_EQ(server->user, u"quarrow"_s);
  EXPECT_EQ(server->tls, Tls::VerifyFull);
  EXPECT_EQ(server->caFile, caFile);
  EXPECT_EQ(server->connectTimeoutSeconds, 6);
  EXPECT_EQ(fileText(core::databasePasswordFile()), u"Shop-secret-7"_s);
  // Every permission bit of the group and of others. The mask must come out empty: owner read and
  // write passes, while a group read bit alone fails.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFile::permissions(core::databasePasswordFile()) & others) << "readable by its owner alone";
  EXPECT_FALSE(fileText(core::serverSettingsFile()).contains(u"Shop-secret-7"_s));
}

// Each case starts from a valid form and spoils one field, so the message and the focus can only
// come from that field.
TEST_F(ServerSettingsFormTest, BadInputIsRefusedNamingTheFieldAndNothingIsWritten) {
  struct Case {
    const char* what;
    // A pointer to the form's member, because the table is built before any form exists. It is
    // applied to the open form in the loop.
    QLineEdit* TF_Sjkfwqsz::*field;
    QString typed;
    QString message;
  };
  // 65536 is one above the highest port, and 54x begins with digits that must not be taken as port
  // 54. The CA file cases count on the form opening with the certificate verified, a choice that
  // fill leaves alone.
  const Case cases[] = {
      {"no server", &TF_Sjkfwqsz::tHost, u""_s, u"请输入数据库服务器的名称或地址！"_s},
      {"two servers", &TF_Sjkfwqsz::tHost, u"a.lan,b.lan"_s, u"服务器名称或地址不正确"_s},
      {"a port out of range", &TF_Sjkfwqsz::tPort, u"65536"_s, u"端口必须是 1 到 65535 之间的数字！"_s},
      {"a port that is no number", &TF_Sjkfwqsz::tPort, u"54x"_s, u"端口必须是 1 到 65535 之间的数字！"_s},
      {"no database", &TF_Sjkfwqsz::tDatabase, u""_s, u"请输入数据库名称！"_s},
      {"no user", &TF_Sjkfwqsz::tUser, u""_s, u"请输入数据库用户名！"_s},
      {"no CA file", &TF_Sjkfwqsz::tCaFile, u""_s, u"请选择CA证书文件"_s},
      {"a CA file not there", &TF_Sjkfwqsz::tCaFile, u"/no/such/ca.crt"_s, u"CA证书文件不存在：/no/such/ca.crt"_s},
      {"two passwords", &TF_Sjkfwqsz::tPwd2, u"other"_s, u"两次输入的数据库密码不一致！"_s},
      {"a blank at the end", &TF_Sjkfwqsz::tPwd, u"secret "_s, u"开头和结尾不能是空格"_s},
  };
  // Queued in the table's order, the same order in which the loop raises them. The declined
  // confirmation comes last, after the spoiled cases.
  for (const Case& c : cases) prompts->expectMessage(c.message);
  prompts->answer(u"确定修改数据库密码吗"_s, false);

  fromTheLogin(Qt::Key_F8, [&](TF_Sjkfwqsz& d) {
    // Index 1 is the server. With the local file chosen the server's fields are disabled and could
    // not take the focus.
    d.cbLocation->setCurrentIndex(1);
    // Puts back every field a case may have spoiled. Without it the next F5 could be refused for
    // the previous case's field.
    const auto fill = [&] {
      d.tHost->setText(u"shop-server"_s);
      d.tPort->setText(u"5432"_s);
      d.tDatabase->setText(u"quarrow"_s);
      d.tUser->setText(u"quarrow"_s);
      d.tCaFile->setText(caFile);
      d.tPwd->setText(u"secret"_s);
      d.tPwd2->setText(u"secret"_s);
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      fill();
      QLineEdit* field = d.*c.field;
      ASSERT_TRUE(FormDriver::focusOn(*field));
      // The Enter inside moves the focus on, so finding it on the refused field after F5 shows
      // that the form brought it back.
      enter(d, c.typed);
      // The repetition gets the same trailing blank. Otherwise "secret " against "secret" could be
      // refused as two different passwords, and the blank would go untested.
      if (c.field == &TF_Sjkfwqsz::tPwd) d.tPwd2->setText(c.typed);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      // When the two passwords differ the focus goes to the first of them, not to the repetition
      // that the case spoiled.
      const QWidget* refused = c.field == &TF_Sjkfwqsz::tPwd2 ? d.tPwd : field;
      EXPECT_EQ(FormDriver::focused(d), refused) << "the focus on the refused field";
    }
    // The change of the database password declined.
    fill();
    // Everything is valid now, so F5 gets as far as the password question. Answering no keeps the
    // form open, and Escape leaves it.
    FormDriver::press(d, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible());
    FormDriver::press(d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  // Checked after the declined change too, so settings written before the question was answered
  // would show up here.
  EXPECT_FALSE(QFile::exists(core::serverSettingsFile()));
  EXPECT_FALSE(QFile::exists(core::databasePasswordFile()));
  EXPECT_FALSE(core::configuredServer());
}

// The settings' secrets in the database in use follow a new database password in the step
// that keeps it, or the password is not kept.
TEST_F(ServerSettingsFormTest, ANewPasswordSealsTheFtpAndSmsPasswordsOfTheDatabaseInUseAgain) {
  if (!testsOnServer()) GTEST_SKIP() << "the database password is changed for a server's workstation";
  const QByteArray testKey = qgetenv("QUARROW_DB_PASSWORD");
  qunsetenv("QUARROW_DB_PASSWORD");
  // Puts the variable back on every way out, a failed assertion included. If it was unset or empty
  // before, it stays unset.
  const auto keyBack = qScopeGuard([&] {
    if (!testKey.isEmpty()) qputenv("QUARROW_DB_PASSWORD", testKey);
  });
  // The workstation on the case's database, its password in the password file, and the
  // secrets sealed under it as the settings forms seal them.
  ASSERT_TRUE(core::saveDatabasePassword(u"old-pass"_s));
  // Points the workstation at the database this case itself runs on, so the form seals the very
  // rows inserted below.
  ASSERT_TRUE(core::writeServerSettings({true, testServerAddress(queryValue(u"select current_database()"_s))}));
  execSql(u"insert into jxc_ftpcs (ftp_ip, ftp_pwd) values ('ftp.shop', :pwd)"_s,
          {{u"pwd"_s, core::sealSecret(u"ftp-secret"_s, u"jxc_ftpcs.ftp_pwd"_s)}});
  execSql(u"insert into jxc_smscs (sms_user, sms_pwd) values ('shop', :pwd)"_s,
          {{u"pwd"_s, core::sealSecret(u"sms-secret"_s, kSmsPasswordPurpose)}});
  // Reads both rows afresh on each call and opens them under the password in force at that moment,
  // so one comparison covers both secrets. The purpose given must be the one used for sealing.
  const auto secrets = [] {
    return core::unsealSecret(queryValue(u"select ftp_pwd from jxc_ftpcs"_s), u"jxc_ftpcs.ftp_pwd"_s).text + u'|' +
           core::unsealSecret(queryValue(u"select sms_pwd from jxc_smscs"_s), kSmsPasswordPurpose).text;
  };
  // Opens a new login and new settings for each attempt. A refused change leaves the form open, so
  // it is left by Escape before the login can go on.
  const auto changePassword = [&](bool kept) {
    fromTheLogin(Qt::Key_F8, [&](TF_Sjkfwqsz& d) {
      ASSERT_TRUE(FormDriver::focusOn(*d.tPwd));
      enter(d, u"new-pass"_s);
      enter(d, u"new-pass"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_EQ(d.isVisible(), !kept);
      if (!kept) FormDriver::press(d, Qt::Key_Escape);
    });
  };

  // The secrets can't be written: the password stays as it was, and they open under it.
  failWrites(u"sealing"_s, u"update"_s, u"jxc_smscs"_s, u"injected failure"_s);
  prompts->answer(u"确定修改数据库密码吗"_s, true).expectMessage(u"不能改用新密码加密，数据库密码没有修改！"_s);
  changePassword(false);
  // Closes the first round, so a prompt that did not appear is reported here and not mixed with
  // those of the second attempt.
  prompts->verifyDone();
  EXPECT_EQ(fileText(core::databasePasswordFile()), u"old-pass"_s);
  EXPECT_EQ(secrets(), u"ftp-secret|sms-secret"_s);

  stopFailing(u"sealing"_s, u"jxc_smscs"_s);
  prompts->answer(u"确定修改数据库密码吗"_s, true).expectMessage(u"重新启动程序后生效"_s);
  changePassword(true);
  prompts->verifyDone();
  EXPECT_EQ(fileText(core::databasePasswordFile()), u"new-pass"_s);
  EXPECT_EQ(secrets(), u"ftp-secret|sms-secret"_s) << "sealed again under the new password";
  // Opening under the new password is half the proof. The old one must also be refused, which
  // shows that the stored text really changed.
  EXPECT_TRUE(
      core::unsealSecretUnder(queryValue(u"select ftp_pwd from jxc_ftpcs"_s), u"jxc_ftpcs.ftp_pwd"_s, u"old-pass"_s)
          .refused);
}

TEST_F(ServerSettingsFormTest, TheTillsLoginShowsTheSettingsAndTheFileIsChosenAgain) {
  // The port is left at the address's default, and the encryption is the kind that does not check
  // the certificate, so no CA file is needed.
  qdb::ServerAddress saved;
  saved.host = u"192.168.1.20"_s;
  saved.database = u"quarrow"_s;
  saved.user = u"till"_s;
  saved.tls = Tls::Require;
  ASSERT_TRUE(core::writeServerSettings({true, saved}));
  // Set before F_Login() is called below, so the login opens as the till's.
  dialogFlag = u"PosLogin"_s;
  prompts->expectMessage(u"重新启动程序后生效"_s);
  runner->expect<TF_Login>([&](TF_Login& login) {
    runner->expect<TF_Sjkfwqsz>([&](TF_Sjkfwqsz& d) {
      EXPECT_EQ(d.cbLocation->currentText(), u"数据库服务器"_s);
      EXPECT_EQ(d.tHost->text(), u"192.168.1.20"_s);
      EXPECT_EQ(d.tUser->text(), u"till"_s);
      EXPECT_EQ(d.cbTls->currentText(), u"加密，不验证服务器证书"_s);
      EXPECT_FALSE(d.tCaFile->isEnabled()) << "no CA file while the certificate is not checked";
      EXPECT_TRUE(d.tPwd->text().isEmpty());
      // Up goes back from the server to the local file, which disables the server's fields again.
      // No password was typed, so only the restart message is queued for the F5 below.
      FormDriver::press(d, Qt::Key_Up);
      EXPECT_FALSE(d.tHost->isEnabled());
      EXPECT_FALSE(d.tPwd->isEnabled());
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    // Enter on the focused button opens the settings rather than logging in.
    ASSERT_TRUE(FormDriver::focusOn(*login.btnServer));
    FormDriver::press(login, Qt::Key_Return);
    EXPECT_FALSE(loggedIn);
    // The same key logs in this time, so the focus must have left the button when the settings
    // closed.
    FormDriver::press(login, Qt::Key_Return);
  });
  qui::runModal(*F_Login());
  EXPECT_TRUE(loggedIn);
  // configuredServer is empty once the local file is chosen, while readServerSettings still
  // returns the address kept in the file.
  EXPECT_FALSE(core::configuredServer());
  EXPECT_EQ(core::readServerSettings().address.host, u"192.168.1.20"_s) << "kept for choosing the server again";
  EXPECT_FALSE(QFile::exists(core::databasePasswordFile()));
}

}  // namespace
