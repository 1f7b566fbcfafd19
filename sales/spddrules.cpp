/*
 * Builds the sales order's descriptor and links a contract to an order when its header is
 * inserted. makeSalesOrderKind starts from the descriptor shared by customer documents and
 * overrides what an order does differently. SalesOrderRules, the goods picker and the header edit
 * all start from salesOrderKind(), so a change here reaches each of them.
 */
#include "sales/spddrules.h"

#include "core/contracts.h"
#include "core/sysparams.h"
#include "sales/customerkind.h"

using namespace Qt::StringLiterals;

namespace sales {

namespace {

docs::DocumentKind makeSalesOrderKind() {
  docs::DocumentKind k = customerDocumentKind();
  k.takeFacts(DocKind::SalesOrder);
  k.tag = u"spdd"_s;
  k.staffTag = u"spdd"_s;
  k.caption = u"销售订单"_s;
  k.tabCaptions = {u"销售订单"_s, u"待审核销售订单"_s, u"销售订单查询"_s};
  // The prefix has to be set first, because the line columns below and the column rights further
  // down are built from it.
  k.linePrefix = u"ls"_s;
  k.lineColumns = saleLineColumns(k.linePrefix, true);
  k.stocktakeGuard = false;  // an order touches no stock
  k.rights.entry = 18;
  k.rights.audit = 19;
  k.captions.party = u"客户名称："_s;
  k.captions.warehouse = u"出货仓库："_s;
  k.captions.date = u"开单日期："_s;
  k.captions.handler = u"经办人："_s;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售订单查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售订单，可以在“待审核\r\n\r\n销售订单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核销售订单"_s;
  k.messages.logDelete = u"删除商品销售单："_s;  // the order's deletion is logged in the sale's words
  k.printing = {.templateFull = u"xsd.fr3"_s,
                .templateNoCost = u"xsd2.fr3"_s,
                .printKind = u"spdd"_s,
                .listTitle = u"待审核销售订单"_s};
  // saleDueBox is handed the descriptor as filled so far; a value assigned below this line is not
  // there yet when it runs.
  k.shape.due = saleDueBox(k);
  k.shape.accountColumn = u"ls_kmmc"_s;
  // csHt is passed by address, not by value, so this descriptor, though built once, does not
  // freeze the setting as it stood then.
  k.shape.extras = {
      .fields = {{docs::HeaderExtra::Settlement, u"结算方式："_s}, {docs::HeaderExtra::Contract, {}, &csHt}},
      .settleModes = u"xs"_s,
      .contractParty = u"1"_s,
      .contractNewMode = u"spddadd"_s};
  k.features.contract = true;
  k.columnRights = saleLineRights(
      docs::KindGrid::EntryLines | docs::KindGrid::PendingLines | docs::KindGrid::QueryLines, k.linePrefix, u"sj"_s);
  // These entries are appended after the assignment above, which would overwrite them if it came
  // later. The amounts need the price right in both order lists, while the contract column depends
  // on csHt and is restricted in the pending list alone.
  k.columnRights << docs::ColumnRight{docs::KindGrid::PendingList | docs::KindGrid::QueryList,
                                      {u"ls_yfje"_s, u"ls_sfje"_s, u"wfje"_s},
                                      {.priceRight = true}}
                 << docs::ColumnRight{docs::KindGrid::PendingList, {u"ht_sn"_s}, {.settings = {&csHt}}};
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},     {u"g_name"_s, u"商品名称"_s}, {u"gg_name"_s, u"规格型号"_s},
                    {u"color_name"_s, u"颜色"_s},   {u"dw_name"_s, u"单位"_s},    {u"ls_lsj"_s, u"零售价"_s},
                    {u"ls_dj"_s, u"单价"_s},        {u"ls_dzl"_s, u"打折率"_s},   {u"sj"_s, u"折后价"_s},
                    {u"ls_sl"_s, u"数量"_s},        {u"ls_je"_s, u"金额"_s},      {u"ls_tax"_s, u"税率"_s},
                    {u"ls_taxdj"_s, u"含税单价"_s}, {u"ls_taxje"_s, u"税额"_s},   {u"ls_zje"_s, u"总金额"_s},
                    {u"ls_bz"_s, u"备注"_s}};
  k.pickerForm = u"TF_Spdd_Add"_s;
  k.lineDialogForm = u"TF_Spdd_Sele"_s;
  return k;
}

}  // namespace

const docs::DocumentKind& salesOrderKind() {
  static const docs::DocumentKind kind = makeSalesOrderKind();
  return kind;
}

void SalesOrderRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  const QString contract = request.values.value(docs::kContractValue).toString();
  // An order saved without a contract value is left unlinked.
  if (!contract.isEmpty()) linkContract(contract, request.partySn, docNo);
}

}  // namespace sales
