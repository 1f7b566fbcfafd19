#include "documents/formwidgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "admin/commands.h"
#include "core/combofill.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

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

void fillScopedWarehouses(QComboBox* combo, const QString& allCaption) {
  if (csCgyh == u"1" && curRoleSn != kAdministratorRole)
    fillComboKeyedWhere(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, allCaption);
  combo->setCurrentIndex(0);
}

}  // namespace docs
