#include "documents/formwidgets.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "admin/commands.h"
#include "platform/db/query.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"

namespace docs {

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QLabel* namedLabel(QWidget* parent, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

void addDialogButtons(QBoxLayout* layout, QPushButton* confirm, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(confirm);
  row->addWidget(cancel);
  layout->addLayout(row);
  if (auto* dialog = qobject_cast<QDialog*>(cancel->window())) QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

bool gridHasRows(const qui::DataGrid* grid) { return grid->query() && grid->query()->recordCount() > 0; }

void showNamedDialog(qui::Caller& caller, const QString& formName) {
  QDialog* dialog = commandForm(formName);
  if (!dialog) return;
  qui::CallerScope scope(caller);
  qui::runModal(*dialog);
}

}  // namespace docs
