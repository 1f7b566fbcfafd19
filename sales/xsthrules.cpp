/*
 * Describes the customer return to the document frame and adds the return's own rules to saving
 * and auditing. Two descriptors are each built once, on first use: the document kind, and the
 * whole-sale return, which is derived from that kind and the sale's. A save passes refuseSave,
 * which turns down a sale already returned whole, and then afterHeaderInsert, which checks
 * quantities and marks the sale. Posting and its reversal are handed to the posting routines
 * unchanged.
 */
#include "sales/xsthrules.h"

#include "core/posting/postsale.h"
#include "core/posting/returnablesale.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/partypanel.h"
#include "sales/customerkind.h"
#include "sales/salerules.h"

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// Starts from the kind shared by customer documents and overrides what differs. The order counts:
// linePrefix must be set before saleLineColumns and saleLineRights read it, and saleDueBox sees
// the kind only as filled up to its line.
docs::DocumentKind makeSaleReturnKind() {
  docs::DocumentKind k = customerDocumentKind();
  k.takeFacts(DocKind::SaleReturn);
  k.tag = u"xsth"_s;
  k.staffTag = u"xs"_s;
  k.caption = u"顾客退货"_s;
  k.tabCaptions = {u"销售退货"_s, u"待审核退货单"_s};
  k.linePrefix = u"th"_s;
  k.lineColumns = saleLineColumns(k.linePrefix, false);
  // A refund of 100 shown on the form is stored as -100; earlierReturnsAmounts below turns the
  // sign back when it sums stored returns.
  k.amountSign = -1;
  k.rights.entry = 2;
  k.rights.audit = 8;
  k.captions.party = u"客户名称："_s;
  k.captions.warehouse = u"收货仓库："_s;
  k.captions.date = u"收货日期："_s;
  k.captions.handler = u"经办人："_s;
  k.captions.paid = u"实收金额："_s;
  k.captions.account = u"同时选择付款账户："_s;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，可以在“待审核\r\n\r\n退货单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核销售退货单"_s;
  k.messages.logDelete = u"删除顾客退货单："_s;
  k.printing = {.templateFull = u"xsth.fr3"_s,
                .templateNoCost = {},
                .printKind = u"xsth"_s,
                .listTitle = u"销售退货待审核单据清单"_s,
                .listNeeds = {.priceRight = true}};
  // The due sums the goods lines; a pending return's recompute takes every line (its own
  // setup), and with settlement 1 and csXsje on the paid amount stays as typed.
  k.shape.due = saleDueBox(k);
  // Must follow the assignment of the whole due box, which would otherwise overwrite it.
  k.shape.due.paidOfDue = &refundBeyondDebt;
  k.shape.accountColumn = u"th_kmmc"_s;
  // Both fields hold the address of csKp, not its value: the kind is built once, and a copy would
  // freeze the parameter as it stood then.
  k.shape.extras = {.fields = {{docs::HeaderExtra::InvoiceNumber, u"发票号："_s, &csKp},
                               {docs::HeaderExtra::InvoiceAmount, u"发票金额："_s, &csKp}}};
  k.features.barcodePanel = false;
  k.features.partyPanelAdds = false;
  k.features.startsToday = true;
  k.features.partyBeforeGoods = true;
  k.features.invoice = true;
  k.columnRights = saleLineRights(docs::KindGrid::EntryLines | docs::KindGrid::PendingLines, k.linePrefix);
  // Appended after the assignment above, which replaces the whole list.
  k.columnRights << docs::ColumnRight{
      docs::KindGrid::PendingList, {u"th_yfje"_s, u"th_sfje"_s, u"wfje"_s}, {.priceRight = true}};
  k.lineCaptions = {{u"gl_djh"_s, u"单据号"_s}, {u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s},
                    {u"dw_name"_s, u"单位"_s},  {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s},
                    {u"th_cbj"_s, u"成本价"_s}, {u"th_lsj"_s, u"零售价"_s},    {u"th_dj"_s, u"单价"_s},
                    {u"th_dzl"_s, u"打折率"_s}, {u"th_sl"_s, u"数量"_s},       {u"th_zcb"_s, u"总成本"_s},
                    {u"th_je"_s, u"金额"_s},    {u"th_tax"_s, u"税率"_s},      {u"th_taxdj"_s, u"含税单价"_s},
                    {u"th_taxje"_s, u"税额"_s}, {u"th_zje"_s, u"总金额"_s},    {u"a_name"_s, u"操作员"_s},
                    {u"th_bz"_s, u"备注"_s}};
  k.pickerForm = u"TF_Xsth_Add"_s;
  k.lineDialogForm = u"TF_Xsth_Sele"_s;
  return k;
}

}  // namespace

const docs::DocumentKind& saleReturnKind() {
  static const docs::DocumentKind kind = makeSaleReturnKind();
  return kind;
}

namespace {

// What is left of every line of the sale after its earlier returns (the till's, a cancelled
// issue's), its price-difference line with the first return only, at the sale's prices and costs
// and in proportion to what is left; each line names its sale line in id2, so that later returns
// count what this one took. The due and paid amounts are the sale's less what those returns took.
docs::WholeReturnKind makeWholeSaleReturn() {
  // Each pair names a column of the return line and the SQL expression that fills it, s being the
  // sale line. Unit prices and rates are copied as they are; quantity, sums and cost go through
  // the posting expressions, so a line of 10 with 4 already back is returned as 6.
  docs::WholeReturnKind kind = docs::wholeReturnBetween(saleKind(), saleReturnKind(), docs::customerPanel(), "_fdmc",
                                                        {{u"g_sn"_s, u"s.g_sn"_s},
                                                         {u"th_dj"_s, u"s.ls_dj"_s},
                                                         {u"th_sl"_s, posting::quantityLeftOfSaleLine()},
                                                         {u"th_dzl"_s, u"s.ls_dzl"_s},
                                                         {u"th_zje"_s, posting::leftOfSaleLine(u"ls_zje"_s)},
                                                         {u"th_je"_s, posting::leftOfSaleLine(u"ls_je"_s)},
                                                         {u"th_tax"_s, u"s.ls_tax"_s},
                                                         {u"th_taxdj"_s, u"s.ls_taxdj"_s},
                                                         {u"th_taxje"_s, posting::leftOfSaleLine(u"ls_taxje"_s)},
                                                         {u"th_lsj"_s, u"s.ls_lsj"_s},
                                                         {u"th_cbj"_s, u"s.ls_cbj"_s},
                                                         {u"th_zcb"_s, posting::costLeftOfSaleLine()},
                                                         {u"th_bz"_s, u"s.ls_bz"_s},
                                                         {u"id2"_s, u"s.id"_s}});
  // One subquery serves both the join and the condition, so the quantities filled in and the
  // choice of lines rest on the same earlier returns.
  const QString takenBack = posting::takenBackOfSaleLines(u":source"_s, u":target"_s);
  // A left join, because a sale line without any earlier return has no row in b and an inner join
  // would drop it.
  kind.lineSelection = {.join = u"left join ("_s + takenBack + u") b on b.line = s.id"_s,
                        .condition = posting::saleLineHasLeft(takenBack)};
  // Returns stored as -30 and -20 give 50 here, and no earlier return gives 0 through ifnull. The
  // exists test counts a return's header once even when several of its lines point to the sale; a
  // plain join would add its amounts once per line.
  kind.earlierReturnsAmounts =
      u"select ifnull(sum(0 - h.th_yfje), 0), ifnull(sum(0 - h.th_sfje), 0) from jxc_xsthd h where exists (select 1 "
      "from jxc_xsthsp t where t.gl_djh = h.gl_djh and t.id2 in (select l.id from jxc_lsxssp l where l.gl_djh = "
      ":source))"_s;
  return kind;
}

}  // namespace

const docs::WholeReturnKind& wholeSaleReturn() {
  static const docs::WholeReturnKind kind = makeWholeSaleReturn();
  return kind;
}

bool saleReturnedWhole(const QString& saleNo) { return docs::returnedWhole(wholeSaleReturn(), saleNo); }

void releaseSaleReturnedWhole(const QString& returnNo) { docs::releaseReturnedWhole(wholeSaleReturn(), returnNo); }

// An empty answer means no objection. A free return carries no source sale and passes without a
// lookup.
QString SaleReturnRules::refuseSave(const docs::SaveRequest& request) const {
  const QString sale = request.values.value(kSourceSale).toString();
  if (!sale.isEmpty() && saleReturnedWhole(sale)) return docs::wholeReturnRepeated();
  return {};
}

void SaleReturnRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  // Saved pending too, a return counts against what is left of its sales.
  posting::refuseReturnBeyondItsSales(docNo);
  // Only a whole return marks its sale; a free return leaves the mark alone, however much it takes
  // back.
  const QString sale = request.values.value(kSourceSale).toString();
  if (!sale.isEmpty()) docs::markReturnedWhole(wholeSaleReturn(), sale, docNo);
}

void SaleReturnRules::post(const QString& docNo) { postSaleReturn(docNo); }

posting::Verdict SaleReturnRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckSaleReturn(docNo, consent);
}

}  // namespace sales
