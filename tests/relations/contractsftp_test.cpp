// Contract attachments on the shop's file server, driven through the forms against the
// loopback FTP server: the settings dialog with its refusals and masked password, an
// attachment sent on saving and fetched by the viewer, and a server that fails told.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/serversettings.h"
#include "platform/os/programdir.h"
#include "relations/ftpsettings.h"
#include "relations/htgl.h"
#include "relations/htglchakan.h"
#include "relations/htglftp.h"
#include "relations/htglsele.h"
#include "tests/relations/relationsshop.h"
#include "tests/support/loopbackftp.h"
#include "tests/support/loopbackhttps.h"
#include "tests/support/printedrows.h"
#include "tests/support/scriptedfilechooser.h"

using namespace Qt::StringLiterals;

namespace {

class ContractsFtpTest : public RelationsShopTest {
 protected:
  void setServer(quint16 port, const QString& password = u"s3cret"_s) {
    execSql(u"delete from jxc_ftpcs"_s);
    execSql(
        u"insert into jxc_ftpcs (ftp_ip, ftp_user, ftp_pwd, ftp_port, ftp_folder) "
        "values ('127.0.0.1', 'shop', :pwd, :port, 'ht')"_s,
        {{u"pwd"_s, password}, {u"port"_s, QString::number(port)}});
  }
  // A supplier contract added from the list with the attachment.
  void addContract(const QString& source) {
    drive.command<TF_Htgl>(u"htgl"_s, [&](TF_Htgl& list) {
      drive.next<TF_Htgl_Sele>([&](TF_Htgl_Sele& d) {
        drive.press(d, Qt::Key_F2);
        drive.type(d, u"S"_s);
        drive.press(d, Qt::Key_F5);
        d.tname->setText(u"年度供货"_s);
        files.answerOpen(source);
        d.btnFile->click();
        drive.press(d, Qt::Key_F5);
      });
      list.btnAdd->click();
    });
  }
  // The settings dialog as the contract list's "FTP参数" opens it.
  void openSettings(std::function<void(TF_Htgl_Ftp&)> body) {
    drive.command<TF_Htgl>(u"htgl"_s, [&](TF_Htgl& list) {
      drive.next<TF_Htgl_Ftp>(std::move(body));
      list.btnFtp->click();
    });
  }
  // ftp_pwd holds the password sealed: nothing of it in clear, and it opens to the password.
  static void expectSealed(const QString& password) {
    const QString stored = value(u"select ftp_pwd from jxc_ftpcs"_s);
    EXPECT_TRUE(stored.startsWith(u"$aes256gcm$"_s)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(password));
    const relations::FtpSettings read = relations::readFtpSettings();
    EXPECT_EQ(read.password, password);
    EXPECT_FALSE(read.passwordRefused);
  }
  // The viewer of the first contract, its attachment clicked.
  void clickAttachment() {
    drive.command<TF_Htgl>(u"htgl"_s, [&](TF_Htgl& list) {
      drive.next<TF_Htgl_Chakan>([&](TF_Htgl_Chakan& v) { v.labFj->click(); });
      drive.doubleClickRow(*list.cxGrid, 0);
    });
  }

  ScriptedFileChooser files;
  LoopbackFtpServer server{u"shop"_s, u"s3cret"_s, {u"ht"_s}};
};

TEST_F(ContractsFtpTest, TheSettingsAreCheckedKeptAndTheirPasswordMasked) {
  drive.command<TF_Htgl>(u"htgl"_s, [&](TF_Htgl& list) {
    drive.next<TF_Htgl_Ftp>([&](TF_Htgl_Ftp& d) {
      EXPECT_EQ(d.tport->text(), u"21"_s) << "offered on an empty table";
      EXPECT_EQ(d.tpwd->echoMode(), QLineEdit::Password);
      struct Case {
        QString ip, user, pwd, port, refusal;
      };
      for (const Case& c : {Case{u" "_s, u"shop"_s, u"p"_s, u"21"_s, u"IP地址必须填写！"_s},
                            Case{u"127.0.0.1"_s, u" "_s, u"p"_s, u"21"_s, u"用户名必须填写！"_s},
                            Case{u"127.0.0.1"_s, u"shop"_s, QString(), u"21"_s, u"密码、端口号必须填写！"_s},
                            Case{u"127.0.0.1"_s, u"shop"_s, u"p"_s, QString(), u"密码、端口号必须填写！"_s}}) {
        d.tip->setText(c.ip);
        d.tuser->setText(c.user);
        d.tpwd->setText(c.pwd);
        d.tport->setText(c.port);
        prompts.expectMessage(c.refusal);
        drive.press(d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible()) << c.refusal.toStdString();
      }
      EXPECT_EQ(value(u"select count(*) from jxc_ftpcs"_s), u"0"_s);
      d.tpwd->setText(u"s3cret"_s);
      d.tport->setText(u"21210"_s);
      d.tfolder->setText(u"ht"_s);
      drive.press(d, Qt::Key_F5);
    });
    list.btnFtp->click();
  });
  prompts.verifyDone();
  EXPECT_EQ(
      printedRows(u"%s|%s|%s|%s"_s, u"select ftp_ip, ftp_user, ftp_port, ftp_folder from jxc_ftpcs order by id"_s),
      u"127.0.0.1|shop|21210|ht"_s);
  expectSealed(u"s3cret"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '%s3cret%'"_s), u"0"_s);
}

// A file of an older version keeps the password in clear: it serves as it stands, and the
// next save of the settings stores it sealed, which serves as well.
TEST_F(ContractsFtpTest, AClearPasswordOfAnOlderFileServesAndIsSealedAtTheNextSave) {
  setServer(server.port());
  addContract(sourceFile(u"供货合同.pdf"_s, "合同正文"));
  const QString stored = u"20250304093000000.pdf"_s;
  EXPECT_EQ(server.file(u"ht"_s, stored), "合同正文");

  openSettings([&](TF_Htgl_Ftp& d) {
    EXPECT_EQ(d.tpwd->text(), u"s3cret"_s);
    EXPECT_EQ(d.tpwd->echoMode(), QLineEdit::Password);
    drive.press(d, Qt::Key_F5);
  });
  expectSealed(u"s3cret"_s);

  server.putFile(u"ht"_s, stored, "修改后的合同");
  clickAttachment();
  EXPECT_EQ(fileText(opened.value(0)), u"修改后的合同"_s) << "fetched with the sealed password";
  EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u' ').toStdString();
}

// A sealed password changed in the file is refused: the dialog says so and shows nothing of
// it, and no transfer uses it.
TEST_F(ContractsFtpTest, ASealedPasswordChangedInTheFileIsRefusedAndNotShown) {
  relations::saveFtpSettings({u"127.0.0.1"_s, u"shop"_s, u"s3cret"_s, QString::number(server.port()), u"ht"_s});
  QString sealed = value(u"select ftp_pwd from jxc_ftpcs"_s);
  const qsizetype at = sealed.size() - 8;
  sealed[at] = sealed.at(at) == u'A' ? u'B' : u'A';
  execSql(u"update jxc_ftpcs set ftp_pwd = :p"_s, {{u"p"_s, sealed}});

  prompts.expectMessage(u"保存的FTP密码已无法读取，请重新输入密码！"_s);
  openSettings([&](TF_Htgl_Ftp& d) {
    EXPECT_TRUE(d.tpwd->text().isEmpty());
    EXPECT_EQ(d.tip->text(), u"127.0.0.1"_s);
    drive.press(d, Qt::Key_Escape);
  });
  prompts.verifyDone();
  EXPECT_TRUE(relations::readFtpSettings().passwordRefused);

  prompts.expectMessage(u"FTP连接失败！"_s);
  addContract(sourceFile(u"供货合同.pdf"_s, "合同正文"));
  prompts.verifyDone();
  EXPECT_FALSE(server.hasFile(u"ht"_s, u"20250304093000000.pdf"_s));
  for (const ScriptedPrompts::Shown& shown : prompts.shown()) EXPECT_FALSE(shown.text.contains(u"$aes256gcm$"_s));
}

TEST_F(ContractsFtpTest, AnAttachmentGoesToTheServerAndTheViewerFetchesIt) {
  setServer(server.port());
  addContract(sourceFile(u"供货合同.pdf"_s, "合同正文"));
  const QString stored = u"20250304093000000.pdf"_s;
  EXPECT_EQ(server.file(u"ht"_s, stored), "合同正文");
  EXPECT_EQ(contractRow(u"100001"_s, u"ht_fjname || '|' || ht_fujian || '|' || ht_path"_s),
            u"供货合同.pdf|"_s + stored + u"|远程FTP服务器"_s);
  EXPECT_TRUE(QFile::exists(contractFolder(u"ghsht"_s) + stored)) << "the local copy is made all the same";

  // The server's copy comes into the folder under its source name and is opened.
  server.putFile(u"ht"_s, stored, "修改后的合同");
  clickAttachment();
  EXPECT_EQ(opened, QStringList{contractFolder(u"ghsht"_s) + u"供货合同.pdf"_s});
  EXPECT_EQ(fileText(opened.value(0)), u"修改后的合同"_s);
  EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u' ').toStdString();
}

TEST_F(ContractsFtpTest, AServerThatFailsIsToldAndTheAttachmentStaysLocal) {
  setServer(server.port(), u"wrong"_s);
  prompts.expectMessage(u"FTP连接失败！"_s);
  addContract(sourceFile(u"供货合同.pdf"_s, "合同正文"));
  // Saved all the same, pointing where the file really is.
  EXPECT_EQ(contractRow(u"100001"_s, u"ht_fujian || '|' || ht_path"_s),
            u"20250304093000000.pdf|"_s + contractFolder(u"ghsht"_s));
  EXPECT_FALSE(server.hasFile(u"ht"_s, u"20250304093000000.pdf"_s));
  for (const ScriptedPrompts::Shown& shown : prompts.shown()) EXPECT_FALSE(shown.text.contains(u"wrong"_s));

  // A server where nothing listens: the fetch fails, told once, and no file of the source
  // name is there to open.
  setServer(unusedLoopbackPort());
  prompts.expectMessage(u"FTP连接失败！"_s);
  clickAttachment();
  prompts.verifyDone();
  EXPECT_TRUE(opened.isEmpty());
}

// The encrypted connection is a setting beside the server: ticked in the dialog it is kept, and
// a server that offers no encryption gets nothing of an attachment, the login least of all.
TEST_F(ContractsFtpTest, AnEncryptedConnectionRequiredBesideTheServerSendsNothingToOneWithout) {
  openSettings([&](TF_Htgl_Ftp& d) {
    EXPECT_FALSE(d.chkTls->isChecked());
    d.tip->setText(u"127.0.0.1"_s);
    d.tuser->setText(u"shop"_s);
    d.tpwd->setText(u"s3cret"_s);
    d.tport->setText(QString::number(server.port()));
    d.tfolder->setText(u"ht"_s);
    d.chkTls->setFocus();
    QTest::keyClick(d.chkTls, Qt::Key_Space);
    drive.press(d, Qt::Key_F5);
  });
  EXPECT_EQ(value(u"select ftp_tls from jxc_ftpcs"_s), u"1"_s);
  openSettings([&](TF_Htgl_Ftp& d) {
    EXPECT_TRUE(d.chkTls->isChecked());
    drive.press(d, Qt::Key_Escape);
  });

  prompts.expectMessage(u"FTP连接失败！"_s);
  addContract(sourceFile(u"供货合同.pdf"_s, "合同正文"));
  prompts.verifyDone();
  EXPECT_FALSE(server.hasFile(u"ht"_s, u"20250304093000000.pdf"_s));
  for (const QString& line : server.commands()) EXPECT_TRUE(line.startsWith(u"AUTH"_s)) << line.toStdString();
}

// The shop's own authority, which signed its database server's certificate, is trusted for its
// file server too: the one of this workstation's server setting, when it is on a server.
TEST_F(ContractsFtpTest, TheFileServersCertificateMayBeSignedByTheShopsAuthority) {
  const bool hadSetting = qEnvironmentVariableIsSet("QUARROW_SERVER_CONF");
  const QByteArray setting = qgetenv("QUARROW_SERVER_CONF");
  const QString authority = programDir() + u"/ca.crt"_s;
  QFile(authority).open(QIODevice::WriteOnly);
  qputenv("QUARROW_SERVER_CONF", (programDir() + u"/ftp-server.conf"_s).toUtf8());
  core::ServerSettings workstation;
  workstation.address.host = u"db.shop"_s;
  workstation.address.caFile = authority;
  for (const bool onServer : {false, true}) {
    SCOPED_TRACE(onServer ? "on a server" : "on the file");
    workstation.onServer = onServer;
    ASSERT_TRUE(core::writeServerSettings(workstation));
    relations::FtpSettings settings{u"ftp.shop"_s, u"shop"_s, u"s3cret"_s, u"21"_s, u"ht"_s};
    EXPECT_EQ(settings.server().caFile, onServer ? authority : QString());
  }
  if (hadSetting)
    qputenv("QUARROW_SERVER_CONF", setting);
  else
    qunsetenv("QUARROW_SERVER_CONF");
}

}  // namespace
