/*
 * Describes the supplier and the customer side as two constant records of names, captions, columns
 * and function pointers, so the code using a panel needs no branch per party. The customer
 * record's openList is openCustomerListMatching, which refills the shared query Q_Khxx with the
 * customers matching a text. setPartyPrintVars uses a record the other way round, reading the
 * columns it names back from the party's table for a printed document.
 */
#include "documents/partypanel.h"

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/sqlnames.h"
#include "core/textsafety.h"
#include "core/warehousescope.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The panels keep pointers to these functions rather than to the queries, so F_DataModule is read
// at each call and not when the static panel is first built.
qdb::Query& supplierQuery() { return F_DataModule->Q_Ghsxx; }
qdb::QueryModel& supplierModel() { return F_DataModule->D_Ghsxx; }
qdb::Query& customerQuery() { return F_DataModule->Q_Khxx; }
qdb::QueryModel& customerModel() { return F_DataModule->D_Khxx; }

}  // namespace

const PartyPanel& supplierPanel() {
  // Initialised once, on the first call. The members must stay in the order the struct declares
  // them, which designated initialisers require.
  static const PartyPanel panel{
      .keyColumn = u"ghs_sn"_s,
      .nameColumn = u"ghs_name"_s,
      .table = u"jxc_ghsxx"_s,
      .boxName = u"tghs"_s,
      .chooseButton = u"btnSeleGhs"_s,
      .panelName = u"RzPanelGhs"_s,
      .findName = u"tGhsKey"_s,
      .gridName = u"cxGridGhs"_s,
      .buttonPrefix = u"btnGhs"_s,
      .caption = u"供 货 商："_s,
      .findCaption = u"查找供货商(F2)："_s,
      .addCaption = u"添加供货商(F8)"_s,
      .addForm = u"TF_Ghsgl_Add"_s,
      .modifyForm = u"TF_Ghsgl_Modi"_s,
      .right = 2,
      .addOpenParam = {},
      .columns = {{u"ghs_sn"_s, u"编号"_s},
                  {u"ghs_name"_s, u"供货商名称"_s},
                  {u"ghs_lxr"_s, u"联系人"_s},
                  {u"ghs_tele"_s, u"联系电话"_s},
                  {u"ghs_address"_s, u"联系地址"_s},
                  {u"gt_name"_s, u"供货商类型"_s}},
      .handOver = &curGhsSn,
      .paidCaption = u"实付金额："_s,
      .accountCaption = u"同时选择付款账户："_s,
      .printName = u"ghsName"_s,
      .printFields = {{u"ghsLxr"_s, u"ghs_lxr"_s}, {u"ghsTele"_s, u"ghs_tele"_s}, {u"ghsAddress"_s, u"ghs_address"_s}},
      .customerStaff = false,
      .query = &supplierQuery,
      .model = &supplierModel,
      .openList = &openSupplierListMatching,
      .defaultSn = &defaultSupplierSn,
      .defaultName = &defaultSupplierName};
  return panel;
}

const PartyPanel& customerPanel() {
  static const PartyPanel panel{
      .keyColumn = u"kh_sn"_s,
      .nameColumn = u"kh_name"_s,
      .table = u"jxc_khxx"_s,
      .boxName = u"tkh"_s,
      .chooseButton = u"btnSeleGhs"_s,
      .panelName = u"RzPanelKh"_s,
      .findName = u"tkey"_s,
      .gridName = u"cxGridKh"_s,
      .buttonPrefix = u"btnKh"_s,
      .caption = u"客户名称："_s,
      .findCaption = u"查找客户(F2)："_s,
      .addCaption = u"添加客户(F8)"_s,
      .addForm = u"TF_Khgl_Add"_s,
      .modifyForm = u"TF_Khgl_Modi"_s,
      .right = 3,
      .addOpenParam = u"xs"_s,
      .columns = {{u"kh_sn"_s, u"编号"_s},
                  {u"kh_name"_s, u"客户名称"_s},
                  {u"kh_lxr"_s, u"联系人"_s},
                  {u"kh_tele"_s, u"联系电话"_s},
                  {u"kh_address"_s, u"联系地址"_s},
                  {u"ktname"_s, u"客户类型"_s},
                  {u"z_name"_s, u"所属地区"_s}},
      .handOver = &passCustomerSn,
      .paidCaption = u"实收金额："_s,
      .accountCaption = u"同时选择收款账户："_s,
      .printName = u"khName"_s,
      .printFields = {{u"khLxr"_s, u"kh_lxr"_s}, {u"khTele"_s, u"kh_tele"_s}, {u"khAddress"_s, u"kh_address"_s}},
      .customerStaff = true,
      .query = &customerQuery,
      .model = &customerModel,
      .openList = &openCustomerListMatching,
      .defaultSn = &defaultCustomerSn,
      .defaultName = &defaultCustomerName};
  return panel;
}

void openCustomerListMatching(const QString& text) {
  const QString key = safeName(text.trimmed());
  // A text that is blank, or that safeName reduces to nothing, takes the plain list without any
  // search condition.
  if (key.isEmpty()) return openCustomerList();
  QVariantMap params;
  // Names, contacts and phone numbers are stored as typed, the address shaped (safeText).
  const QString matches = queries::containsEither(
      {u"a.kh_name"_s, u"a.kh_jm"_s, u"a.kh_sn"_s, u"a.kh_lxr"_s, u"a.kh_tele"_s, u"a.kh_address"_s}, u"p"_s, key,
      params);
  QString scope;
  // The operator parameter is added only together with the condition that names it.
  if (scopedByWarehouse()) {
    scope = u" and "_s + warehouseScopeCondition(u"a.ck_sn"_s, u"operator"_s);
    params.insert(u"operator"_s, curOperatorSn);
  }
  // The inner join leaves out a customer whose type is not in jxc_khtype, and kh_forbid = 0 leaves
  // out the forbidden ones. Ordering by id keeps the customers in the order of their ids whatever
  // the text matched.
  openQuery(F_DataModule->Q_Khxx,
            u"select a.*, b.kt_name as ktname from jxc_khxx a inner join jxc_khtype b on a.kt_sn = b.kt_sn "
            "where a.kh_forbid = 0%1 and %2 order by a.id"_s.arg(scope, matches),
            params);
}

void setPartyPrintVars(PrintVariables& vars, const PartyPanel& party, const QString& partySn,
                       const QString& shownName) {
  // The name is printed as the caller shows it, not read again from the table.
  vars.insert(party.printName, shownName);
  const QVariantMap key{{u"s"_s, partySn}};
  // Runs one query per field, each by the party's key. For a supplier, ghsTele is read from
  // ghs_tele of jxc_ghsxx where ghs_sn is the given number.
  for (const auto& [variable, column] : party.printFields)
    vars.insert(variable, queryValue(u"select [%1] from [%2] where [%3] = :s"_s.arg(
                                         plainName(column), plainName(party.table), plainName(party.keyColumn)),
                                     key));
}

}  // namespace docs
