/*
 * Defines the loss and the overflow as two document kinds made by one builder, and the rules that
 * post and un-audit them. The kinds differ in their basic facts, their word and their column
 * prefix; captions, messages, rights and forms are otherwise shared. Each kind and each rules
 * object is a single static instance, and the rules tell the kinds apart by address. The remaining
 * helpers give other forms the kind of a number, its word and a common column list.
 */
#include "stock/bsbyrules.h"

#include "core/posting/postlossoverflow.h"
#include "core/posting/uncheck.h"

using namespace Qt::StringLiterals;

namespace stock {

namespace {

// The declaration both kinds share, for the kind and its word; its columns are named by the
// header prefix ("bs", "by").
docs::DocumentKind lossOverflowKind(DocKind kind, const QString& word) {
  docs::DocumentKind k;
  // Must run first: the header prefix read next comes from these facts, and the column names and
  // the print kind are built from it.
  k.takeFacts(kind);
  const QString columns = k.tables.headerPrefix;
  // Both kinds bear the same tag, which is why the line dialog can use one "bsby" target for
  // either.
  k.tag = u"bsby"_s;
  k.staffTag = u"bsby"_s;
  k.caption = u"商品报损/报溢"_s;
  k.tabCaptions = {u"报损/报溢"_s, u"报损/报溢审核"_s, u"报损/报溢查询"_s};
  k.tables.warehouse = u"ck_sn"_s;
  k.staffFlag = u"u_kc"_s;
  k.rights.entry = 3;
  k.rights.audit = 10;
  k.messages.noLines = u"请选择商品！"_s;
  k.messages.noHandler = u"请选择经办人！"_s;
  k.messages.noWarehouse = u"请选择仓库！"_s;
  k.messages.saveAndAudit = u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的报损报溢单，可以在“待审核报损\r\n\r\n"
      "报溢单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核商品"_s + word + u"单"_s;
  k.messages.logDelete = u"删除商品"_s + word + u"单："_s;
  // The two templates serve both kinds; the print kind keeps them apart, as "spbs" and "spby".
  k.printing = {.templateFull = u"bsby.fr3"_s,
                .templateNoCost = u"bsby2.fr3"_s,
                .printKind = u"sp"_s + columns,
                .listTitle = u"待审核报损报溢单"_s};
  k.features.barcodePanel = false;
  k.captions.warehouse = u"仓库名称："_s;
  k.captions.date = word + u"日期："_s;
  k.captions.handler = u"经办人："_s;
  // Prices and amounts are costs.
  k.columnRights = {{docs::kLineGrids | docs::KindGrid::QueryList, {u"dj"_s, u"zje"_s}, {.costRight = true}}};
  // The entry's line query names the columns of either kind alike (dj, sl, zje, dnote).
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"dj"_s, u"单价"_s},
                    {u"sl"_s, u"数量"_s},          {u"zje"_s, u"总金额"_s},      {u"dnote"_s, u"备注"_s}};
  k.pickerForm = u"TF_Bsby_Add"_s;
  k.lineDialogForm = u"TF_Bsby_Sele"_s;
  // Lines use the header's prefix as well, so the price column is bs_dj for a loss and by_dj for
  // an overflow.
  k.linePrefix = columns;
  k.lineColumns.price = columns + u"_dj"_s;
  k.lineColumns.quantity = columns + u"_sl"_s;
  k.lineColumns.total = columns + u"_zje"_s;
  k.lineColumns.note = columns + u"_note"_s;
  k.lineColumns.noteLimit = 200;
  return k;
}

}  // namespace

const docs::DocumentKind& lossKind() {
  // Built at the first call and kept for the life of the program, so references to it stay valid
  // and its address can stand for the kind.
  static const docs::DocumentKind k = lossOverflowKind(DocKind::Loss, u"报损"_s);
  return k;
}

const docs::DocumentKind& overflowKind() {
  static const docs::DocumentKind k = lossOverflowKind(DocKind::Overflow, u"报溢"_s);
  return k;
}

const docs::DocumentKind& lossOverflowKindOf(const QString& docNo) {
  // Only the overflow's prefix is tested, so an empty number also ends up as a loss.
  return docNo.startsWith(overflowKind().prefix) ? overflowKind() : lossKind();
}

void LossOverflowRules::post(const QString& docNo) {
  // Compares addresses, so the rules must have been made with the object overflowKind() returns; a
  // copy of it would be posted as a loss.
  if (&kind_ == &overflowKind())
    postOverflow(docNo, auditOccasion());
  else
    postLoss(docNo, auditOccasion());
}

posting::Verdict LossOverflowRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  // Chosen by address as in post(); the caller's consent is passed on and the engine's verdict
  // returned unchanged.
  return &kind_ == &overflowKind() ? unCheckOverflow(docNo, consent) : unCheckLoss(docNo, consent);
}

LossOverflowRules& lossRules() {
  static LossOverflowRules rules(lossKind());
  return rules;
}

LossOverflowRules& overflowRules() {
  static LossOverflowRules rules(overflowKind());
  return rules;
}

QString lossOverflowWord(const docs::DocumentKind& kind) {
  // Compares prefixes rather than addresses, so a copied kind gets the right word too.
  return kind.prefix == overflowKind().prefix ? u"报溢"_s : u"报损"_s;
}

QString lossOverflowLineColumns(const docs::DocumentKind& kind) {
  // For the prefix "by" the quantity reads "s.by_sl as sl". The class name comes from a subquery
  // limited to one row, so a class number that occurs twice cannot double a document line.
  return u"s.id, s.gl_djh, s.g_sn, g.g_name, g.g_jm, (select gc_name from jxc_goodsclass where gc_sn = g.gc_sn "
         "order by id limit 1) "
         "as gc_name, s.%1_dj as dj, s.%1_sl as sl, s.%1_zje as zje, g.dw_name, g.gg_name, g.color_name, "
         "s.%1_note as dnote, s.a_name, g.g_sccs, g.g_bz"_s.arg(kind.linePrefix);
}

}  // namespace stock
