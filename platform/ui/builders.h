#pragma once
// Small builders forms are made of: named buttons and labels, a row of named buttons, a
// dialog's confirm and cancel row, a grid with its captions, a period of two dates with its
// quick-pick menu, a grid's right-click menu.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QBoxLayout;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
namespace qdb {
class QueryModel;
}

namespace qui {

// Gives the widget its object name (the name tests and the forms find it by) and returns it.
template <class W>
W* named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

class DataGrid;

// A push button with its objectName; parent may be null when a layout adopts it.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);
// The narrow "…" button beside a field that opens a chooser: its caption has the whole width
// (no side padding), so a look with padded buttons does not cut it; Enter moving on through
// the fields passes over it.
QPushButton* chooserButton(QWidget* parent, const QString& name);
// A label showing a value, with its objectName.
QLabel* namedLabel(QWidget* parent, const QString& name);

// (caption, objectName) of a button.
using ButtonSpec = QPair<QString, QString>;
// Adds the buttons to the layout, after a stretch when `stretchFirst`; they come back in order.
QList<QPushButton*> addButtons(QBoxLayout* layout, const QList<ButtonSpec>& buttons, bool stretchFirst = true);
// A dialog's confirm and cancel buttons at the right of a row added to the layout; the cancel
// button rejects the dialog.
void addDialogButtons(QBoxLayout* layout, QPushButton* confirm, QPushButton* cancel);

// A grid over the data source, its columns captioned by (column, caption).
DataGrid* captionedGrid(const QString& name, qdb::QueryModel* model, const QList<QPair<QString, QString>>& captions);
// Opens the menu where the grid is right-clicked.
void popupOnRightClick(DataGrid* grid, QMenu* menu);

// Two "yyyy-MM-dd" date edits joined by "至" and the button that drops the period menu; each
// item sets both dates and then runs `search`. The names are those of the two edits and the button.
struct PeriodPicker {
  QDateEdit* from;
  QDateEdit* to;
  QMenu* menu;
};
PeriodPicker addPeriodPicker(QBoxLayout* row, QWidget* owner, const QString& fromName, const QString& toName,
                             const QString& buttonName, std::function<void()> search);

}  // namespace qui
