// The error log of a program run from its build folder lies beside its data folder, takes one
// line per call and, once full, starts again keeping the two logs before it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/os/errorlog.h"
#include "platform/os/programdir.h"

using namespace Qt::StringLiterals;

namespace {

QString contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qos::setProgramDir(dir.path());
  }
  void TearDown() override {
    qos::setErrorLogLimit(0);
    qos::setProgramDir({});
  }
  QTemporaryDir dir;
};

TEST_F(ErrorLogTest, LinesGoBesideTheDataFolderOfTheBuild) {
  EXPECT_EQ(qos::errorLogPath(), dir.filePath(u"error.log"_s));
  ASSERT_TRUE(qos::appendErrorLog(u"2026-12-16 10:00:00\tbusy\t数据库忙"_s));
  ASSERT_TRUE(qos::appendErrorLog(u"2026-12-16 10:00:01\tdevice\tcash drawer: /dev/usb/lp0"_s));
  EXPECT_EQ(contents(qos::errorLogPath()),
            u"2026-12-16 10:00:00\tbusy\t数据库忙\n2026-12-16 10:00:01\tdevice\tcash drawer: /dev/usb/lp0\n"_s);
}

TEST_F(ErrorLogTest, AFullLogStartsAgainAndKeepsTheTwoBefore) {
  qos::setErrorLogLimit(20);
  const QString log = qos::errorLogPath();
  // Each line is 12 bytes: every second one fills the log, and the next begins a new one.
  for (int n = 1; n <= 8; ++n) ASSERT_TRUE(qos::appendErrorLog(u"line %1 ...."_s.arg(n)));
  EXPECT_EQ(contents(log), u"line 7 ....\nline 8 ....\n"_s);
  EXPECT_EQ(contents(log + u".1"_s), u"line 5 ....\nline 6 ....\n"_s);
  EXPECT_EQ(contents(log + u".2"_s), u"line 3 ....\nline 4 ....\n"_s);
  EXPECT_FALSE(QFile::exists(log + u".3"_s)) << "the oldest goes";
}

}  // namespace
