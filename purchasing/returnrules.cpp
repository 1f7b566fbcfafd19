/*
 * Describes the purchase return to the document frame and adds the return's own checks and steps.
 * A return may be free or may give back one whole receipt; in the second case refuseSave looks for
 * an earlier whole return and afterHeaderInsert records this one, so the two work as a pair. Stock
 * shortage is reported as a verdict of the save, separately from the refusal. Posting and
 * un-auditing go to the shared purchase posting.
 */
#include "purchasing/returnrules.h"

#include "core/posting/guards.h"
#include "core/posting/postpurchase.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "purchasing/purchasekind.h"
#include "purchasing/wholereturn.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// Shares its base with the receipt but sets its own prefix, captions and rights. As with the
// receipt, linePrefix must be set before the calls that build columns and rights from it.
docs::DocumentKind makeReturnKind() {
  docs::DocumentKind k = supplierDocumentKind();
  k.takeFacts(DocKind::PurchaseReturn);
  k.tag = u"cgth"_s;
  k.staffTag = u"th"_s;
  k.caption = u"采购退货"_s;
  k.tabCaptions = {u"采购退货"_s, u"待审核退货单"_s};
  k.linePrefix = u"th"_s;
  k.lineColumns = purchaseLineColumns(k.linePrefix, false);
  // Header amounts carry this sign while line amounts stay positive: lines totalling 100 make a
  // stored due of -100.
  k.amountSign = -1;
  k.captions.warehouse = u"出货仓库："_s;
  k.captions.handler = u"经办人："_s;
  k.captions.paid = u"实收金额："_s;
  k.captions.account = u"同时选择收款账户："_s;
  k.rights.entry = 2;
  k.rights.audit = 7;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，可以在“待审核\r\n\r\n退货单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核采购退货单"_s;
  k.messages.logDelete = u"删除采购退货单："_s;
  k.printing = {.templateFull = u"cgth.fr3"_s,
                .templateNoCost = u"cgth2.fr3"_s,
                .printKind = u"cgth"_s,
                .listTitle = u"采购退货审核单据清单"_s};
  // The due box is spelled out here with the th_ columns instead of coming from purchaseDueBox, so
  // a change to that helper does not reach returns.
  k.shape.due = {.caption = u"应收金额："_s,
                 .totalColumn = u"th_zje"_s,
                 .skipPriceDifference = false,
                 .paidFollows = &csCgje,
                 .needs = {.costRight = true},
                 .dueColumn = u"th_yfje"_s,
                 .paidColumn = u"th_sfje"_s,
                 .settleColumn = u"th_jsfs"_s};
  k.shape.accountColumn = u"th_kmmc"_s;
  // Unlike the receipt, the invoice fields name no behaviour for a setting that is off, so the
  // frame's default applies to them.
  k.shape.extras = {.fields = {{docs::HeaderExtra::InvoiceNumber, u"发票号："_s, &csKp},
                               {docs::HeaderExtra::InvoiceAmount, u"发票金额："_s, &csKp}}};
  k.features = {.barcodePanel = false,
                .barcodeOnKeyUp = false,
                .partyPanel = true,
                .partyPanelAdds = false,
                .partyBeforeGoods = true,
                .account = true,
                .invoice = true};
  k.columnRights = purchaseLineRights(docs::KindGrid::EntryLines | docs::KindGrid::PendingLines, k.linePrefix);
  k.columnRights << costColumns(docs::KindGrid::PendingList, {u"th_yfje"_s, u"th_sfje"_s});
  k.lineCaptions = {{u"gl_djh"_s, u"单据号"_s},    {u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s},
                    {u"gg_name"_s, u"规格型号"_s}, {u"dw_name"_s, u"单位"_s},  {u"color_name"_s, u"颜色"_s},
                    {u"th_dj"_s, u"单价"_s},       {u"th_dzl"_s, u"打折率"_s}, {u"th_sl"_s, u"数量"_s},
                    {u"th_je"_s, u"金额"_s},       {u"th_tax"_s, u"税率"_s},   {u"th_taxdj"_s, u"含税单价"_s},
                    {u"th_taxje"_s, u"税额"_s},    {u"th_zje"_s, u"总金额"_s}, {u"a_name"_s, u"操作员"_s},
                    {u"th_bz"_s, u"备注"_s}};
  // Both forms are named by class name, so these strings must follow any renaming of the classes.
  k.pickerForm = u"TF_Cgth_Add"_s;
  k.lineDialogForm = u"TF_Cgth_Sele"_s;
  return k;
}

}  // namespace

// One shared instance, built on first use; the cancel-inbound writer in the warehousing rules also
// takes the return's tables and number prefix from it.
const docs::DocumentKind& returnKind() {
  static const docs::DocumentKind kind = makeReturnKind();
  return kind;
}

QString returnShortage(const QString& docNo, const QString& warehouseSn) {
  return stockShortageMessage(docNo, warehouseSn, u"CT"_s);
}

// A free return has an empty receipt number and skips the check, which spares it a lookup that
// could not apply.
QString ReturnRules::refuseSave(const docs::SaveRequest& request) const {
  const QString receipt = request.values.value(kSourceReceipt).toString();
  if (!receipt.isEmpty() && receiptReturnedWhole(receipt)) return wholeReturnRepeated();
  return {};
}

// The shortage is looked up under the number passed in and against the warehouse of the request,
// not that of a stored header.
docs::SaveVerdicts ReturnRules::saveVerdicts(const QString& number, const docs::SaveRequest& request) const {
  return {docs::SaveVerdict::shortage(returnShortage(number, request.warehouseSn))};
}

// The mark names the return, so it can be written only once the document has its number. It is
// what refuseSave finds when the same receipt is returned whole a second time.
void ReturnRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  const QString receipt = request.values.value(kSourceReceipt).toString();
  if (!receipt.isEmpty()) markReturnedWhole(receipt, docNo);
}

// The audit occasion goes along with the number, which the receipt's posting does not need.
void ReturnRules::post(const QString& docNo) { postPurchaseReturn(docNo, auditOccasion()); }

posting::Verdict ReturnRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckPurchaseReturn(docNo, consent);
}

}  // namespace purchasing
