#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTest>

#include "platform/ui/formtimer.h"
#include "platform/ui/progressshow.h"

namespace {

// While a long job holds the GUI thread and its showing paints the windows, a form timer that
// runs out (the automatic backup's hours) waits: its time-out runs once, when the job ends.
TEST(ProgressShow, TheBarFollowsTheJobAndAFormTimersTimeOutWaitsForItsEnd) {
  qui::FormTimer::holdAll(false);
  qui::ProgressShow::setInterval(0);
  QProgressBar bar;
  bar.setRange(0, 100);
  bar.setValue(40);
  qui::FormTimer timer;
  int timeouts = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++timeouts; });
  timer.start(1);
  QList<int> shown;
  {
    qui::ProgressShow show(&bar, 30, 100);
    const qos::Progress tell = show.progress();
    // A part that tells less than before (a recount) does not move the bar back.
    for (const auto& [done, total] : {std::pair{1, 10}, std::pair{5, 10}, std::pair{4, 10}, std::pair{9, 10}}) {
      QTest::qSleep(5);
      tell(done, total);
      shown << bar.value();
    }
    EXPECT_EQ(timeouts, 0);
  }
  EXPECT_EQ(shown, (QList<int>{37, 65, 65, 93}));
  EXPECT_EQ(timeouts, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return timeouts > 1; }, 1000)) << "and the timer runs on as before";
  qui::ProgressShow::setInterval(50);
  qui::FormTimer::holdAll(true);
}

}  // namespace
