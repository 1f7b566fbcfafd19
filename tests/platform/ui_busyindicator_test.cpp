// While a statement waits for another workstation's lock, the screen shows it: the wait
// cursor and a note on the active window, both gone when the wait ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "platform/db/busywait.h"
#include "platform/ui/busyindicator.h"

using namespace Qt::StringLiterals;

namespace {

TEST(BusyIndicatorTest, TheBusyHookShowsTheWaitOnTheActiveWindowUntilItEnds) {
  qui::installBusyIndicator();
  QWidget window;
  window.resize(640, 480);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  qdb::notifyBusyWait(true);
  auto* note = qobject_cast<QLabel*>(qui::busyIndicator());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->objectName(), "busyIndicator");
  EXPECT_EQ(note->text(), "正在等待其他工作站完成保存…");
  EXPECT_EQ(note->window(), &window);
  EXPECT_TRUE(note->isVisible());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  qdb::notifyBusyWait(true);  // told twice, shown once

  qdb::notifyBusyWait(false);
  EXPECT_EQ(qui::busyIndicator(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
