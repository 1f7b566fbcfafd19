#pragma once
// Small pieces the administration forms are built from: named buttons in a row, a grid with
// its captions, a period of two dates with its quick-pick menu, a grid's right-click menu.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QBoxLayout;
class QDateEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

namespace formparts {

// (caption, objectName) of a button.
using ButtonSpec = QPair<QString, QString>;

QPushButton* namedButton(const QString& text, const QString& name);
// Adds the buttons to the layout, after a stretch when `stretchFirst`; they come back in order.
QList<QPushButton*> addButtons(QBoxLayout* layout, const QList<ButtonSpec>& buttons, bool stretchFirst = true);

// A grid over the data source, its columns captioned by (column, caption).
qui::DataGrid* captionedGrid(const QString& name, qdb::QueryModel* model, const QList<QPair<QString, QString>>& captions);

// Two "yyyy-MM-dd" date edits joined by "至" and the button that drops the period menu; each
// item sets both dates and then runs `search`. The names are those of the two edits and the button.
struct PeriodPicker {
  QDateEdit* from;
  QDateEdit* to;
  QMenu* menu;
};
PeriodPicker addPeriodPicker(QBoxLayout* row, QWidget* owner, const QString& fromName, const QString& toName,
                             const QString& buttonName, std::function<void()> search);

// A date edit in the form "yyyy-MM-dd" with its calendar.

// Opens the menu where the grid is right-clicked.
void popupOnRightClick(qui::DataGrid* grid, QMenu* menu);

}  // namespace formparts
