/*
 * Describes the goods issue to the document frame as data and joins it to the posting engine.
 * Three descriptions, each built on first use and shared from then on, stack up: issueForm refers
 * to saleIssue and issueKind, so asking for it builds the others. IssueRules hands saving, posting
 * and un-auditing on to the engine, while cancelIssue reaches the engine through the writer stored
 * in saleIssue. The whole-sale check stands apart and compares a sale's open quantities with the
 * stock before everything on it is taken.
 */
#include "sales/spckrules.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/cancelissue.h"
#include "core/posting/postingerror.h"
#include "core/posting/postissue.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/movementform.h"
#include "documents/saveverdict.h"
#include "platform/ui/prompt.h"
#include "sales/customerkind.h"

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// Goods number that wholeSaleShortage leaves out, so a line carrying it never holds up a whole
// sale.
const QString kPriceDifference = u"00000000"_s;

docs::ColumnRight priceColumns(docs::KindGrids grids, const QStringList& columns) {
  return {grids, columns, {.priceRight = true}};
}

// Starts from the customer documents' common description; what is assigned after takeFacts
// replaces what the two earlier steps put in the same fields.
docs::DocumentKind makeIssueKind() {
  docs::DocumentKind k = customerDocumentKind();
  k.takeFacts(DocKind::Issue);
  k.tag = u"spck"_s;
  k.staffTag = u"ck"_s;
  k.caption = u"商品出库"_s;
  k.tabCaptions = {u"商品出库"_s, u"待审核出库单"_s, u"出库查询"_s, u"待出库单据查询"_s};
  k.captions.party = u"客户名称："_s;
  k.captions.warehouse = u"出货仓库："_s;
  k.captions.date = u"收货日期："_s;
  k.captions.numberLabel = u"jsn"_s;
  k.rights.entry = 6;
  k.rights.audit = 9;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“出库查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的出库单，可以在“待审核\r\n\r\n出库单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核出库单"_s;
  k.messages.logDelete = u"删除商品出库单："_s;
  k.printing = {
      .templateFull = u"spck.fr3"_s, .templateNoCost = {}, .printKind = u"spck"_s, .listTitle = u"待审核出库单"_s};
  k.features = {.barcodePanel = true, .partyPanel = true, .partyPanelAdds = false};
  k.shape.closedQueries = {&TF_DataModule::Q_Cksp,   &TF_DataModule::Q_Rksp2,  &TF_DataModule::Q_Rkd,
                           &TF_DataModule::Q_Rklist, &TF_DataModule::Q_Rkhz2,  &TF_DataModule::Q_Rkhz,
                           &TF_DataModule::Q_Lsxsd,  &TF_DataModule::Q_Lsxssp2};
  // The pending-sales tab: the sales' amounts and their lines' prices by the price right.
  k.columnRights = {priceColumns(docs::KindGrid::MemberList, {u"ls_yfje"_s, u"ls_sfje"_s}),
                    priceColumns(docs::KindGrid::MemberLines, {u"ls_taxdj"_s, u"ls_zje"_s})};
  k.pickerForm = u"TF_Spck_Add"_s;
  k.lineDialogForm = u"TF_Spck_Sele"_s;
  k.lineGoods = u"id2"_s;
  return k;
}

// Cancel-issue's writer: the remainders at the sale lines' prices, booked by the engine.
QString writeCancelIssueReturn(const docs::CancelStep& step) {
  QList<posting::CancelledIssueLine> lines;
  for (const docs::CancelledLine& c : step.lines) {
    // Reads one price column of the cancelled line, with a stand-by for null. Most fall back to 0,
    // but ls_dzl is a factor on the price and falls back to 1: a price of 50 stays 50, where 0
    // would wipe it out.
    const auto number = [&](const char* column, double ifNull) {
      const QVariant v = c.values.value(QString::fromLatin1(column));
      return v.isNull() ? ifNull : v.toDouble();
    };
    lines.append({c.id2, c.goods, c.lineOperator, c.quantity, number("ls_dj", 0), number("ls_taxdj", 0),
                  number("ls_tax", 0), number("ls_dzl", 1), number("ls_lsj", 0), number("ls_cbj", 0)});
  }
  // The number returned here is the new customer return's, and an error raised by the engine
  // passes through untouched.
  return posting::bookCancelledIssue(step.sourceNo, lines);
}

}  // namespace

const docs::DocumentKind& issueKind() {
  static const docs::DocumentKind kind = makeIssueKind();
  return kind;
}

const docs::StockMovementKind& saleIssue() {
  static const docs::StockMovementKind kind = [] {
    // Table and column names come from the engine's own list, so the form's proposals and the
    // posting work on the same fields. The names in cancelColumns are those writeCancelIssueReturn
    // looks up; change the two together.
    const posting::MovementTables& t = posting::goodsIssueTables();
    return docs::StockMovementKind{
        .direction = t.direction,
        .sourceLines = t.sourceLines,
        .sourceNumber = t.sourceNumber,
        .sourceQuantity = t.sourceQuantity,
        .moved = t.moved,
        .cancelled = t.cancelled,
        .lines = t.lines,
        .lineNumber = t.lineNumber,
        .lineQuantity = t.lineQuantity,
        .lineSourceNumber = u"gl_djh2"_s,
        .lineDate = u"t_jhrq"_s,
        .sourceCaption = t.sourceCaption,
        .overText = t.overText,
        .repeatText = t.repeatText,
        .beyondOpenText = u"出库数量不能大于销售数量！"_s,
        .sourceHeader = kindFacts(DocKind::Sale).header,
        .sourceStatus = kindFacts(DocKind::Sale).status,
        .sourceWarehouse = u"ck_sn"_s,
        .cancelColumns = {u"ls_dj"_s, u"ls_taxdj"_s, u"ls_tax"_s, u"ls_dzl"_s, u"ls_lsj"_s, u"ls_cbj"_s},
        .cancelQuestion =
            u"您的操作将取消当前未出库的单据，\r\n\r\n未出库的商品数量将不再出库，\r\n\r\n"
            u"将会自动生成一个新的销售单据\r\n\r\n冲平未出库商品的数量，确认吗？"_s,
        .writeCancelled = writeCancelIssueReturn};
  }();
  return kind;
}

const docs::MovementFormKind& issueForm() {
  // Everything the shared form, picker and line dialog need to act as a goods issue: they are all
  // constructed with this one object, so a change here reaches all three.
  static const docs::MovementFormKind kind{
      .movement = saleIssue(),
      .header = issueKind().tables.header,
      .headerPrefix = u"ck"_s,
      .partyTable = u"jxc_khxx"_s,
      .partyPrefix = u"kh"_s,
      .sourcePrefix = u"ls"_s,
      .sourceDate = u"ls_xsrq"_s,
      .sourceLinePrefix = u"ls"_s,
      .entryLines = &TF_DataModule::Q_Cksp,
      .entryLinesModel = &TF_DataModule::D_Cksp,
      .openSources = &TF_DataModule::Q_Lsxsd,
      .openSourcesModel = &TF_DataModule::D_Lsxsd,
      .openLines = &TF_DataModule::Q_Lsxssp2,
      .openLinesModel = &TF_DataModule::D_Lsxssp2,
      .moveWord = u"出库"_s,
      .sourceWord = u"销售"_s,
      .partyCaption = u"客户名称"_s,
      .partyWord = u"客户"_s,
      .listPartyCaption = u"客户商名称"_s,
      .noBarcodeLine = u"没有找到与该条码匹配的商品，\r\n\r\n或出库已完成。请检查！"_s,
      .pendingExplanation =
          u"说明：“待审核”的商品入库单只有变成“已审核”状态后，商品\n库才会发生变化。“已审核”状态的单据不允许再修改，“待审核”\n的单据允许修改。"_s,
      .partyLeadsLists = false,
      .listLayouts = {.pending = u"spckdsh.fr3"_s,
                      .documents = u"spckdjb.fr3"_s,
                      .summary = u"spckhzb.fr3"_s,
                      .detail = u"spckmxb.fr3"_s}};
  return kind;
}

QString IssueRules::refuseSave(const docs::SaveRequest& request) const {
  // An empty text lets the save go on. Without audit on save the document is only stored as
  // pending, so the over-issue check is not made at this point.
  if (!docs::DocumentService::auditsOnSave()) return {};
  return posting::overIssueMessage(request.values.value(docs::kMovementEntryNumber).toString(), curOperatorName);
}

void IssueRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest&) {
  docs::writeMovedTotal(issueForm(), docNo);
}

void IssueRules::post(const QString& docNo) { posting::postGoodsIssue(docNo); }

posting::Verdict IssueRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return posting::unCheckGoodsIssue(docNo, consent);
}

// The return is written by writeCancelIssueReturn, which saleIssue carries as writeCancelled.
QString cancelIssue(const QString& saleNo) { return docs::cancelOpenRemainder(saleIssue(), saleNo); }

QString wholeSaleShortage(const QString& saleNo, const QString& warehouseSn) {
  // Open is sold less issued less cancelled, nulls counting as 0: sold 10, issued 3 and cancelled
  // 2 leave 5, so a stock of 4 reports the goods and a stock of 5 does not. Ordering by s.id makes
  // the goods named the earliest such line.
  return queryValue(
      u"select s.g_sn from jxc_lsxssp s join jxc_kcsp k on k.g_sn = s.g_sn and k.ck_sn = :ck "
      "where s.gl_djh = :n and s.g_sn <> :pd and ifnull(s.ls_sl, 0) - ifnull(s.ls_cksl, 0) - ifnull(s.ls_qxsl, 0) > "
      "ifnull(k.kc_sl, 0) order by s.id limit 1"_s,
      {{u"n"_s, saleNo}, {u"ck"_s, warehouseSn}, {u"pd"_s, kPriceDifference}});
}

bool wholeSaleMayIssue(const QString& saleNo, const QString& warehouseSn) {
  const QString goods = wholeSaleShortage(saleNo, warehouseSn);
  // No goods number means no shortage, and the operator is not asked anything.
  if (goods.isEmpty()) return true;
  const QString lead = u"至少有一种商品库存小于出库数量，\r\n\r\n如：‘"_s + goods;
  // Both wordings are passed along, the refusal first and the question second; they share the lead
  // that names the goods found short.
  return docs::passVerdicts({docs::SaveVerdict::shortage(lead + u"’不能整单出库！"_s, lead + u"’继续出库吗？"_s)});
}

}  // namespace sales
