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
  // The workstation's own settings (its till devices) are the case's, never the user's.
  qputenv("QUARROW_WORKSTATION_CONF", (dir_->path() + QStringLiteral("/workstation.conf")).toUtf8());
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
  qunsetenv("QUARROW_WORKSTATION_CONF");
  qos::Clock::reset();
  dir_.reset();
}

QString ProgramFolderTest::programDir() const { return qos::programDir(); }
