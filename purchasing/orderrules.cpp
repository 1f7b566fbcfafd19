/*
 * Describes the purchase order to the document frame: its captions, rights, messages, printing,
 * features and columns. makeOrderKind starts from the settings common to supplier documents and
 * replaces what differs for orders. orderKind builds the result once and hands out the same object
 * to callers, among them the order import.
 */
#include "purchasing/orderrules.h"

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "purchasing/purchasekind.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// The order of the steps counts. linePrefix must be set before the line columns and line rights
// are made from it, and takeFacts comes before the assignments that may override it.
docs::DocumentKind makeOrderKind() {
  docs::DocumentKind k = supplierDocumentKind();
  k.takeFacts(DocKind::PurchaseOrder);
  // This is the same string that headerKindOfFlag takes for receipts, so the tag alone does not
  // tell an order from a receipt; staffTag and printKind use "cgd".
  k.tag = u"cgjh"_s;
  k.staffTag = u"cgd"_s;
  k.caption = u"采购订单"_s;
  k.tabCaptions = {u"采购订单"_s, u"待审核采购订单"_s, u"采购订单查询"_s};
  k.linePrefix = u"jh"_s;
  k.lineColumns = purchaseLineColumns(k.linePrefix, true);
  k.stocktakeGuard = false;  // an order touches no stock
  k.captions.warehouse = u"收货仓库："_s;
  k.captions.date = u"收货日期："_s;
  k.rights.entry = 13;
  k.rights.audit = 14;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“采购订单查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购订单，可以在“待审核\r\n\r\n采购订单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核采购订单"_s;
  k.messages.logDelete = u"删除采购订单："_s;
  k.printing = {.templateFull = u"cgd.fr3"_s,
                .templateNoCost = u"cgd2.fr3"_s,
                .printKind = u"cgd"_s,
                .listTitle = u"待审核采购订单"_s};
  // purchaseDueBox is given the kind as filled so far, so settings assigned further down are not
  // yet in it.
  k.shape.due = purchaseDueBox(k);
  k.shape.accountColumn = u"j_kmmc"_s;
  // These are pointers to members, not to open datasets, so the kind can be built before the data
  // module exists.
  k.shape.closedQueries = {&TF_DataModule::Q_Cgd, &TF_DataModule::Q_Cgsp, &TF_DataModule::Q_Cgsp2};
  k.shape.barcodeLine = &purchaseBarcodeLine;
  k.shape.extras = {.fields = {{docs::HeaderExtra::Settlement, u"结算方式："_s}}, .settleModes = u"cg"_s};
  k.features = {.barcodePanel = true, .barcodeOnKeyUp = false, .partyPanel = true, .account = true, .newGoods = true};
  // The query's detail list shows order lines too.
  k.columnRights = purchaseLineRights(docs::kLineGrids | docs::KindGrid::QueryList, k.linePrefix, u"dj"_s);
  // Appends to the line rights assigned just above. Placed before that assignment, this cost rule
  // for the two amounts would be lost.
  k.columnRights << costColumns(docs::kListGrids, {u"j_yfje"_s, u"j_sfje"_s});
  k.lineCaptions = {{u"gl_djh"_s, u"单据号"_s},     {u"g_sn"_s, u"商品编号"_s},   {u"g_name"_s, u"商品名称"_s},
                    {u"gg_name"_s, u"规格型号"_s},  {u"color_name"_s, u"颜色"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"jh_dj"_s, u"单价"_s},        {u"jh_dzl"_s, u"折扣"_s},     {u"dj"_s, u"折后价"_s},
                    {u"jh_sl"_s, u"数量"_s},        {u"jh_je"_s, u"金额"_s},      {u"jh_tax"_s, u"税率"_s},
                    {u"jh_taxdj"_s, u"含税单价"_s}, {u"jh_taxje"_s, u"税金"_s},   {u"jh_zje"_s, u"总金额"_s},
                    {u"a_name"_s, u"操作员"_s},     {u"jh_bz"_s, u"备注"_s}};
  k.pickerForm = u"TF_Cgd_Add"_s;
  k.lineDialogForm = u"TF_Cgd_Sele"_s;
  return k;
}

}  // namespace

// The reference stays valid between calls, so callers may keep it.
const docs::DocumentKind& orderKind() {
  static const docs::DocumentKind kind = makeOrderKind();
  return kind;
}

}  // namespace purchasing
