/*
 * Builds widgets for the administration forms and hands back the pointers a form needs to wire
 * them further. The period picker ties two date edits to one menu, which also runs the caller's
 * search.
 */
#include "admin/formparts.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/datagrid.h"
#include "platform/ui/period.h"

using namespace Qt::StringLiterals;

namespace formparts {

QPushButton* namedButton(const QString& text, const QString& name) {
  auto* b = new QPushButton(text);
  b->setObjectName(name);
  return b;
}

QList<QPushButton*> addButtons(QBoxLayout* layout, const QList<ButtonSpec>& buttons, bool stretchFirst) {
  if (stretchFirst) layout->addStretch();
  QList<QPushButton*> made;
  for (const auto& [text, name] : buttons) {
    made << namedButton(text, name);
    layout->addWidget(made.last());
  }
  return made;
}

qui::DataGrid* captionedGrid(const QString& name, qdb::QueryModel* model, const QList<QPair<QString, QString>>& captions) {
  auto* grid = new qui::DataGrid;
  grid->setObjectName(name);
  grid->setQueryModel(model);
  for (const auto& [column, caption] : captions) grid->setCaption(column, caption);
  return grid;
}

PeriodPicker addPeriodPicker(QBoxLayout* row, QWidget* owner, const QString& fromName, const QString& toName,
                             const QString& buttonName, std::function<void()> search) {
  // The menu starts as null because makePeriodMenu() needs both date edits to exist first.
  PeriodPicker picker{qui::dateEdit(fromName), qui::dateEdit(toName), nullptr};
  auto* drop = new QToolButton;
  drop->setObjectName(buttonName);
  drop->setText(u"▼"_s);
  picker.menu = qui::makePeriodMenu(owner, picker.from, picker.to, std::move(search));
  QMenu* menu = picker.menu;
  // The lambda copies the two pointers rather than referring to picker, which is a local that is
  // gone when the click comes. The menu opens 26 pixels below the button's top edge.
  QObject::connect(drop, &QToolButton::clicked, owner, [drop, menu] { menu->popup(drop->mapToGlobal(QPoint(0, 26))); });
  row->addWidget(picker.from);
  row->addWidget(new QLabel(u"至"_s));
  row->addWidget(picker.to);
  row->addWidget(drop);
  return picker;
}

void popupOnRightClick(qui::DataGrid* grid, QMenu* menu) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The signal gives the position relative to the grid's viewport, so it is mapped from there and
  // not from the grid itself.
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

}  // namespace formparts
