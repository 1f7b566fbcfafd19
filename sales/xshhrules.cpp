/*
 * Describes the exchange to the document frame and supplies the steps that differ from other
 * documents. The kind is a table of captions, columns, rights and messages, built once from the
 * customer documents' kind and the sale's messages and then adjusted. The rules work on a document
 * number: the same shortage check serves saving and auditing, marking as audited first settles the
 * discount, and posting and un-auditing are handed to the posting functions.
 */
#include "sales/xshhrules.h"

#include "core/dbo.h"
#include "core/posting/guards.h"
#include "core/posting/postexchange.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "sales/customerkind.h"
#include "sales/salerules.h"

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// Starts from what customer documents share and overrides it step by step; a later assignment
// wins, so the order of the lines matters.
docs::DocumentKind makeExchangeKind() {
  docs::DocumentKind k = customerDocumentKind();
  k.takeFacts(DocKind::Exchange);
  k.tag = u"spxs"_s;
  k.staffTag = u"xs"_s;
  k.caption = u"商品换货"_s;
  k.tabCaptions = {u"商品换货"_s, u"待审核换货单"_s, u"商品销售查询"_s};
  k.linePrefix = u"ls"_s;
  // The line's issued side; the taken-back side (ls_dj2, ls_sl2) is the exchange's own.
  k.lineColumns.price = u"ls_dj"_s;
  k.lineColumns.quantity = u"ls_sl"_s;
  k.lineColumns.total = u"ls_zje"_s;
  k.lineColumns.note = u"ls_bz"_s;
  k.rights.entry = 14;
  k.rights.audit = 15;
  k.captions.party = u"客户名称："_s;
  k.captions.warehouse = u"换货仓库："_s;
  k.captions.date = u"出货日期："_s;
  k.captions.handler = u"经办人："_s;
  // The sale's questions and log text; no refusal of a negative payment.
  k.messages = saleKind().messages;
  // These changes have to stay below the copy of the sale's messages, which replaces the whole
  // set.
  k.messages.negativePaid.clear();
  k.messages.logDelete = u"删除商品换货单："_s;
  k.printing = {.templateFull = u"xshh.fr3"_s,
                .templateNoCost = {},
                .printKind = u"xshh"_s,
                .listTitle = u"换货审核单据清单"_s,
                .listNeeds = {.priceRight = true}};
  // The due sums every operator's goods lines of the number; a pending exchange settled "1"
  // keeps its paid amount while csXsje is on.
  k.shape.due = saleDueBox(k);
  // Set after saleDueBox, whose result replaces the whole due box and would overwrite this
  // function.
  k.shape.due.paidOfDue = &exchangePaidOfDue;
  k.shape.accountColumn = u"ls_kmmc"_s;
  k.shape.extras = {.fields = {{docs::HeaderExtra::SourceNumber, u"原始单号："_s}}, .sourceColumn = u"gl_djh2"_s};
  k.features.barcodePanel = false;
  k.features.partyPanelAdds = false;
  k.features.startsToday = true;
  const docs::KindGrids lines = docs::KindGrid::EntryLines | docs::KindGrid::PendingLines | docs::KindGrid::QueryLines;
  // The ls_ price columns are ruled for QueryList as well, because the query tab's "明细表" shows
  // exchange lines in its main list.
  k.columnRights = {{lines, {u"ls_dj"_s, u"ls_dj2"_s, u"ls_zje"_s}, {.priceRight = true}},
                    {docs::KindGrid::PendingList | docs::KindGrid::QueryList,
                     {u"ls_yfje"_s, u"ls_sfje"_s, u"yfje"_s, u"sfje"_s, u"zje"_s},
                     {.priceRight = true}},
                    {docs::KindGrid::QueryList, {u"ls_dj"_s, u"ls_dj2"_s, u"ls_zje"_s}, {.priceRight = true}}};
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"ls_dj"_s, u"换出单价"_s},
                    {u"ls_sl"_s, u"换出数量"_s},   {u"ls_dj2"_s, u"退回单价"_s}, {u"ls_sl2"_s, u"退回数量"_s},
                    {u"ls_zje"_s, u"总金额"_s},    {u"ls_bz"_s, u"备注"_s}};
  k.pickerForm = u"TF_Xshh_Add"_s;
  k.lineDialogForm = u"TF_Xshh_Sele"_s;
  return k;
}

}  // namespace

const docs::DocumentKind& exchangeKind() {
  static const docs::DocumentKind kind = makeExchangeKind();
  return kind;
}

docs::SaveVerdict exchangeShortage(const QString& docNo, const QString& warehouseSn) {
  return docs::SaveVerdict::shortage(stockShortageMessage(docNo, warehouseSn, u"XH"_s));
}

// The warehouse comes from the request, that is from the header being saved; exchangeAuditVerdicts
// has no request and reads the stored one.
docs::SaveVerdicts ExchangeRules::saveVerdicts(const QString& number, const docs::SaveRequest& request) const {
  return {exchangeShortage(number, request.warehouseSn)};
}

void ExchangeRules::markAudited(const QString& docNo) {
  // Due 100 and paid 90 under settlement 0 book a discount of 10. The update looks for ls_status =
  // 0, so it must run before the base method sets the audited status; afterwards it would find no
  // row.
  execSql(u"update jxc_xshhd set ls_yhje = ls_yfje - ls_sfje where gl_djh = :n and ls_status = 0 and ls_jsfs = 0"_s,
          {{u"n"_s, docNo}});
  DocumentRules::markAudited(docNo);
}

void ExchangeRules::post(const QString& docNo) { postExchange(docNo); }

posting::Verdict ExchangeRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckExchange(docNo, consent);
}

docs::SaveVerdicts exchangeAuditVerdicts(const QString& docNo) {
  // Should several header rows carry the number, the one with the lowest id decides the warehouse.
  const QString warehouse = queryValue(u"select ck_sn from jxc_xshhd where gl_djh = :n order by id limit 1"_s,
                                       {{u"n"_s, docNo}});
  return {exchangeShortage(docNo, warehouse)};
}

}  // namespace sales
