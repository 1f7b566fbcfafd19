/*
 * Describes the purchase receipt to the document frame and adds the receipt's own steps to saving
 * and auditing. A save is refused for a negative payment; once the header is in, the order, the
 * direct stock entry, the contract and the discount are handled in that order. An audit settles
 * the header's discount before the base class marks the document, and posting is handed to the
 * shared purchase posting. The warehousing rules read table and column names from the same
 * descriptor, so a change here reaches them too.
 */
#include "purchasing/receiptrules.h"

#include "core/amounts.h"
#include "core/contracts.h"
#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "purchasing/orderimport.h"
#include "purchasing/purchasekind.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// Starts from the settings shared by supplier documents and overrides what is particular to
// receipts. The order matters: linePrefix has to be set before the line columns and the line
// rights are built from it.
docs::DocumentKind makeReceiptKind() {
  docs::DocumentKind k = supplierDocumentKind();
  k.takeFacts(DocKind::Receipt);
  k.tag = u"cgjh"_s;
  k.staffTag = u"jh"_s;
  k.caption = u"采购进货"_s;
  k.tabCaptions = {u"采购进货"_s, u"待审核采购单"_s};
  k.linePrefix = u"jh"_s;
  k.lineColumns = purchaseLineColumns(k.linePrefix, true);
  k.rights.entry = 1;
  k.rights.audit = 6;
  k.rights.pendingAdd = 16;
  k.rights.pendingDelete = 17;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采\r\n\r\n购单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核进货单"_s;
  k.messages.logDelete = u"删除采购进货单："_s;
  k.messages.negativePaid = u"实付金额不能小于0，请重新输入！"_s;
  k.printing = {.templateFull = u"cgjh.fr3"_s,
                .templateNoCost = u"cgjh2.fr3"_s,
                .printKind = u"cgjh"_s,
                .listTitle = u"待审核采购进货单据表"_s,
                .layoutChoice = &csCs011,
                .layoutKind = u"cgjh"_s,
                .chosenTemplate = &rptPurchase};
  // The due box is built from the kind as filled so far, so fields assigned further down are not
  // seen by it.
  k.shape.due = purchaseDueBox(k);
  k.shape.accountColumn = u"j_kmmc"_s;
  k.shape.barcodeLine = &purchaseBarcodeLine;
  // Freight and invoice stay in sight while their settings are off, closed to typing.
  constexpr auto greyed = docs::SettingOff::Disables;
  // Settings are held by address, not by value: the descriptor is built once and lives as long as
  // the program, so a copied value would stay as it was at the first call.
  k.shape.extras = {.fields = {{docs::HeaderExtra::Settlement, u"结算方式："_s},
                               {docs::HeaderExtra::SourceNumber, u"原始单号："_s, &csYsdh},
                               {docs::HeaderExtra::InvoiceNumber, u"发票号："_s, &csKp, greyed},
                               {docs::HeaderExtra::InvoiceAmount, u"发票金额："_s, &csKp, greyed},
                               {docs::HeaderExtra::Freight, u"运费："_s, &csKddy, greyed},
                               {docs::HeaderExtra::Packing, u"包装费："_s, &csKddy, greyed},
                               {docs::HeaderExtra::WePay, u"我方付费"_s, &csKddy, greyed},
                               {docs::HeaderExtra::DirectStock, u"本单商品直接入库"_s, &csSprk},
                               {docs::HeaderExtra::Contract, {}, &csHt}},
                    .settleModes = u"cg"_s,
                    .sourceColumn = u"j_sn2"_s,
                    .contractParty = u"0"_s,
                    .contractNewMode = u"cgddadd"_s};
  k.features = {.barcodePanel = true,
                .barcodeOnKeyUp = false,
                .partyPanel = true,
                .account = true,
                .invoice = true,
                .freight = true,
                .contract = true,
                .newGoods = true};
  k.columnRights = purchaseLineRights(docs::KindGrid::EntryLines | docs::KindGrid::PendingLines, k.linePrefix, u"dj"_s);
  // These list columns hang on the same settings as their header fields above: csKddy for freight
  // and packing, csYsdh for the source number, csHt for the contract. Keep both sides in step, or
  // a column shows without its field.
  k.columnRights << costColumns(docs::KindGrid::PendingList, {u"j_yfje"_s, u"j_sfje"_s, u"wfje"_s, u"j_yhje"_s})
                 << docs::ColumnRight{docs::KindGrid::PendingList,
                                      {u"j_yf"_s, u"j_bzf"_s, u"j_yffs"_s},
                                      {.settings = {&csKddy}}}
                 << docs::ColumnRight{docs::KindGrid::PendingList, {u"j_sn2"_s}, {.settings = {&csYsdh}}}
                 << docs::ColumnRight{docs::KindGrid::PendingList, {u"ht_sn"_s}, {.settings = {&csHt}}};
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"jh_dj"_s, u"单价"_s},
                    {u"jh_dzl"_s, u"折扣"_s},      {u"dj"_s, u"折后价"_s},       {u"jh_sl"_s, u"数量"_s},
                    {u"jh_je"_s, u"金额"_s},       {u"jh_tax"_s, u"税率"_s},     {u"jh_taxdj"_s, u"含税单价"_s},
                    {u"jh_taxje"_s, u"税额"_s},    {u"jh_zje"_s, u"总金额"_s},   {u"jh_bz"_s, u"备注"_s}};
  // The picker is opened by class name, so renaming TF_Cgjh_Add means changing this string as
  // well; the compiler does not check it.
  k.pickerForm = u"TF_Cgjh_Add"_s;
  k.lineDialogForm = u"TF_Cgjh_Sele"_s;
  return k;
}

}  // namespace

// Built on the first call and then shared, so references to it or its fields stay valid until the
// program ends.
const docs::DocumentKind& receiptKind() {
  static const docs::DocumentKind kind = makeReceiptKind();
  return kind;
}

// A missing payment reads as 0 and passes, as does a payment of exactly 0.
QString ReceiptRules::refuseSave(const docs::SaveRequest& request) const {
  // The discount spreading never ends for a negative payment, and a negative payment is no
  // payment of a receipt.
  if (request.values.value(kPaid).toDouble() < 0) return kind().messages.negativePaid;
  return {};
}

void ReceiptRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  const docs::DocumentTables& t = kind().tables;
  const docs::StagedLineColumns& line = kind().lineColumns;
  // Called on every save, with an empty number when no order was taken into the receipt.
  markOrderTaken(request.values.value(kOrderImported).toString());
  // Setting received equal to quantity leaves nothing open on the lines: 10 bought and 10 received
  // gives warehousing no remainder to take in.
  if (request.values.value(kDirectIn).toBool())
    execSql(u"update [%1] set [%2] = [%3] where [%4] = :n"_s.arg(t.lines, line.received, line.quantity, t.number),
            {{u"n"_s, docNo}});
  const QString contract = request.values.value(kContract).toString();
  if (!contract.isEmpty()) linkContract(contract, request.partySn, docNo);
  // Only settle mode 0 turns the difference into discount: due 100 and paid 95 spreads 5. In mode
  // 1 the remainder stays payable. A missing mode reads as 0 and so counts as settled by the
  // amount paid.
  const double due = request.values.value(kDue).toDouble(), paid = request.values.value(kPaid).toDouble();
  if (request.values.value(kSettleMode).toInt() == 0 && !sameMoney(due, paid))
    balancePurchaseDiscount(docNo, due, paid);
}

void ReceiptRules::markAudited(const QString& docNo) {
  // Settled by the amount paid: what is left unpaid is the discount.
  const docs::DocumentTables& t = kind().tables;
  // Has to run before the base step below, because it touches only a header whose status is still
  // 0. With 100 due and 95 paid it stores a discount of 5; receipts in another settle mode keep
  // theirs.
  execSql(u"update [%1] set [%3_yhje] = [%3_yfje] - [%3_sfje] where [%2] = :n and [%4] = 0 and [%3_jsfs] = 0"_s.arg(
              t.header, t.number, t.headerPrefix, t.status),
          {{u"n"_s, docNo}});
  DocumentRules::markAudited(docNo);
}

void ReceiptRules::post(const QString& docNo) { postPurchaseReceipt(docNo); }

posting::Verdict ReceiptRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckPurchaseReceipt(docNo, consent);
}

}  // namespace purchasing
