/*
 * Lets a document form pick a staff member from those in service and hands the name back as
 * "comUser". Typing in the search box reruns the shared staff query, and adding or changing staff
 * goes through the same dialogs as the staff list. Those dialogs work on the current row of
 * Q_User, so the query has to be open while they run; formClose closes it.
 */
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basicdata/staff/user.h"
#include "core/datamodule.h"
#include "core/rights.h"
#include "platform/db/field.h"
#include "platform/ui/builders.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_User2, F_User2)

TF_User2::TF_User2(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_User2"_s);
  setWindowTitle(u"选择经办人"_s);
  auto* layout = new QVBoxLayout(this);
  tSearch_ = addSearchRow(this, layout, u"请输入员工信息查询："_s);
  QPushButton* find = qui::chooserButton(this, u"btnSearch"_s);
  // Relies on addSearchRow having put its row into the layout first, as a box layout: the button
  // is appended to that row, so nothing may be inserted above it earlier.
  static_cast<QBoxLayout*>(layout->itemAt(0)->layout())->addWidget(find);

  grid_ = makeChoiceGrid(this, F_DataModule->D_User);
  setStaffGridColumns(*grid_, true);
  layout->addWidget(grid_, 1);

  auto* buttons = new QHBoxLayout;
  qui::addButtons(buttons, {{u"添加(F8)"_s, u"btnAdd"_s},
                            {u"修改(F9)"_s, u"btnModi"_s},
                            {u"确定(F5)"_s, u"btnOK"_s},
                            {u"取消(Esc)"_s, u"btnCancel"_s}});
  layout->addLayout(buttons);
  connect(control<QPushButton>(u"btnAdd"_s), &QPushButton::clicked, this, [this] { addClick(); });
  connect(control<QPushButton>(u"btnModi"_s), &QPushButton::clicked, this, [this] { modifyClick(); });
  connect(control<QPushButton>(u"btnOK"_s), &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(control<QPushButton>(u"btnCancel"_s), &QPushButton::clicked, this, [this] { reject(); });
  auto filter = [this] {
    StaffCriteria c;
    c.quick = tSearch_->text().trimmed();
    openStaffQuery(true, c);
  };
  connect(tSearch_, &QLineEdit::textChanged, this, filter);
  connect(find, &QPushButton::clicked, this, filter);
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { btnOKClick(); });
  resize(680, 440);
}

bool TF_User2::mayEditStaff() const { return checkRight(u"qtcz"_s, 4); }

void TF_User2::formActivate() {
  // Rights are looked up again on each activation. The search text is kept, so coming back from
  // the add or modify dialog shows the same selection with the edit included.
  const bool mayEdit = mayEditStaff();
  control<QPushButton>(u"btnAdd"_s)->setVisible(mayEdit);
  control<QPushButton>(u"btnModi"_s)->setVisible(mayEdit);
  StaffCriteria c;
  c.quick = tSearch_->text().trimmed();
  reopenAtSameRow(F_DataModule->Q_User, [&c] { openStaffQuery(true, c); });
  tSearch_->setFocus();
}

void TF_User2::formClose() { F_DataModule->Q_User.close(); }

void TF_User2::addClick() {
  // F8 arrives here without the button, so its visibility and the right are tested again.
  if (control<QPushButton>(u"btnAdd"_s)->isVisible() && mayEditStaff()) qui::runModal(*F_User_Add());
}

void TF_User2::modifyClick() {
  const qdb::Query& q = F_DataModule->Q_User;
  if (control<QPushButton>(u"btnModi"_s)->isVisible() && mayEditStaff() && q.isOpen() && !q.isEmpty())
    qui::runModal(*F_User_Modi());
}

void TF_User2::btnOKClick() {
  const qdb::Query& q = F_DataModule->Q_User;
  // The name is read before accept(), since closing the form closes Q_User. With no rows the form
  // still closes, but hands nothing back.
  if (q.isOpen() && !q.isEmpty()) qui::handBack(u"comUser"_s, q.field(u"u_name"_s).asText());
  accept();
}

bool TF_User2::formKeyDown(QKeyEvent* event) {
  if (event->modifiers() != Qt::NoModifier) return false;
  if (event->key() == Qt::Key_F8) {
    addClick();
    return true;
  }
  if (event->key() == Qt::Key_F9) {
    modifyClick();
    return true;
  }
  return false;
}
