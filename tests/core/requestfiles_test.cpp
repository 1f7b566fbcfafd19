/*
 * Checks how request texts are built and stored: name=value pairs become a query string or CDATA
 * XML, random nonces are drawn, and texts are written to the tmp folder. The file tests use the
 * program folder fixture and read the bytes back from disk, while the others work on strings
 * alone. Refusal shows as false from writeTmpFile and as an empty string from toXmlCdata.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include "core/datamodule.h"
#include "core/requestfiles.h"
#include "platform/os/programdir.h"
#include "tests/support/programfolder.h"

namespace {

// The marker for an unreadable file keeps it distinct from a file that exists but is empty.
QByteArray readTmp(const QString& name) {
  QFile file(qos::dataSubDir(QStringLiteral("tmp")) + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class RequestFilesTest : public ProgramFolderTest {};

TEST_F(RequestFilesTest, WritesUtf8WithSignatureUnderTmp) {
  ASSERT_TRUE(writeTmpFile(QStringLiteral("empty.txt"), QString()));
  EXPECT_EQ(readTmp(QStringLiteral("empty.txt")), QByteArray("\xEF\xBB\xBF"));
  ASSERT_TRUE(writeTmpFile(QStringLiteral("req.xml"), QStringLiteral("old old old")));
  // The second text is shorter than the first, so leftover bytes would show if the file were not
  // truncated.
  ASSERT_TRUE(writeTmpFile(QStringLiteral("req.xml"), QStringLiteral("付款")));
  EXPECT_EQ(readTmp(QStringLiteral("req.xml")), QByteArray("\xEF\xBB\xBF") + QStringLiteral("付款").toUtf8());
}

TEST_F(RequestFilesTest, RefusesNamesThatLeaveTmp) {
  // Covers both kinds of slash, a subfolder, an absolute path, the parent itself and the empty
  // name.
  for (const char* name : {"../escape.txt", "..\\escape.txt", "sub/x.txt", "/tmp/abs.txt", "..", ""}) {
    EXPECT_FALSE(writeTmpFile(QString::fromUtf8(name), QStringLiteral("x"))) << name;
  }
  EXPECT_FALSE(QFile::exists(programDir() + QStringLiteral("/escape.txt")));
}

TEST(RequestFiles, JoinsPairsAsQueryStringAndCdataXml) {
  EXPECT_EQ(joinQueryString({QStringLiteral("a=1"), QStringLiteral("b=2")}), QStringLiteral("a=1&b=2"));
  EXPECT_EQ(joinQueryString({QStringLiteral("a=1")}), QStringLiteral("a=1"));
  EXPECT_EQ(joinQueryString({}), QString());
  EXPECT_EQ(toXmlCdata({QStringLiteral("a=1")}), QStringLiteral("<xml> <a><![CDATA[1]]></a></xml>"));
  // Only the first equals sign separates name from value, so body=x=y gives the element body with
  // the value x=y.
  EXPECT_EQ(toXmlCdata({QStringLiteral("a=1"), QStringLiteral("body=x=y")}),
            QStringLiteral("<xml> <a><![CDATA[1]]></a><body><![CDATA[x=y]]></body></xml>"));
  // A value cannot close its CDATA section and add elements of its own.
  EXPECT_EQ(toXmlCdata({QStringLiteral("a=]]><b>")}),
            QStringLiteral("<xml> <a><![CDATA[]]]]><![CDATA[><b>]]></a></xml>"));
}

TEST(RequestFiles, NonceHas32CharactersOfTheSet) {
  const QString allowed = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString nonce = randomNonce();
    ASSERT_EQ(nonce.size(), 32);
    for (QChar c : nonce) ASSERT_TRUE(allowed.contains(c)) << nonce.toStdString();
    seen.insert(nonce);
  }
  // A repeated nonce would make the set smaller than the 200 draws.
  EXPECT_EQ(seen.size(), 200);
}

// XML cannot carry a NUL or most other control characters, in a CDATA section or anywhere:
// a request holding one (or an element name that is no name) is refused, not sent malformed.
TEST(RequestFiles, CdataXmlRefusesWhatXmlCannotCarry) {
  // The refused characters include a noncharacter and a lone surrogate. The accepted case shows
  // that line breaks, tabs and a proper surrogate pair must still pass.
  const struct {
    QString pair;
    bool refused;
  } cases[] = {
      {QStringLiteral("body=前") + QChar(0) + QStringLiteral("后"), true},
      {QStringLiteral("body=a") + QChar(0x01) + QStringLiteral("b"), true},
      {QStringLiteral("body=a") + QChar(0xFFFF), true},
      {QStringLiteral("body=a") + QChar(0xD800) + QStringLiteral("b"), true},
      {QStringLiteral("a b=1"), true},
      {QStringLiteral("=1"), true},
      {QStringLiteral("body=行一\r\n\t行二 😀"), false},
  };
  for (const auto& c : cases) {
    // A valid pair comes first, so one bad pair must empty the whole result and not just drop out
    // of it.
    const QString xml = toXmlCdata({QStringLiteral("appid=1"), c.pair});
    EXPECT_EQ(xml.isEmpty(), c.refused) << c.pair.toStdString();
    if (c.refused) continue;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  }
}

}  // namespace
