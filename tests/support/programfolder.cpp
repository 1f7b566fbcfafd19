#include "tests/support/programfolder.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "tests/support/testserver.h"

void ProgramFolderTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  qos::setProgramDir(dir_->path());
  qos::Clock::reset();
  clearHandOverGlobals();
  dataModule_ = std::make_unique<TF_DataModule>();
  if (testsOnServer()) makeCaseDatabase(dir_->path());
  connectDatabase(QStringLiteral("jxc.mdb"));
}

void ProgramFolderTest::TearDown() {
  dataModule_.reset();
  if (testsOnServer()) dropCaseDatabase();
  qos::setProgramDir({});
  qos::Clock::reset();
  dir_.reset();
}

QString ProgramFolderTest::programDir() const { return qos::programDir(); }
