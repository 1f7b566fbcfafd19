/*
 * Copies the member list's current row into a ListMember and builds the label box for showing it.
 * The copy does not follow later changes, so a dialog that needs the present value must query it,
 * as the password prompt does.
 */
#include "members/list/listmember.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "core/datamodule.h"
#include "core/numberformat.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace members {

ListMember currentListMember() {
  const qdb::Query& q = F_DataModule->Q_Hyxx;
  ListMember m;
  // Without a current row the caller gets the defaults: empty sn, id 0, amounts 0.
  if (!q.isOpen() || q.recordCount() == 0 || q.eof()) return m;
  m.id = q.field(u"id"_s).asInteger();
  m.sn = q.field(u"hy_sn"_s).asText();
  m.cardNo = q.field(u"hy_bh"_s).asText();
  m.name = q.field(u"hy_name"_s).asText();
  m.schemeName = q.field(u"hh_name"_s).asText();
  m.levelName = q.field(u"hl_name"_s).asText();
  m.points = q.field(u"hy_jf"_s).asNumber();
  m.stored = q.field(u"hy_zhje"_s).asNumber();
  m.consumption = q.field(u"hy_zje"_s).asNumber();
  m.mobile = q.field(u"hy_mobile"_s).asText();
  return m;
}

QGroupBox* memberLabelGroup(QWidget* parent, const QString& title, const QList<QPair<QString, QLabel*>>& rows) {
  auto* group = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const auto& [caption, label] : rows) {
    grid->addWidget(new QLabel(caption, group), row, 0, Qt::AlignRight);
    label->setMinimumWidth(180);
    // The layout makes the group the label's parent, so the group then owns labels created
    // elsewhere.
    grid->addWidget(label, row++, 1);
  }
  grid->setColumnStretch(1, 1);
  return group;
}

QString shownAmount(double amount) { return moneyText(amount); }

}  // namespace members
