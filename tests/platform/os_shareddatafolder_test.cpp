// A data folder shared by a group of operators keeps what the program makes in it writable for
// the whole group: the database and its journal files, and the folders below it. A folder of
// one operator leaves his files as his mask makes them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/os/programdir.h"

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class SharedDataFolderTest : public ::testing::Test {
 protected:
  // Every case starts from the mask a Debian login gives, and the process gets its own back.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    saved = ::umask(022);
  }
  void TearDown() override { ::umask(saved); }

  static mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode;
  }
  void setMode(mode_t mode) const { ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), mode), 0); }

  QTemporaryDir dir;
  mode_t saved = 0;
};

TEST_F(SharedDataFolderTest, AFolderOfTheGroupKeepsTheDatabaseAndItsFoldersWritableForIt) {
  setMode(02775);
  ASSERT_TRUE(qos::shareFilesWithFolderGroup(dir.path()));

  ASSERT_TRUE(QDir(dir.path()).mkpath(u"data"_s));
  const QString data = dir.filePath(u"data"_s);
  // A folder made inside takes the group and its set-group-ID bit, and the group may write it.
  EXPECT_EQ(modeOf(data) & (S_ISGID | S_IWGRP), mode_t(S_ISGID | S_IWGRP));
  EXPECT_EQ(QFileInfo(data).groupId(), QFileInfo(dir.path()).groupId());

  const QString file = data + u"/jxc.mdb"_s;
  {
    qdb::Database db;
    db.open(file, u"shared-key"_s);
    db.exec(u"create table t (v integer)"_s);
    db.exec(u"insert into t values (1)"_s);
    for (const QString& made : {file, file + u"-wal"_s, file + u"-shm"_s})
      EXPECT_NE(modeOf(made) & S_IWGRP, mode_t(0)) << made.toStdString();
    EXPECT_EQ(modeOf(file) & S_IWOTH, mode_t(0));
  }
}

TEST_F(SharedDataFolderTest, AFolderOfOneOperatorLeavesTheMaskAsItWas) {
  // Group-writable without the set-group-ID bit, or the bit on a folder the group may not write.
  for (const mode_t mode : {mode_t(0775), mode_t(02755), mode_t(0700)}) {
    setMode(mode);
    EXPECT_FALSE(qos::shareFilesWithFolderGroup(dir.path())) << std::oct << mode;
    QFile file(dir.filePath(u"note.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(modeOf(file.fileName()) & S_IWGRP, mode_t(0)) << std::oct << mode;
    QFile::remove(file.fileName());
  }
  EXPECT_FALSE(qos::shareFilesWithFolderGroup(dir.filePath(u"missing"_s)));
}

}  // namespace
