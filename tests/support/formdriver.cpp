/*
 * Turns a test's wishes into the mouse and key events an operator would cause, and finds the rows
 * and widgets they go to. Grid clicks are aimed at a visible cell, while keys and text go to
 * whatever focused finds in the window. The ASSERT checks end only the helper they stand in, so
 * the test's body goes on after a failure.
 */
#include "tests/support/formdriver.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QTest>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"

namespace {

// A hidden column has no area to click, so the first visible one is used; 0 is returned when all
// are hidden.
int firstShownColumn(const qui::DataGrid& grid) {
  for (int c = 0; c < grid.model()->columnCount(); ++c)
    if (!grid.isColumnHidden(c)) return c;
  return 0;
}

// The middle of the row's first shown cell, scrolled into view; an empty point when there is
// no such row.
QPoint cellCentre(qui::DataGrid& grid, int row) {
  const QModelIndex index = grid.model()->index(row, firstShownColumn(grid));
  if (!index.isValid()) return {};
  // Scrolling comes first because visualRect gives viewport coordinates, which change with the
  // scroll position.
  grid.scrollTo(index);
  return grid.visualRect(index).center();
}

}  // namespace

void FormDriver::clickRow(qui::DataGrid& grid, int row) {
  const QPoint at = cellCentre(grid, row);
  ASSERT_FALSE(at.isNull()) << "no row " << row << " in " << grid.objectName().toStdString();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void FormDriver::doubleClickRow(qui::DataGrid& grid, int row) {
  const QPoint at = cellCentre(grid, row);
  ASSERT_FALSE(at.isNull()) << "no row " << row << " in " << grid.objectName().toStdString();
  // As the window system delivers one: a press and release, then the double click.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Row 3 takes Ctrl+Home and three Downs, row 0 only Ctrl+Home, so the grid passes through each row
// on the way.
void FormDriver::moveToRow(qui::DataGrid& grid, int row) {
  ASSERT_LT(row, grid.model()->rowCount()) << grid.objectName().toStdString();
  grid.setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  for (int r = 0; r < row; ++r) QTest::keyClick(&grid, Qt::Key_Down);
}

// Searches the query's records and compares values as text, returning the first match. A grid
// without a query gives -1, the same as no match.
int FormDriver::rowOf(const qui::DataGrid& grid, const QString& column, const QString& value) {
  const qdb::Query* q = grid.query();
  if (!q) return -1;
  for (int r = 0; r < q->recordCount(); ++r)
    if (q->value(r, column).toString() == value) return r;
  return -1;
}

// The application's focus widget counts only if it is in this window. Otherwise the window's own
// remembered focus widget is used, which exists even when the window is not active.
QWidget* FormDriver::focused(QWidget& window) {
  QWidget* w = QApplication::focusWidget();
  if (w && w->window() == window.window()) return w;
  w = window.window()->focusWidget();
  return w ? w : window.window();
}

void FormDriver::press(QWidget& window, int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(focused(window), static_cast<Qt::Key>(key), modifiers);
}

void FormDriver::type(QWidget& window, const QString& text) {
  // The target is chosen once, so the remaining characters still go to it if a key moves the
  // focus.
  QWidget* target = focused(window);
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(target, ch.toLatin1());
    } else {
      // A character beyond the keys, as an input method hands it over: its text alone.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

bool FormDriver::inputMethodTakesKeys(QWidget& window) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(focused(window), &query);
  // A widget that leaves the query unanswered yields an empty value, which reads as false.
  return query.value(Qt::ImEnabled).toBool();
}

bool FormDriver::focusOn(QWidget& widget) {
  widget.setFocus(Qt::MouseFocusReason);
  // A widget with a focus proxy hands the focus on, so the proxy is the one to compare with.
  return focused(widget) == (widget.focusProxy() ? widget.focusProxy() : &widget);
}
