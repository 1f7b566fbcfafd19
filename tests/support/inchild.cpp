#include "tests/support/inchild.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>

#include "platform/os/programdir.h"

namespace {

[[noreturn]] void runInChild(const std::function<QString()>& check) {
  const QString problem = check();
  // The child ends without the fixture's tear-down: its program folder goes as far as it may.
  QDir(qos::programDir()).removeRecursively();
  std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
  std::fflush(stderr);
  _exit(problem.isEmpty() ? 0 : 1);
}

}  // namespace

void expectInChild(const std::function<QString()>& check) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runInChild(check), ::testing::ExitedWithCode(0), "");
}
