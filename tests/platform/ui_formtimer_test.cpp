#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/formtimer.h"

namespace {

// The test programs hold every form timer: it runs and counts down, but only fire() times out.
TEST(FormTimer, AHeldTimerRunsButTimesOutOnlyWhenFired) {
  ASSERT_TRUE(qui::FormTimer::allHeld());
  qui::FormTimer timer;
  int timeouts = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++timeouts; });
  timer.start(1);
  QTest::qWait(20);
  EXPECT_EQ(timeouts, 0);
  EXPECT_TRUE(timer.isActive());
  EXPECT_LE(timer.remainingTime(), 1);
  timer.fire();
  EXPECT_EQ(timeouts, 1);
  EXPECT_TRUE(timer.isActive());
  timer.setSingleShot(true);
  timer.start(60000);
  timer.fire();  // a single shot stops with its time-out
  EXPECT_EQ(timeouts, 2);
  EXPECT_FALSE(timer.isActive());
  timer.fire();  // nothing while stopped
  EXPECT_EQ(timeouts, 2);
}

}  // namespace
