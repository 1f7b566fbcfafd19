/*
 * Connects warehousing of purchase receipts to the shared stock-movement code and writes the
 * return that closes a receipt's remainder. Three descriptors carry the connection: the document
 * kind, the movement from receipt lines to warehousing lines, and the form's queries and words;
 * most functions here only pass one of them on. A save that audits at once is checked for
 * over-receipt first, and posting and un-auditing use one shared document descriptor. Cancelling
 * the remainder reaches writeCancelInboundReturn through the movement descriptor; it writes the
 * return's lines and header, then money, ledger and stock, each step reading what the earlier ones
 * stored.
 */
#include "purchasing/warehousingrules.h"

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "platform/os/clock.h"
#include "purchasing/purchasekind.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// The price difference stands among the goods lines under this number but has no stock, so stock
// moves have to leave it out.
const QString kPriceDifference = u"00000000"_s;

QString todayText() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

docs::DocumentKind makeWarehousingKind() {
  docs::DocumentKind k = supplierDocumentKind();
  k.takeFacts(DocKind::Warehousing);
  // The tag is the receipt's, and the line dialog passes the same one; the staff tag and the print
  // kind are the document's own.
  k.tag = u"cgjh"_s;
  k.staffTag = u"rk"_s;
  k.caption = u"商品入库"_s;
  k.tabCaptions = {u"商品入库"_s, u"待审核入库单"_s, u"入库查询"_s, u"待入库单据查询"_s};
  k.rights.entry = 8;
  k.rights.audit = 9;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“入库查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的入库单，可以在“待审核\r\n\r\n入库单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核入库单"_s;
  k.messages.logDelete = u"删除商品入库单："_s;
  k.printing = {
      .templateFull = u"cgrk.fr3"_s, .templateNoCost = {}, .printKind = u"cgrk"_s, .listTitle = u"待审核入库单"_s};
  k.features = {.barcodePanel = true, .partyPanel = true};
  // These are the queries opened by warehousingqueries.cpp, apart from the picker's two and the
  // staged rows. A new list tab needs its query added here to be treated like the others.
  k.shape.closedQueries = {&TF_DataModule::Q_Rksp2, &TF_DataModule::Q_Rkd,  &TF_DataModule::Q_Rklist,
                           &TF_DataModule::Q_Rkhz2, &TF_DataModule::Q_Rkhz, &TF_DataModule::Q_Jhd,
                           &TF_DataModule::Q_Jhsp2};
  // The open-receipts tab: the receipts' amounts and their lines' prices and totals.
  k.columnRights = {costColumns(docs::KindGrid::MemberList, {u"j_yfje"_s, u"j_sfje"_s}),
                    costColumns(docs::KindGrid::MemberLines, {u"jh_taxdj"_s, u"jh_zje"_s})};
  k.pickerForm = u"TF_Cgrk_Add"_s;
  k.lineDialogForm = u"TF_Cgrk_Sele"_s;
  // A line is told apart by id2, the key of the receipt line, because the same goods can stand on
  // several receipt lines.
  k.lineGoods = u"id2"_s;
  return k;
}

// Declared ahead because receiptWarehousing stores its address, while the body stands further down
// next to the code it belongs to.
QString writeCancelInboundReturn(const docs::CancelStep& step);

}  // namespace

// The movement and form descriptors below take their table names from this one, which is built on
// first use, so no start-up order has to be kept.
const docs::DocumentKind& warehousingKind() {
  static const docs::DocumentKind kind = makeWarehousingKind();
  return kind;
}

// A receipt line's quantity jh_sl splits into warehoused jh_rksl, cancelled jh_qxsl and open.
const docs::StockMovementKind& receiptWarehousing() {
  // Example: 10 bought, 6 warehoused and 1 cancelled leaves 3 open. The receipt's names come from
  // its descriptor, so a renamed column follows by itself. cancelColumns lists the four values
  // that the cancel writer reads from each line; one left out here would reach the writer as
  // missing and be replaced by its default.
  static const docs::StockMovementKind kind{
      .direction = 1,
      .sourceLines = receiptKind().tables.lines,
      .sourceNumber = receiptKind().tables.number,
      .sourceQuantity = receiptKind().lineColumns.quantity,
      .moved = receiptKind().lineColumns.received,
      .cancelled = u"jh_qxsl"_s,
      .lines = warehousingKind().tables.lines,
      .lineNumber = warehousingKind().tables.number,
      .lineQuantity = u"rk_sl"_s,
      .lineSourceNumber = u"j_sn"_s,
      .lineDate = u"t_jhrq"_s,
      .sourceCaption = u"采购进货单"_s,
      .overText = u"已经完成入库或入库数量大于采购数量或已经取消入库，"_s,
      .repeatText = u"不能重复入库，请检查！"_s,
      .beyondOpenText = u"入库数量不能大于进货数量！"_s,
      .sourceHeader = receiptKind().tables.header,
      .sourceStatus = receiptKind().tables.status,
      .sourceWarehouse = receiptKind().tables.warehouse,
      .cancelColumns = {receiptKind().lineColumns.price, receiptKind().lineColumns.taxPrice,
                        receiptKind().lineColumns.taxRate, receiptKind().lineColumns.discount},
      .cancelQuestion =
          u"您的操作将取消当前单据所有未入库的商品，\r\n\r\n未入库的商品数量将不再入库，"
          u"\r\n\r\n将会自动生成一个新的采购退货单据\r\n\r\n冲平本单据未入库商品的"
          u"数量，确认吗？"_s,
      .writeCancelled = writeCancelInboundReturn};
  return kind;
}

const docs::MovementFormKind& warehousingForm() {
  // The open-receipt queries named here are the ones that openReceiptsWithOpenLines and
  // openOpenLines fill. Each query must stay paired with its own model, or a grid shows another
  // list's rows.
  static const docs::MovementFormKind kind{
      .movement = receiptWarehousing(),
      .header = warehousingKind().tables.header,
      .headerPrefix = u"rk"_s,
      .partyTable = u"jxc_ghsxx"_s,
      .partyPrefix = u"ghs"_s,
      .sourcePrefix = u"j"_s,
      .sourceDate = receiptKind().tables.date,
      .sourceLinePrefix = u"jh"_s,
      .entryLines = &TF_DataModule::Q_Rksp,
      .entryLinesModel = &TF_DataModule::D_Rksp,
      .openSources = &TF_DataModule::Q_Jhd,
      .openSourcesModel = &TF_DataModule::D_Jhd,
      .openLines = &TF_DataModule::Q_Jhsp2,
      .openLinesModel = &TF_DataModule::D_Jhsp2,
      .moveWord = u"入库"_s,
      .sourceWord = u"进货"_s,
      .partyCaption = u"供货商名称"_s,
      .partyWord = u"供货商"_s,
      .listPartyCaption = u"供货商名称"_s,
      .noBarcodeLine = u"没有找到与该条码匹配的商品，\r\n\r\n或收货已完成。请检查！"_s,
      .pendingExplanation = {},
      .partyLeadsLists = true};
  return kind;
}

// This and the two functions below pass the same movement descriptor, so the dialog, the entry and
// the save measure the open quantity by the same columns.
double openReceiptQuantity(const QString& id2) { return docs::openSourceQuantity(receiptWarehousing(), id2); }

QString warehousingQuantityRefusal(const QString& id2, double quantity) {
  return docs::movementQuantityRefusal(receiptWarehousing(), id2, quantity);
}

QString overReceiptMessage(const QString& docNo, const QString& operatorName) {
  return docs::overMovementMessage(receiptWarehousing(), docNo, operatorName);
}

// Over-receipt is tested here only when the save audits at once; a document saved as pending
// passes, since it moves no stock yet. The lines are looked up under the entry number and the
// current operator.
QString WarehousingRules::refuseSave(const docs::SaveRequest& request) const {
  if (!docs::DocumentService::auditsOnSave()) return {};
  return overReceiptMessage(request.values.value(kEntryNumber).toString(), curOperatorName);
}

void WarehousingRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  // Tests for the key and not for a filled value, so a supplier passed as empty is written too,
  // while a request without the key leaves the header's supplier alone. The status condition keeps
  // an audited header unchanged.
  if (request.values.contains(kSupplier))
    execSql(u"update jxc_rkd set ghs_sn = :s where gl_djh = :n and rk_status = 0"_s,
            {{u"s"_s, request.values.value(kSupplier)}, {u"n"_s, docNo}});
  docs::writeMovedTotal(warehousingForm(), docNo);
}

// Another operator's warehousing-in is taken back with the receipt's un-audit right.
const posting::MovementDocument& warehousingDocument() {
  // The flag "ct" has to equal the gl_flag that writeCancelInboundReturn puts on its ledger rows.
  // In the message, %1 stands for the warehousing document and %2 for the return that holds it.
  static const posting::MovementDocument kind{
      .tables = docs::movementTables(receiptWarehousing()),
      .kind = DocKind::Warehousing,
      .checkerRight = receiptKind().rights.unaudit,
      .cancelReturnFlag = u"ct"_s,
      .heldByCancelReturn =
          u"入库单：%1，至少有一种商品做了取消入库，\r\n\r\n请先取消审核退货单：%2，\r\n\r\n"
          "然后才能取消审核该入库单！"_s,
      .auditLog = u"审核入库单"_s};
  return kind;
}

void WarehousingRules::post(const QString& docNo) { posting::postMovement(warehousingDocument(), docNo); }

// Uses the descriptor that post used, so both work on the same tables and columns.
posting::Verdict WarehousingRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return posting::unCheckMovement(warehousingDocument(), docNo, consent);
}

// Turns an absent refusal into an empty string, so callers can test the text alone.
QString unauditRefusal(const QString& docNo) {
  const std::optional<posting::Verdict> refusal = posting::movementUnauditRefusal(warehousingDocument(), docNo);
  return refusal ? refusal->text : QString();
}

// Gives the confirmation in advance, so the caller has to have asked the user already. Any outcome
// other than done becomes false and its text is lost; unauditRefusal supplies the reason.
bool unauditWarehousing(const QString& docNo) {
  return posting::unCheckMovement(warehousingDocument(), docNo, {posting::Question::Confirmation}).isDone();
}

int takeWholeReceipt(docs::EntryState& entry, const QString& receiptNo) {
  return docs::takeWholeSource(receiptWarehousing(), entry, receiptNo);
}

namespace {

// Cancel-inbound's writer: an audited purchase return of the remainders at the receipt lines'
// prices, booked against the supplier, its ledger rows carrying the receipt line's id2 (by
// which un-auditing the return opens the remainder again), the book stock lowered.
QString writeCancelInboundReturn(const docs::CancelStep& step) {
  const QString today = todayText();
  const docs::DocumentTables& receipts = receiptKind().tables;
  const docs::DocumentKind& returns = returnKind();
  // The number is taken first because the lines, the header and the ledger rows are all tied
  // together by it.
  const QString returnNo = nextDocNo(returns.tables.lines, returns.tables.number, returns.prefix);
  double total = 0;
  const docs::StagedLineColumns& from = receiptKind().lineColumns;
  for (const docs::CancelledLine& c : step.lines) {
    // Null and missing values take the given default. For the discount that is 1, meaning full
    // price: 2 pieces at 5 give 10, where a default of 0 would make the line worth nothing.
    const auto number = [&](const QString& column, double ifNull) {
      const QVariant v = c.values.value(column);
      return v.isNull() ? ifNull : v.toDouble();
    };
    const double price = number(from.price, 0), taxPrice = number(from.taxPrice, 0);
    const double taxRate = number(from.taxRate, 0), discount = number(from.discount, 1);
    // The tax amount carries the line's discount, as the line total and the net amount do.
    const double net = roundTotal(c.quantity * price * discount);
    // Example: 3 pieces at 10, tax price 11.3, rate 13 and discount 0.9 give net 27, gross 30.51
    // and tax 3.51. Each amount is rounded by itself, so net plus tax can differ slightly from
    // gross after rounding.
    const double gross = roundTotal(c.quantity * taxPrice * discount);
    const double tax = roundTotal(c.quantity * price * discount * taxRate / 100);
    docs::insertRow(returns.tables.lines, {{returns.tables.number, returnNo},
                                           {u"th_dj"_s, price},
                                           {u"th_sl"_s, c.quantity},
                                           {u"th_zje"_s, gross},
                                           {u"g_sn"_s, c.goods},
                                           {u"a_name"_s, c.lineOperator},
                                           {u"th_je"_s, net},
                                           {u"th_tax"_s, taxRate},
                                           {u"th_taxdj"_s, taxPrice},
                                           {u"th_taxje"_s, tax},
                                           {u"th_dzl"_s, discount},
                                           {u"id2"_s, c.id2}});
    // Adds the rounded amounts, so the header's due equals the sum of the stored lines.
    total += gross;
  }

  const QString note = u"单据"_s + step.sourceNo + u"取消入库"_s;
  // Copies supplier, warehouse, handler and account from the receipt, which must have status 1 to
  // yield a row. The return is written as audited straight away. Its due is negated, so lines of
  // 30.51 store -30.51, and with 0 paid and settle mode 1 the whole amount goes to the supplier's
  // account.
  execSql(
      u"insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, th_hkje, u_sn, th_note, a_name, "
      "th_status, th_checker, th_chkrq, th_fpno, th_fpje, th_jsfs, th_kmmc, th_qk) "
      "select :t, ghs_sn, ck_sn, :today, :due, 0, 0, u_sn, :note, :op, 1, :op, :today, '', 0, 1, j_kmmc, 0 "
      "from [%1] where [%2] = :r and [%3] = 1 limit 1"_s.arg(receipts.header, receipts.number, receipts.status),
      {{u"t"_s, returnNo},
       {u"today"_s, today},
       {u"due"_s, -total},
       {u"note"_s, note},
       {u"op"_s, curOperatorName},
       {u"r"_s, step.sourceNo}});

  // The columns are taken by position, so their order must not change and the bare 0 and '' hold
  // the places of values a return does not have. The closing "is null" columns tell whether the
  // handler, supplier or warehouse record is missing.
  const posting::PostingHeader h = posting::readHeader(
      u"select h.th_thrq, h.ghs_sn, g.ghs_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.th_yfje, h.th_sfje, "
      "h.th_fpje, h.th_fpno, 0, 0, '', h.th_kmmc, h.th_note, h.th_jsfs, '', u.u_sn is null, g.ghs_sn is null, "
      "c.ck_sn is null from jxc_thd h left join jxc_user u on u.u_sn = h.u_sn "
      "left join jxc_ghsxx g on g.ghs_sn = h.ghs_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
      "where h.gl_djh = :n order by h.th_status desc, h.id limit 1"_s,
      returnNo, u"供货商"_s);
  // No cash moves: the full amount is booked as a negative change to due, account and invoice,
  // which lowers what is owed to the supplier.
  posting::bookDocumentMoney(h, {.partner = u"ghs"_s,
                                 .docKind = u"CT"_s,
                                 .docText = u"采购退货单"_s,
                                 .cashKind = u"采购退货"_s,
                                 .cash = 0,
                                 .due = -total,
                                 .accountChange = -total,
                                 .invoiceChange = -total,
                                 .invoiceDate = today});

  // The ledger rows carry the receipt line's id2, by which un-auditing the return opens the
  // cancelled quantity again.
  const qint64 before = posting::lastLedgerId();
  // Quantities and amounts are negated while prices stay positive: 3 returned pieces at 10 become
  // a quantity of -3 with a price of 10. The left join keeps a row for goods whose record is
  // missing.
  execSql(
      u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
      "gl_dj, gl_sl, gl_sysl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_fdmc, "
      "gl_dqkc, gl_kc, gl_kczje, gl_sqsl, gl_sqje, gl_lsj, gl_pjjj, gl_checker, gl_chkrq, gl_note, gl_tax, "
      "gl_taxdj, gl_taxje, gl_je, id2) "
      "select 'ct', :t, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.th_dj, -s.th_sl, "
      "-s.th_sl, -s.th_zje, 0, s.th_dzl, :uname, s.a_name, :ck, :ckname, :ghs, :ghsname, '', 0, 0, 0, 0, 0, 0, "
      "ifnull(g.g_pjjj, 0), :op, :today, :note, s.th_tax, s.th_taxdj, -s.th_taxje, -s.th_je, s.id2 "
      "from jxc_thsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :t order by s.id"_s,
      {{u"t"_s, returnNo},
       {u"rq"_s, today},
       {u"uname"_s, h.handlerName},
       {u"ck"_s, h.warehouseSn},
       {u"ckname"_s, h.warehouseName},
       {u"ghs"_s, h.partnerSn},
       {u"ghsname"_s, h.partnerName},
       {u"op"_s, curOperatorName},
       {u"today"_s, today},
       {u"note"_s, note}});

  // Only the book stock goes down: the cancelled goods never reached the warehouse.
  const QVector<posting::Row> moved = posting::rows(
      u"select g_sn, gl_sl, gl_dj from jxc_goodslist where id > :before and gl_djh = :t and g_sn <> :pd order by id"_s,
      {{u"before"_s, before}, {u"t"_s, returnNo}, {u"pd"_s, kPriceDifference}});
  // The cost walks are collected during the loop and run after it, when the stock of every moved
  // line has been changed.
  CostWalkPlan walks;
  for (const posting::Row& row : moved) {
    const QString goods = posting::text(row[0]);
    // The ledger quantity is already negative, so it is passed on without another change of sign.
    posting::moveStock(h.warehouseSn, goods, 0, posting::num(row[1]), 0, posting::num(row[2]));
    walks.add(goods, h.warehouseSn, today);
  }
  walks.run();
  // The count is of ledger rows without the price difference, so goods standing on two receipt
  // lines count twice.
  writeLog(u"增加采购退货单"_s + returnNo + u"，共"_s + QString::number(moved.size()) + u"种商品"_s);
  return returnNo;
}

}  // namespace

// The shared code gathers the open lines and calls the writer above through the descriptor's
// writeCancelled.
QString cancelInbound(const QString& receiptNo) { return docs::cancelOpenRemainder(receiptWarehousing(), receiptNo); }

// Staging keeps id2 and the receipt number with the row, which ties the quantity to one receipt
// line and not just to the goods.
void stageReceiptLine(const QString& goodsSn, double quantity, const QString& id2, const QString& receiptNo) {
  docs::stageSourceLine(goodsSn, quantity, id2, receiptNo);
}

}  // namespace purchasing
