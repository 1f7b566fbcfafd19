/*
 * Describes the stocktaking sheet to the document frame and ties its saving, audit and un-audit to
 * the posting functions. stocktakeKind supplies the tables, captions, rights and forms as one
 * shared constant, while StocktakeRules holds the behaviour and keeps no state of its own. A sheet
 * is tested twice, when it is saved and again when it is posted, because goods can move while it
 * is pending.
 */
#include "stock/kcpdrules.h"

#include "core/dbo.h"
#include "core/posting/postingerror.h"
#include "core/posting/poststocktake.h"
#include "core/posting/uncheck.h"

using namespace Qt::StringLiterals;

namespace stock {

const docs::DocumentKind& stocktakeKind() {
  static const docs::DocumentKind kind = [] {
    docs::DocumentKind k;
    k.takeFacts(DocKind::Stocktake);
    k.tag = u"kcpd"_s;
    k.staffTag = u"kcpd"_s;
    k.caption = u"库存盘点"_s;
    k.tabCaptions = {u"库存盘点单"_s, u"待审核盘点单"_s, u"库存盘点查询"_s};
    k.tables.warehouse = u"ck_sn"_s;
    // The sheet's own audit check stands in for the guard: it is the stocktaking itself.
    k.stocktakeGuard = false;
    k.staffFlag = u"u_kc"_s;
    k.numbering.renumberOnDateExit = true;
    k.numbering.resetPurgesLeftovers = true;
    k.rights.entry = 2;
    k.rights.audit = 9;
    k.messages.noLines = u"单据中没有业务发生，不能保存！"_s;
    k.messages.noHandler = u"请选择经办人！"_s;
    k.messages.noWarehouse = u"请选择盘点仓库！"_s;
    k.messages.saveAndAudit =
        u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存盘点查询”功能中取消审核！"_s;
    k.messages.savePending =
        u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，可以在“待审核\r\n\r\n单据”面板中，"
        "进行修改及审核操作！"_s;
    k.messages.logPending = u"增加库存盘点单"_s;
    k.messages.logDelete = u"删除库存盘点单："_s;
    k.printing.templateFull = u"kcpdd.fr3"_s;
    k.printing.printKind = u"kcpd"_s;
    k.printing.listTitle = u"待审核库存盘点单"_s;
    k.features.barcodePanel = false;
    k.captions.warehouse = u"盘点仓库："_s;
    k.captions.date = u"开单日期："_s;
    k.captions.handler = u"经办人："_s;
    k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                      {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"pd_sl"_s, u"盘点数量"_s},
                      {u"kc_sl"_s, u"库存数量"_s}};
    // Both forms are named by text, so the compiler won't notice when one of these classes is
    // renamed.
    k.pickerForm = u"TF_Kcpd_Add"_s;
    k.lineDialogForm = u"TF_Kcpd_Sele"_s;
    k.linePrefix = u"pd"_s;
    // A staged row: ts_dj the physical stock, ts_sl the count, ts_je the book stock, ts_zje the
    // profit or loss, ts_dzl the unit cost.
    k.lineColumns.price = u"kc_sl"_s;
    // TF_Kcpd_Sele fills staged rows by this mapping. The workbook import lays out the same ts_
    // columns differently: there ts_dj is the cost, ts_zje the physical stock and ts_dzl the
    // verdict.
    k.lineColumns.quantity = u"pd_sl"_s;
    k.lineColumns.amount = u"kc_zsl"_s;
    k.lineColumns.total = u"pd_zje"_s;
    k.lineColumns.discount = u"pd_dj"_s;
    return k;
  }();
  return kind;
}

docs::SaveVerdicts StocktakeRules::saveVerdicts(const QString& number, const docs::SaveRequest& request) const {
  const QString refusal = posting::stocktakeSaveRefusal(number, request.date);
  // An empty text means no objection, and the empty list of verdicts lets the save go on.
  if (refusal.isEmpty()) return {};
  return {docs::SaveVerdict::refuse(refusal)};
}

void StocktakeRules::post(const QString& docNo) {
  // Should several header rows share the number, the one with the highest pd_status gives the
  // date.
  const QString date = queryValue(u"select pd_rq from jxc_kcpd where gl_djh = :n order by pd_status desc limit 1"_s,
                                  {{u"n"_s, docNo}});
  const QString block = posting::stocktakeAuditBlock(docNo, date);
  // Thrown before postStocktake runs, so a refused sheet leaves the stock untouched.
  if (!block.isEmpty()) throw PostingRefused(block);
  posting::postStocktake(docNo);
}

posting::Verdict StocktakeRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckStocktake(docNo, consent);
}

StocktakeRules& stocktakeRules() {
  static StocktakeRules rules;
  return rules;
}

}  // namespace stock
