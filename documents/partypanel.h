#pragma once
// The entry tab's party panel of a kind made with a supplier or a customer, as data: the
// list it shows and filters as typed, its widget names and captions, the add and modify
// dialogs of basic data with the right that shows them, the hand-over global the chosen
// party is put into, the paid-amount captions and the print variables of the party. The
// pending search's chooser (documents/partyfilter.h) carries the same descriptor.
#include <QList>
#include <QString>
#include <utility>

#include "core/printvars.h"

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace docs {

struct PartyPanel {
  QString keyColumn;     // "ghs_sn" / "kh_sn"
  QString nameColumn;    // "ghs_name" / "kh_name"
  QString table;         // "jxc_ghsxx" / "jxc_khxx"
  QString boxName;       // "tghs" / "tkh"
  QString chooseButton;  // "btnSeleGhs"
  QString panelName;     // "RzPanelGhs" / "RzPanelKh"
  QString findName;      // the panel's search field: "tGhsKey" / "tkey"
  QString gridName;      // "cxGridGhs" / "cxGridKh"
  QString buttonPrefix;  // "btnGhs" / "btnKh": …Add, …Modi, …OK, …Exit
  QString caption;       // "供 货 商：" / "客户名称："
  QString findCaption;   // "查找供货商(F2)："
  QString addCaption;    // "添加供货商(F8)"
  QString addForm;       // "TF_Ghsgl_Add"
  QString modifyForm;    // "TF_Ghsgl_Modi"
  int right = 0;         // of qtcz: 2 suppliers, 3 customers
  // The add dialog opened with this openParam leaves it with the suffix "9" when it saved:
  // the party it made is then chosen ("xs" → "xs9"). Empty: the list is only reopened.
  QString addOpenParam;
  QList<std::pair<QString, QString>> columns;      // the list's shown columns with their captions
  QString* handOver = nullptr;                     // curGhsSn / passCustomerSn
  QString paidCaption;                             // "实付金额：" / "实收金额："
  QString accountCaption;                          // "同时选择付款账户：" / "同时选择收款账户："
  QString printName;                               // "ghsName" / "khName"
  QList<std::pair<QString, QString>> printFields;  // further variables and their columns: ghsLxr ghs_lxr …
  // The customer kinds list the customer's own salesmen first when csXsyh is on.
  bool customerStaff = false;
  qdb::Query& (*query)() = nullptr;  // Q_Ghsxx / Q_Khxx
  qdb::QueryModel& (*model)() = nullptr;
  void (*openList)(const QString& filter) = nullptr;  // the usable parties the text matches
  QString (*defaultSn)() = nullptr;
  QString (*defaultName)() = nullptr;
};

const PartyPanel& supplierPanel();
const PartyPanel& customerPanel();

// The customers the operator may use whose name, short code, number, contact, telephone or
// address contains the text (all of them for an empty text), with their type "ktname" and
// region z_name, into Q_Khxx.
void openCustomerListMatching(const QString& text);

// The party's variables of a printed document: its name as shown and its other fields.
void setPartyPrintVars(PrintVariables& vars, const PartyPanel& party, const QString& partySn, const QString& shownName);

}  // namespace docs
