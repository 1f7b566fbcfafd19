// Entry of every test executable: one application object for the whole run.
#include <gtest/gtest.h>

#include <QThreadPool>

#include "coreui/application.h"
#include "platform/db/statementlog.h"
#include "platform/ui/formtimer.h"
#include "tests/support/testchild.h"

namespace {

// Writes each case's name beside the statements it prepares, when they are recorded.
class StatementLogContext final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    qdb::setStatementLogContext(QString::fromUtf8(test.test_suite_name()) + u'.' + QString::fromUtf8(test.name()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QuarrowApplication app(argc, argv);
  if (const std::optional<int> child = runTestChildIfAsked(app.arguments())) return *child;
  // Qt paints a large area and converts a large image in parallel on its shared thread pool,
  // one thread per core: a case that shows a form started eight threads to paint it once,
  // while the cases themselves already fill every core. One thread does the same work.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // No form timer fires by itself in a test: a test runs a time-out with FormTimer::fire().
  qui::FormTimer::holdAll(true);
  ::testing::InitGoogleTest(&argc, argv);
  if (qdb::statementLogIsOn()) ::testing::UnitTest::GetInstance()->listeners().Append(new StatementLogContext);
  return RUN_ALL_TESTS();
}
