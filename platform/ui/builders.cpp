/*
 * Puts together the widget groups that forms have in common and leaves their behaviour to the
 * caller, apart from the cancel click, the right-click menu and the drop button, which are
 * connected here. Widgets made without a parent belong to nobody until the layout they are added
 * to sits on a widget, which then adopts them.
 */
#include "platform/ui/builders.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/datagrid.h"
#include "platform/ui/period.h"

using namespace Qt::StringLiterals;

namespace qui {

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QPushButton* chooserButton(QWidget* parent, const QString& name) {
  auto* b = namedButton(parent, name, u"…"_s);
  // Push buttons in a dialog are auto-default, so without this Enter could click the chooser.
  b->setAutoDefault(false);
  b->setStyleSheet(u"QPushButton { padding-left: 0px; padding-right: 0px; }"_s);
  b->setFixedWidth(28);
  return b;
}

QLabel* namedLabel(QWidget* parent, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

QList<QPushButton*> addButtons(QBoxLayout* layout, const QList<ButtonSpec>& buttons, bool stretchFirst) {
  if (stretchFirst) layout->addStretch();
  QList<QPushButton*> made;
  for (const auto& [caption, name] : buttons) {
    made << namedButton(nullptr, name, caption);
    layout->addWidget(made.last());
  }
  return made;
}

void addDialogButtons(QBoxLayout* layout, QPushButton* confirm, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(confirm);
  row->addWidget(cancel);
  layout->addLayout(row);
  // window() is asked now, so the layout must already sit in the dialog: before that the button is
  // its own window, the cast gives null and nothing is connected.
  if (auto* dialog = qobject_cast<QDialog*>(cancel->window()))
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

DataGrid* captionedGrid(const QString& name, qdb::QueryModel* model, const QList<QPair<QString, QString>>& captions) {
  auto* grid = new DataGrid;
  grid->setObjectName(name);
  grid->setQueryModel(model);
  for (const auto& [column, caption] : captions) grid->setCaption(column, caption);
  return grid;
}

void popupOnRightClick(DataGrid* grid, QMenu* menu) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is the connection's context, so the connection ends with it. A scroll area reports
  // the point in viewport coordinates, hence the viewport's mapping.
  QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                   [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

PeriodPicker addPeriodPicker(QBoxLayout* row, QWidget* owner, const QString& fromName, const QString& toName,
                             const QString& buttonName, std::function<void()> search) {
  PeriodPicker picker{dateEdit(fromName), dateEdit(toName), nullptr};
  auto* drop = new QToolButton;
  drop->setObjectName(buttonName);
  drop->setText(u"▼"_s);
  // The menu is given both edits, so they have to exist first.
  picker.menu = makePeriodMenu(owner, picker.from, picker.to, std::move(search));
  QMenu* menu = picker.menu;
  // The menu opens at a fixed 26 pixels below the button's top edge, whatever the button's height.
  QObject::connect(drop, &QToolButton::clicked, owner, [drop, menu] { menu->popup(drop->mapToGlobal(QPoint(0, 26))); });
  row->addWidget(picker.from);
  row->addWidget(new QLabel(u"至"_s));
  row->addWidget(picker.to);
  row->addWidget(drop);
  return picker;
}

}  // namespace qui
