/*
 * Collects the criteria of one quotation search and runs no search itself. formActivate() drops
 * the customer of the last search, reloads the users and makes sure the customer list is open. A
 * pick in the customer panel leaves the customer's number in the global passCustomerSn, and
 * confirming sets dialogFlag, so the answer is spread over these globals and the widgets.
 */
#include "relations/bjglcx.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/partners.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/reservedfilter.h"
#include "queries/partypicker.h"
#include "relations/partylists.h"

using namespace Qt::StringLiterals;

namespace {

// Built on the first call and kept until the program ends, so the reference given to the picker
// stays valid.
const queries::PartyList& advancedSearchCustomers() {
  static const queries::PartyList l = relations::panelPartyList(
      true, {u"RzPanel1"_s, u"cxGridKh"_s, u"btnKhOK"_s, u"btnKhExit"_s});
  return l;
}

}  // namespace

TF_Bjgl_Cx::TF_Bjgl_Cx(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"我方报价高级查询"_s);
  tKhName = qui::named(new QLineEdit, u"tKhName"_s);
  qui::refuseReservedPunctuation(tKhName);
  btnKh = qui::chooserButton(nullptr, u"btnKh"_s);
  comUser = qui::named(new QComboBox, u"comUser"_s);
  tGoods = qui::named(new QLineEdit, u"tGoods"_s);
  tGoods->setPlaceholderText(u"回车键开始查询"_s);
  qui::refuseReservedPunctuation(tGoods);
  btnOK = qui::namedButton(nullptr, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(nullptr, u"btnCancel"_s, u"退出(Esc)"_s);
  auto* fields = new QFormLayout;
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(tKhName, 1);
  nameRow->addWidget(btnKh);
  fields->addRow(u"客户名称："_s, nameRow);
  fields->addRow(u"操 作员："_s, comUser);
  fields->addRow(u"商品信息："_s, tGoods);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fields);
  main->addStretch(1);
  auto* buttons = new QHBoxLayout;
  qui::addDialogButtons(buttons, btnOK, btnCancel);
  main->addLayout(buttons);
  resize(520, 330);
  customerPanel = new queries::PartyPicker(advancedSearchCustomers(), tKhName, this);
  customerPanel->btnOK->setText(u"确定"_s);
  customerPanel->btnExit->setText(u"退出"_s);
  connect(btnKh, &QPushButton::clicked, this, [this] { customerPanel->showMatching({}); });
  connect(customerPanel, &queries::PartyPicker::picked, this, [this] { passCustomerSn = customerPanel->pickedSn(); });
  connect(btnOK, &QPushButton::clicked, this, [this] {
    // Set ahead of accept(), so the flag is already in place when whoever waits for the dialog
    // goes on.
    dialogFlag = u"1"_s;
    accept();
  });
}

void TF_Bjgl_Cx::formActivate() {
  if (!takeShowing()) return;
  // Without this a search with no pick would still carry the customer picked last time.
  passCustomerSn.clear();
  customerPanel->clear();
  // A user whose u_jy is null counts as 0 and is listed; one with u_jy 1 or an empty name is left
  // out.
  fillComboKeyedWhere(comUser, u"jxc_user"_s, u"u_name"_s, u"u_sn"_s, u"id"_s,
                      u"ifnull(u_jy, 0) = 0 and ifnull(u_name, '') <> ''"_s, u"所有报价人"_s);
  comUser->setCurrentIndex(0);
  // A customer query that is already open is left as it stands.
  if (!F_DataModule->Q_Khxx.isOpen()) openCustomerList();
  tKhName->setFocus();
}

void TF_Bjgl_Cx::formClose() { customerPanel->clear(); }

QUARROW_COMMAND_FORM(TF_Bjgl_Cx, F_Bjgl_Cx)
