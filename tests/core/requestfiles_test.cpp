#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "core/datamodule.h"
#include "core/requestfiles.h"
#include "platform/os/programdir.h"
#include "tests/support/programfolder.h"

namespace {

QByteArray readTmp(const QString& name) {
  QFile file(qos::programSubDir(QStringLiteral("tmp")) + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class RequestFilesTest : public ProgramFolderTest {};

TEST_F(RequestFilesTest, WritesUtf8WithSignatureUnderTmp) {
  ASSERT_TRUE(writeTmpFile(QStringLiteral("empty.txt"), QString()));
  EXPECT_EQ(readTmp(QStringLiteral("empty.txt")), QByteArray("\xEF\xBB\xBF"));
  ASSERT_TRUE(writeTmpFile(QStringLiteral("req.xml"), QStringLiteral("old old old")));
  ASSERT_TRUE(writeTmpFile(QStringLiteral("req.xml"), QStringLiteral("付款")));
  EXPECT_EQ(readTmp(QStringLiteral("req.xml")), QByteArray("\xEF\xBB\xBF") + QStringLiteral("付款").toUtf8());
}

TEST_F(RequestFilesTest, RefusesNamesThatLeaveTmp) {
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
  EXPECT_EQ(toXmlCdata({QStringLiteral("a=1"), QStringLiteral("body=x=y")}),
            QStringLiteral("<xml> <a><![CDATA[1]]></a><body><![CDATA[x=y]]></body></xml>"));
  // A value cannot close its CDATA section and add elements of its own.
  EXPECT_EQ(toXmlCdata({QStringLiteral("a=]]><b>")}), QStringLiteral("<xml> <a><![CDATA[]]]]><![CDATA[><b>]]></a></xml>"));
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
  EXPECT_EQ(seen.size(), 200);
}

}  // namespace
