// Whole-file FTP transfers against the loopback server of the tests: a file stored, listed,
// retrieved and deleted, in the clear or in TLS where the server offers it; a refused login, a
// missing folder or file, a port where nothing listens, a certificate that is not to be
// trusted and a server without TLS where it is required come back as failures, and names that
// could leave the folder are never sent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/net/ftp.h"
#include "tests/support/loopbackftp.h"
#include "tests/support/loopbackhttps.h"
#include "tests/support/paygatewaycerts.h"

using namespace Qt::StringLiterals;

namespace {

qnet::FtpServer ftpServerAt(quint16 port, const QString& password = u"s3cret"_s, const QString& folder = u"ht"_s) {
  qnet::FtpServer s;
  s.host = u"127.0.0.1"_s;
  s.port = port;
  s.user = u"shop"_s;
  s.password = password;
  s.folder = folder;
  s.connectTimeoutMs = 5000;
  s.responseTimeoutMs = 5000;
  s.transferTimeoutMs = 10000;
  return s;
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(NetFtp, AFileIsStoredListedRetrievedAndDeleted) {
  LoopbackFtpServer server(u"shop"_s, u"s3cret"_s, {u"ht"_s});
  QTemporaryDir dir;
  const QByteArray contents("合同正文\r\n\x00\x01 binary"_ba);
  writeBytes(dir.filePath(u"合同.pdf"_s), contents);
  const qnet::FtpServer at = ftpServerAt(server.port());

  const qnet::FtpResult put = qnet::ftpPut(at, dir.filePath(u"合同.pdf"_s), u"20250304093000000.pdf"_s);
  ASSERT_TRUE(put.ok) << put.error.toStdString();
  EXPECT_EQ(server.file(u"ht"_s, u"20250304093000000.pdf"_s), contents);
  EXPECT_FALSE(server.hasFile(QString(), u"20250304093000000.pdf"_s)) << "stored in the folder, not the login one";

  const qnet::FtpListing listing = qnet::ftpList(at);
  ASSERT_TRUE(listing.ok) << listing.error.toStdString();
  EXPECT_EQ(listing.names, QStringList{u"20250304093000000.pdf"_s});

  // Retrieving replaces a local file of that name.
  writeBytes(dir.filePath(u"fetched.pdf"_s), "older copy");
  const qnet::FtpResult get = qnet::ftpGet(at, u"20250304093000000.pdf"_s, dir.filePath(u"fetched.pdf"_s));
  ASSERT_TRUE(get.ok) << get.error.toStdString();
  EXPECT_EQ(fileBytes(dir.filePath(u"fetched.pdf"_s)), contents);

  const qnet::FtpResult deleted = qnet::ftpDelete(at, u"20250304093000000.pdf"_s);
  ASSERT_TRUE(deleted.ok) << deleted.error.toStdString();
  EXPECT_FALSE(server.hasFile(u"ht"_s, u"20250304093000000.pdf"_s));

  // The password travels only in the login.
  int withPassword = 0;
  for (const QString& line : server.commands()) withPassword += line.contains(u"s3cret"_s);
  EXPECT_EQ(withPassword, 4);
  EXPECT_TRUE(server.commands().contains(u"PASS s3cret"_s));
}

TEST(NetFtp, FailuresComeBackAsValues) {
  LoopbackFtpServer server(u"shop"_s, u"s3cret"_s, {u"ht"_s});
  QTemporaryDir dir;
  writeBytes(dir.filePath(u"a.txt"_s), "a");
  const struct {
    const char* name;
    qnet::FtpServer at;
  } cases[] = {{"wrong password", ftpServerAt(server.port(), u"guess"_s)},
               {"missing folder", ftpServerAt(server.port(), u"s3cret"_s, u"nothere"_s)},
               {"nothing listens", ftpServerAt(unusedLoopbackPort())},
               {"no port", ftpServerAt(0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qnet::FtpResult put = qnet::ftpPut(c.at, dir.filePath(u"a.txt"_s), u"a.txt"_s);
    EXPECT_FALSE(put.ok);
    EXPECT_FALSE(put.error.isEmpty());
    EXPECT_FALSE(put.error.contains(u"s3cret"_s));
    EXPECT_FALSE(qnet::ftpList(c.at).ok);
  }
  EXPECT_FALSE(server.hasFile(u"ht"_s, u"a.txt"_s));

  // A file the server does not have leaves the local one as it was.
  writeBytes(dir.filePath(u"kept.txt"_s), "kept");
  EXPECT_FALSE(qnet::ftpGet(ftpServerAt(server.port()), u"none.txt"_s, dir.filePath(u"kept.txt"_s)).ok);
  EXPECT_EQ(fileBytes(dir.filePath(u"kept.txt"_s)), "kept");
  EXPECT_FALSE(qnet::ftpDelete(ftpServerAt(server.port()), u"none.txt"_s).ok);
}

TEST(NetFtp, NamesThatCouldLeaveTheFolderAreNeverSent) {
  LoopbackFtpServer server(u"shop"_s, u"s3cret"_s, {u"ht"_s});
  QTemporaryDir dir;
  writeBytes(dir.filePath(u"a.txt"_s), "a");
  for (const QString& name : {u"../a.txt"_s, u"sub/a.txt"_s, u".."_s, u"a\r\nDELE b"_s, QString()}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(qnet::ftpPut(ftpServerAt(server.port()), dir.filePath(u"a.txt"_s), name).ok);
    EXPECT_FALSE(qnet::ftpDelete(ftpServerAt(server.port()), name).ok);
  }
  EXPECT_FALSE(qnet::ftpList(ftpServerAt(server.port(), u"s3cret"_s, u"ht\r\nDELE x"_s)).ok);
  EXPECT_TRUE(server.commands().isEmpty());
}

// The shop's own authority, which signed the loopback servers' certificates, in a file of its
// own.
QString authorityFile(const QTemporaryDir& dir) {
  const QString path = dir.filePath(u"authority.pem"_s);
  writeBytes(path, paygatewaycerts::kAuthority);
  return path;
}

TEST(NetFtp, AServerOfferingTlsIsSpokenToInItLoginAndFilesIncluded) {
  LoopbackFtpServer server(u"shop"_s, u"s3cret"_s, {u"ht"_s}, paygatewaycerts::kLocalCertificate,
                           paygatewaycerts::kLocalKey);
  QTemporaryDir dir;
  writeBytes(dir.filePath(u"a.pdf"_s), "合同正文");
  for (const bool required : {false, true}) {
    SCOPED_TRACE(required ? "required" : "offered");
    qnet::FtpServer at = ftpServerAt(server.port());
    at.caFile = authorityFile(dir);
    at.requireTls = required;
    const qnet::FtpResult put = qnet::ftpPut(at, dir.filePath(u"a.pdf"_s), u"a.pdf"_s);
    ASSERT_TRUE(put.ok) << put.error.toStdString();
    const qnet::FtpListing listing = qnet::ftpList(at);
    ASSERT_TRUE(listing.ok) << listing.error.toStdString();
    EXPECT_EQ(listing.names, QStringList{u"a.pdf"_s});
    ASSERT_TRUE(qnet::ftpGet(at, u"a.pdf"_s, dir.filePath(u"back.pdf"_s)).ok);
    EXPECT_EQ(fileBytes(dir.filePath(u"back.pdf"_s)), "合同正文");
    ASSERT_TRUE(qnet::ftpDelete(at, u"a.pdf"_s).ok);
  }
  // Nothing but the request for TLS went in the clear; every file went in it.
  EXPECT_EQ(server.clearCommands(), QStringList(8, u"AUTH TLS"_s));
  EXPECT_TRUE(server.commands().contains(u"PROT P"_s));
  EXPECT_EQ(server.encryptedTransfers(), 6);
}

// A certificate the client can't trust ends the connection before the login: nothing is
// stored, the password never sent, in the clear or otherwise.
TEST(NetFtp, ACertificateThatIsNotToBeTrustedEndsTheTransferBeforeTheLogin) {
  QTemporaryDir dir;
  const struct {
    const char* what;
    const char *certificate, *key;
    bool trustTheAuthority;
  } cases[] = {
      {"signed by an authority the system doesn't know", paygatewaycerts::kLocalCertificate, paygatewaycerts::kLocalKey,
       false},
      {"made out to another host", paygatewaycerts::kOtherCertificate, paygatewaycerts::kOtherKey, true},
  };
  writeBytes(dir.filePath(u"a.pdf"_s), "合同正文");
  for (const auto& c : cases)
    for (const bool required : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (required ? ", required" : ", offered"));
      LoopbackFtpServer server(u"shop"_s, u"s3cret"_s, {u"ht"_s}, c.certificate, c.key);
      qnet::FtpServer at = ftpServerAt(server.port());
      if (c.trustTheAuthority) at.caFile = authorityFile(dir);
      at.requireTls = required;
      const qnet::FtpResult put = qnet::ftpPut(at, dir.filePath(u"a.pdf"_s), u"a.pdf"_s);
      EXPECT_FALSE(put.ok);
      EXPECT_FALSE(put.error.isEmpty());
      EXPECT_FALSE(server.hasFile(u"ht"_s, u"a.pdf"_s));
      EXPECT_EQ(server.commands(), QStringList{u"AUTH TLS"_s});
    }
}

// A server without TLS is refused when TLS is required: the request for it is all it hears.
TEST(NetFtp, AServerWithoutTlsIsRefusedWhenTlsIsRequired) {
  LoopbackFtpServer server(u"shop"_s, u"s3cret"_s, {u"ht"_s});
  QTemporaryDir dir;
  writeBytes(dir.filePath(u"a.pdf"_s), "合同正文");
  qnet::FtpServer at = ftpServerAt(server.port());
  at.requireTls = true;
  const qnet::FtpResult put = qnet::ftpPut(at, dir.filePath(u"a.pdf"_s), u"a.pdf"_s);
  EXPECT_FALSE(put.ok);
  EXPECT_FALSE(put.error.isEmpty());
  EXPECT_FALSE(qnet::ftpList(at).ok);
  EXPECT_FALSE(server.hasFile(u"ht"_s, u"a.pdf"_s));
  for (const QString& line : server.commands()) EXPECT_TRUE(line.startsWith(u"AUTH"_s)) << line.toStdString();
}

}  // namespace
