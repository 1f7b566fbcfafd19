/*
 * Lets the user set the repair state or the completion of the order that is current in Q_Wxd1.
 * formActivate fills the boxes from that row, and openMode decides which of them can be edited.
 * save then either leaves the completion in pickup_ for the caller or writes both states through
 * setRepairState. openMode therefore has to be set before the form is shown and read again after
 * it closes.
 */
#include "relations/wxglset.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/repairorders.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Wxgl_Set, F_Wxgl_Set)

namespace {

// Fills the list and is compared in save, so the choice and the test cannot drift apart.
const QString kWxglDone = u"已完成"_s;

}  // namespace

TF_Wxgl_Set::TF_Wxgl_Set(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Wxgl_Set"_s);
  setWindowTitle(u"维修状态设置"_s);
  setConfirmButton(u"btnSave"_s);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  lblDjh = qui::namedLabel(this, u"lblDjh"_s);
  lblSpmc = qui::namedLabel(this, u"lblSpmc"_s);
  comZt = qui::named(new QComboBox(this), u"comZt"_s);
  comZt->addItems({u"维修中"_s, u"已维修"_s});
  comQz = qui::named(new QComboBox(this), u"comQz"_s);
  comQz->addItems({u"未完成"_s, kWxglDone});
  tQjrq = qui::named(new QDateTimeEdit(this), u"tQjrq"_s);
  tQjrq->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
  tQjrq->setCalendarPopup(true);
  fields->addRow(u"维修单号"_s, lblDjh);
  fields->addRow(u"维修产品："_s, lblSpmc);
  fields->addRow(u"维修状态："_s, comZt);
  fields->addRow(u"完成状态："_s, comQz);
  fields->addRow(u"取机日期："_s, tQjrq);
  layout->addLayout(fields);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"保存(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"返回(Esc)"_s);
  qui::addDialogButtons(layout, btnSave, btnExit);
  // A refused save returns false, so the dialog stays open with the entries as they are.
  connect(btnSave, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  setMinimumWidth(360);
}

void TF_Wxgl_Set::formActivate() {
  if (!takeShowing()) return;
  const qdb::Query& order = F_DataModule->Q_Wxd1;
  // Kept for save, which writes to the order shown here even if Q_Wxd1 has moved to another row
  // since.
  number_ = order.field(u"gl_djh"_s).asText();
  lblDjh->setText(number_);
  lblSpmc->setText(order.field(u"wx_spmc"_s).asText());
  comZt->setCurrentIndex(comZt->findText(order.field(u"wx_zt"_s).asText()));
  // Index 0 is "未完成". In the repair state mode the box is disabled and stays there, so save takes
  // the branch that writes.
  comQz->setCurrentIndex(0);
  tQjrq->setDateTime(qos::Clock::now());
  const bool completion = openMode == u"wxgl_qz"_s;
  comZt->setEnabled(!completion);
  comQz->setEnabled(completion);
  tQjrq->setEnabled(completion);
  (completion ? static_cast<QWidget*>(comQz) : comZt)->setFocus();
}

bool TF_Wxgl_Set::save() {
  const QString repairState = comZt->currentText().trimmed(), pickupState = comQz->currentText().trimmed();
  if (pickupState == kWxglDone) {
    // The hand-over records the completion with everything it books, in one transaction.
    pickup_ = {repairState, tQjrq->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)};
    openMode = u"ok"_s;
    return true;
  }
  try {
    setRepairState(number_, repairState, pickupState);
  } catch (const PostingRefused& e) {
    qui::info(e.message());
    return false;
  }
  return true;
}
