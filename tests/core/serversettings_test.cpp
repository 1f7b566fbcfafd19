// Where a workstation's database is: the setting file read and written, the address it gives
// with the database password, never a password in the file, and the faults that make an
// address unusable, each naming its field.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/dbpassword.h"
#include "core/serversettings.h"

using namespace Qt::StringLiterals;

namespace {

using Tls = qdb::ServerAddress::Tls;
using Field = core::ServerSettingsFault::Field;

// The user's configuration folder in a temporary folder, the path variable unset.
class ServerSettingsTest : public ::testing::Test {
 protected:
  // Sets the environment before the test body asks for a path, since core::serverSettingsFile()
  // follows it: XDG_CONFIG_HOME gives the folder's quarrow/server.conf, while QUARROW_SERVER_CONF,
  // when set, replaces the whole path.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    qunsetenv("QUARROW_SERVER_CONF");
  }
  // The environment belongs to the whole process, so a path set by one test would otherwise steer
  // the tests that run after it.
  void TearDown() override {
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("QUARROW_SERVER_CONF");
  }

  // Port 5433 and a time-out of 7 s differ from the defaults 5432 and 5, so a field lost in
  // writing shows up when the address is read back. The password is left unset, which makes this
  // address the expected value after reading.
  static qdb::ServerAddress shopServer(Tls tls, const QString& caFile) {
    qdb::ServerAddress a;
    a.host = u"server.shop.lan"_s;
    a.port = 5433;
    a.database = u"quarrow"_s;
    a.user = u"till_1"_s;
    a.tls = tls;
    a.caFile = caFile;
    a.connectTimeoutSeconds = 7;
    return a;
  }

  // Gives an empty text when the file can't be opened. The test that searches it for passwords
  // therefore first expects the host name in it.
  static QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Removed with its contents when the fixture object ends; gtest makes one fixture object per
  // test, so no setting file carries over.
  QTemporaryDir dir;
};

TEST_F(ServerSettingsTest, WithoutASettingTheDatabaseIsTheFile) {
  EXPECT_EQ(core::serverSettingsFile(), dir.path() + u"/quarrow/server.conf"_s);
  EXPECT_EQ(QFileInfo(core::serverSettingsFile()).absolutePath(),
            QFileInfo(core::databasePasswordFile()).absolutePath());
  const core::ServerSettings none = core::readServerSettings();
  EXPECT_FALSE(none.onServer);
  EXPECT_EQ(none.address.port, 5432);
  EXPECT_EQ(none.address.tls, Tls::VerifyFull);
  EXPECT_EQ(none.address.connectTimeoutSeconds, 5);
  EXPECT_FALSE(core::configuredServer());
  EXPECT_FALSE(QFile::exists(core::serverSettingsFile())) << "reading makes no file";
}

TEST_F(ServerSettingsTest, EachTlsModeReadsBackWithTheDatabasePasswordAndNoPasswordInTheFile) {
  const QString ca = dir.filePath(u"ca.crt"_s);
  for (const Tls tls : {Tls::Off, Tls::Require, Tls::VerifyFull}) {
    SCOPED_TRACE(int(tls));
    core::ServerSettings settings{true, shopServer(tls, ca)};
    // Put in memory only to be looked for in the file below.
    settings.address.password = u"held-in-memory"_s;
    ASSERT_TRUE(core::writeServerSettings(settings));

    const core::ServerSettings read = core::readServerSettings();
    EXPECT_TRUE(read.onServer);
    EXPECT_EQ(read.address.connectionString(), shopServer(tls, ca).connectionString()) << "every field, no password";
    EXPECT_EQ(read.address.caFile, ca);
    const auto server = core::configuredServer();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->tls, tls);
    // The password comes from core::databasePassword(), not from the settings that were written,
    // which held another one.
    EXPECT_EQ(server->password, core::databasePassword());

    const QString text = fileText(core::serverSettingsFile());
    EXPECT_TRUE(text.contains(u"server.shop.lan"_s));
    EXPECT_FALSE(text.contains(u"held-in-memory"_s));
    EXPECT_FALSE(text.contains(core::databasePassword()));
    // Goes further than the two values: even a key of that name with nothing after it would fail.
    EXPECT_FALSE(text.contains(u"password"_s, Qt::CaseInsensitive));
  }
}

TEST_F(ServerSettingsTest, TheFileChosenKeepsTheServerForLaterAndAnotherPathIsTaken) {
  // The address is written although onServer is false, so switching back to the server later needs
  // no retyping.
  ASSERT_TRUE(core::writeServerSettings({false, shopServer(Tls::Require, {})}));
  EXPECT_FALSE(core::configuredServer());
  EXPECT_EQ(core::readServerSettings().address.host, u"server.shop.lan"_s);

  // The folder "elsewhere" is not made here, so writing has to create it along with the file.
  const QString other = dir.filePath(u"elsewhere/workstation.conf"_s);
  qputenv("QUARROW_SERVER_CONF", other.toLocal8Bit());
  EXPECT_EQ(core::serverSettingsFile(), other);
  EXPECT_FALSE(core::configuredServer()) << "the other file is not there yet";
  ASSERT_TRUE(core::writeServerSettings({true, shopServer(Tls::Off, {})}));
  EXPECT_TRUE(QFile::exists(other));
  ASSERT_TRUE(core::configuredServer());
  EXPECT_EQ(core::configuredServer()->user, u"till_1"_s);
}

TEST_F(ServerSettingsTest, AnUnusableAddressIsRefusedNamingItsField) {
  const QString ca = dir.filePath(u"ca.crt"_s);
  // The file stays empty: the check passes it by its presence, not by its content.
  QFile caFile(ca);
  ASSERT_TRUE(caFile.open(QIODevice::WriteOnly));
  caFile.close();
  // One change to a usable address and what it must lead to. No field means the address stays
  // usable, and the fragment is then not looked at.
  struct Case {
    const char* what;
    std::function<void(qdb::ServerAddress&)> change;
    std::optional<Field> field;
    QString fragment;
  };
  const Case cases[] = {
      {"as set up", [](auto&) {}, std::nullopt, {}},
      {"an address", [](auto& a) { a.host = u"192.168.1.20"_s; }, std::nullopt, {}},
      {"an IPv6 address", [](auto& a) { a.host = u"fd00::2"_s; }, std::nullopt, {}},
      {"the socket folder", [](auto& a) { a.host = u"/run/postgresql"_s; }, std::nullopt, {}},
      {"no server", [](auto& a) { a.host.clear(); }, Field::Host, u"服务器的名称或地址"_s},
      {"a list of servers", [](auto& a) { a.host = u"a.lan,b.lan"_s; }, Field::Host, u"服务器名称或地址不正确"_s},
      {"a blank in the name", [](auto& a) { a.host = u"shop server"_s; }, Field::Host, u"服务器名称"_s},
      {"port 0", [](auto& a) { a.port = 0; }, Field::Port, u"端口"_s},
      {"port 65536", [](auto& a) { a.port = 65536; }, Field::Port, u"端口必须是 1 到 65535"_s},
      {"no database", [](auto& a) { a.database.clear(); }, Field::Database, u"数据库名称"_s},
      {"a database name with a quote", [](auto& a) { a.database = u"shop'1"_s; }, Field::Database, u"数据库名称"_s},
      {"a database name from a digit", [](auto& a) { a.database = u"1shop"_s; }, Field::Database, u"数据库名称"_s},
      {"no user", [](auto& a) { a.user.clear(); }, Field::User, u"用户名"_s},
      {"a user with a blank", [](auto& a) { a.user = u"till 1"_s; }, Field::User, u"用户名"_s},
      {"a time-out of 1 s", [](auto& a) { a.connectTimeoutSeconds = 1; }, Field::ConnectTimeout, u"连接超时"_s},
      {"a time-out of 61 s", [](auto& a) { a.connectTimeoutSeconds = 61; }, Field::ConnectTimeout, u"连接超时"_s},
      {"checked without a CA file", [](auto& a) { a.caFile.clear(); }, Field::CaFile, u"CA证书文件"_s},
      {"a CA file not there", [](auto& a) { a.caFile += u".gone"_s; }, Field::CaFile, u"CA证书文件不存在"_s},
      {"a folder for the CA file", [this](auto& a) { a.caFile = dir.path(); }, Field::CaFile, u"CA证书文件不存在"_s},
      {"encrypted unchecked, no CA file",
       [](auto& a) {
         // The CA file is needed for VerifyFull only; under Require a path that does not exist is
         // no fault.
         a.tls = Tls::Require;
         a.caFile = u"/no/such/ca.crt"_s;
       },
       std::nullopt,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so one case's change does not reach the next.
    qdb::ServerAddress a = shopServer(Tls::VerifyFull, ca);
    c.change(a);
    const auto fault = core::serverSettingsFault(a);
    // An ASSERT, because the lines below dereference both optionals: past it and the check for no
    // fault, the two are known to hold values.
    ASSERT_EQ(fault.has_value(), c.field.has_value());
    if (!fault) continue;
    EXPECT_EQ(fault->field, *c.field);
    EXPECT_TRUE(fault->message.contains(c.fragment)) << fault->message.toStdString();
  }
}

}  // namespace
