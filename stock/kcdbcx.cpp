/*
 * Asks for a source warehouse, a target warehouse and a handler and returns their keys. run()
 * clears confirmed_, shows the dialog and returns what the confirm button stored; formActivate
 * fills the boxes in between.
 */
#include "stock/kcdbcx.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "coreui/combofill.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcdb_Cx, F_Kcdb_Cx)

namespace {

// The key of the box's choice; empty for an "all" item.
QString filterKey(const QComboBox* box) {
  const QString key = getComboSn(box, box->currentIndex());
  // The "all" item carries the key "-1". As an empty key it adds no condition to the queries; left
  // as it is, it would be compared with real keys.
  return key == u"-1" ? QString() : key;
}

}  // namespace

TF_Kcdb_Cx::TF_Kcdb_Cx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Kcdb_Cx"_s);
  setWindowTitle(u"库存调拨高级查询"_s);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  comCk = qui::named(new QComboBox(this), u"comCk"_s);
  comCk2 = qui::named(new QComboBox(this), u"comCk2"_s);
  comUser = qui::named(new QComboBox(this), u"comUser"_s);
  fields->addRow(u"调出仓库："_s, comCk);
  fields->addRow(u"调入仓库："_s, comCk2);
  fields->addRow(u"经 办 人："_s, comUser);
  layout->addLayout(fields);
  btnOk = qui::namedButton(this, u"btnOk"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(layout, btnOk, btnExit);
  setConfirmButton(u"btnOk"_s);
  setMinimumWidth(300);
  connect(btnOk, &QPushButton::clicked, this, [this] {
    // The order is source, target, handler. All three are strings, so a swap would compile
    // unnoticed.
    confirmed_ = stock::TransferFilter{filterKey(comCk), filterKey(comCk2), filterKey(comUser)};
    accept();
  });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kcdb_Cx::formActivate() {
  if (!takeShowing()) return;
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  queries::fillWarehouseBox(comCk2, u"所有仓库"_s);
  fillStaffCombo(comUser, u"u_kc"_s, u"所有经办人"_s);
  comUser->setCurrentIndex(0);
}

std::optional<stock::TransferFilter> TF_Kcdb_Cx::run() {
  // Without this, a cancelled dialog would return the filter confirmed the time before.
  confirmed_.reset();
  qui::runModal(*this);
  return confirmed_;
}
