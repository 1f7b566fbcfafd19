#pragma once
// Windows that fit the screen: a window opens inside its screen's available area (the screen
// less its task bars), and a part of a form that can be taller than a small screen scrolls.
#include <QMargins>
#include <QRect>
#include <QScrollArea>

class QAbstractScrollArea;
class QWidget;

namespace qui {

// Where a window whose frame would take `frame` goes inside `available`: its size bounded to
// the area, kept where it is when it then lies inside, otherwise centred in the area.
QRect fitIntoArea(const QRect& frame, const QRect& available);

// Fits a top-level window (not yet shown, or shown) into the available area of its screen:
// at least as large as its layout asks (its size hint), as the area allows; the frame the
// window manager adds counts, and is guessed from the style before the first showing. A window
// that cannot be made small enough (its layout's minimum) is only moved.
void fitWindowToScreen(QWidget* window);

// Fits a top-level window that shows a list or a document into its screen's available area as
// fitWindowToScreen does, opening it over most of the area: nine tenths of it each way, and no
// less than 1000×700 where the area has that room, so a large screen shows more of its rows
// and columns while a small one is still covered without overflowing.
void fitLargeWindowToScreen(QWidget* window);

// Makes a top-level window take its screen's whole available area, maximised as the main
// window is (also where no window manager maximises it).
void fillScreen(QWidget* window);

// Grows a shown top-level window, about its centre and as far as its screen's available area
// allows, by what its grids and scrolling parts would otherwise scroll: a list's columns and
// rows, a part's fields (known only once the window has filled itself).
void growToShowContent(QWidget* window);

// How far the content of a grid or scrolling part reaches past what it shows, by direction
// (0 when it all shows).
QSize hiddenContent(const QAbstractScrollArea* area);

// A frameless scroll area that asks for all of its content's size, so it scrolls only when
// the window it lies in had to be made smaller than its content.
class FittingScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);
  // Takes the content (once).
  void hold(QWidget* content);
  QSize sizeHint() const override;
};

// Puts the part, a widget laid out in a form, into a FittingScrollArea in its place; returns
// the scroll area. Controls keep their names and are found as before.
FittingScrollArea* makeScrolling(QWidget* part);

// Moves a window's whole layout into a FittingScrollArea that fills the window: the last
// resort for a form whose content does not fit the screen and that named no scrolling part.
void scrollWholeWindow(QWidget* window);

}  // namespace qui
