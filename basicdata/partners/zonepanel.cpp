/*
 * Offers the regions as a pick list beside a dialog's region field. Typing in the field requeries
 * Q_Zone, and accepting a row writes its name back into the field. The query is shared with the
 * region list form, so the panel has to refill it after that form was open.
 */
#include "basicdata/partners/zonepanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/formparts.h"
#include "basicdata/partners/zone.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

ZonePanel::ZonePanel(QLineEdit* zoneField, QWidget* parent) : QFrame(parent), zoneField_(zoneField) {
  setObjectName(u"cxPanelZone"_s);
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  grid_ = makeChoiceGrid(this, F_DataModule->D_Zone,
                         {{u"z_sn"_s, u"编号"_s}, {u"z_name"_s, u"所属地区"_s}, {u"z_jm"_s, u"简码"_s}});
  grid_->setObjectName(u"gridZone"_s);
  // These two columns come with the rows openNamedRows selects but are of no use when choosing a
  // region.
  for (const char* hidden : {"z_default", "id"}) grid_->setColumnHidden(QString::fromLatin1(hidden), true);
  grid_->setFooterVisible(false);
  layout->addWidget(grid_, 1);
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { okClick(); });

  auto* buttons = new QHBoxLayout;
  // The indexes used below follow the order of this list.
  const QList<QPushButton*> made = qui::addButtons(
      buttons, {{u"添加(F8)"_s, u"btnZoneAdd"_s}, {u"确定(F5)"_s, u"btnZoneOK"_s}, {u"退出(Esc)"_s, u"btnZoneExit"_s}},
      false);
  layout->addLayout(buttons);
  connect(made.at(0), &QPushButton::clicked, this, [this] { addClick(); });
  connect(made.at(1), &QPushButton::clicked, this, [this] { okClick(); });
  connect(made.at(2), &QPushButton::clicked, this, [this] { exitClick(); });
  connect(zoneField_, &QLineEdit::textChanged, this, [this] { refilter(); });
  hide();
}

void ZonePanel::refilter() { openZoneQuery(zoneField_->text()); }

// callerForm is set only while the region list runs. That form reopens Q_Zone unfiltered and
// closes it in formClose, so refilter() brings back the rows matching the field.
void ZonePanel::addClick() {
  callerForm = callerTag_;
  qui::runModal(*F_Zone());
  refilter();
  callerForm.clear();
}

// Without a row to take, the typed text stays and the panel just hides. The name is copied out
// before the field changes, and the blocker also keeps other textChanged listeners from hearing of
// the choice.
void ZonePanel::okClick() {
  const qdb::Query& q = F_DataModule->Q_Zone;
  if (q.isOpen() && !q.isEmpty()) {
    const QString name = q.field(u"z_name"_s).asText();
    QSignalBlocker keepRows(zoneField_);  // the choice itself narrows nothing
    zoneField_->setText(name);
  }
  hide();
}

void ZonePanel::exitClick() { hide(); }
