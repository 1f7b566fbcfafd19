/*
 * Describes the sale to the document frame and holds the rules for saving, auditing and
 * un-auditing it. On a save, refuseSave turns away a negative payment, saveVerdicts gathers the
 * questions and afterHeaderInsert completes the stored rows. Before an audit, auditVerdicts puts
 * the same questions from the stored rows instead of the request. The settlement mode divides both
 * paths: in mode 1 the unpaid rest is weighed against the customer's prepayment, in mode 0 it
 * becomes a discount.
 */
#include "sales/salerules.h"

#include "core/amounts.h"
#include "core/contracts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numberformat.h"
#include "core/posting/balances.h"
#include "core/posting/guards.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "sales/customerkind.h"
#include "sales/spxsimportdd.h"

using namespace Qt::StringLiterals;

namespace sales {

namespace {

// Starts from what customer documents have in common and overrides it for the sale. Settings such
// as csXsje or csKddy are given by address: the descriptor is built once, and a copied value would
// stay as it was at that moment.
docs::DocumentKind makeSaleKind() {
  docs::DocumentKind k = customerDocumentKind();
  k.takeFacts(DocKind::Sale);
  k.tag = u"spxs"_s;
  k.staffTag = u"xs"_s;
  k.caption = u"商品销售"_s;
  k.tabCaptions = {u"商品销售"_s, u"待审核销售单"_s};
  // Has to be set before saleLineColumns and saleLineRights below, which are both passed this
  // prefix.
  k.linePrefix = u"ls"_s;
  k.lineColumns = saleLineColumns(k.linePrefix, true);
  k.rights.entry = 1;
  k.rights.audit = 7;
  k.rights.pendingAdd = 21;
  k.rights.pendingDelete = 22;
  k.captions.party = u"客户名称："_s;
  k.captions.warehouse = u"出货仓库："_s;
  k.captions.date = u"出货日期："_s;
  k.captions.handler = u"经办人："_s;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销\r\n\r\n售单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核销售单"_s;
  k.messages.logDelete = u"删除商品销售单："_s;
  k.messages.negativePaid = u"实收金额不能小于0，请重新输入！"_s;
  k.printing = {.templateFull = u"spxs.fr3"_s,
                .templateNoCost = {},
                .printKind = u"spxs"_s,
                .listTitle = u"销售审核单据清单"_s,
                .listNeeds = {.priceRight = true},
                .layoutChoice = &csCs010,
                .layoutKind = u"spxs"_s,
                .chosenTemplate = &rptSale};
  k.shape.due = {.caption = u"应收金额："_s,
                 .totalColumn = u"ls_zje"_s,
                 .skipPriceDifference = true,
                 .paidFollows = &csXsje,
                 .needs = {.priceRight = true},
                 .dueColumn = u"ls_yfje"_s,
                 .paidColumn = u"ls_sfje"_s,
                 .settleColumn = u"ls_jsfs"_s};
  k.shape.accountColumn = u"ls_kmmc"_s;
  k.shape.extras = {.fields = {{docs::HeaderExtra::Settlement, u"结算方式："_s},
                               {docs::HeaderExtra::SourceNumber, u"原始单号："_s, &csYsdh},
                               {docs::HeaderExtra::Freight, u"运         费："_s, &csKddy},
                               {docs::HeaderExtra::Packing, u"包   装   费："_s, &csKddy},
                               {docs::HeaderExtra::WePay, u"我方付费"_s, &csKddy},
                               {docs::HeaderExtra::InvoiceNumber, u"发票号："_s, &csKp},
                               {docs::HeaderExtra::InvoiceAmount, u"发票金额："_s, &csKp},
                               {docs::HeaderExtra::DirectStock, u"本单商品直接出库"_s, &csSpck},
                               {docs::HeaderExtra::Contract, {}, &csHt}},
                    .settleModes = u"xs"_s,
                    .sourceColumn = u"gl_djh2"_s,
                    .wePayWhileDjshOn = true,
                    .contractParty = u"1"_s,
                    .contractNewMode = u"spddadd"_s};
  k.features.invoice = true;
  k.features.freight = true;
  k.features.contract = true;
  k.columnRights = saleLineRights(docs::KindGrid::EntryLines | docs::KindGrid::PendingLines, k.linePrefix, u"sj"_s);
  // These rights are appended after the assignment above, which would otherwise overwrite them.
  // The freight, source number and contract columns depend on the same settings as their header
  // fields in shape.extras, so a change to one belongs in the other as well.
  k.columnRights << docs::ColumnRight{docs::KindGrid::PendingList,
                                      {u"ls_yfje"_s, u"ls_sfje"_s, u"wfje"_s, u"ls_yhje"_s},
                                      {.priceRight = true}}
                 << docs::ColumnRight{docs::KindGrid::PendingList,
                                      {u"ls_yf"_s, u"ls_bzf"_s, u"ls_yffs"_s},
                                      {.settings = {&csKddy}}}
                 << docs::ColumnRight{docs::KindGrid::PendingList, {u"gl_djh2"_s}, {.settings = {&csYsdh}}}
                 << docs::ColumnRight{docs::KindGrid::PendingList, {u"ht_sn"_s}, {.settings = {&csHt}}};
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},     {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s},  {u"color_name"_s, u"颜色"_s}, {u"ls_lsj"_s, u"零售价"_s},
                    {u"ls_dj"_s, u"单价"_s},        {u"ls_dzl"_s, u"折扣"_s},     {u"sj"_s, u"折后价"_s},
                    {u"ls_sl"_s, u"数量"_s},        {u"ls_je"_s, u"金额"_s},      {u"ls_tax"_s, u"税率"_s},
                    {u"ls_taxdj"_s, u"含税单价"_s}, {u"ls_taxje"_s, u"税额"_s},   {u"ls_zje"_s, u"总金额"_s},
                    {u"ls_bz"_s, u"备注"_s}};
  k.pickerForm = u"TF_Spxs_Add"_s;
  k.lineDialogForm = u"TF_Spxs_Sele"_s;
  return k;
}

// The key must match the :n placeholder in the statements that use it.
QVariantMap byNumber(const QString& docNo) { return {{u"n"_s, docNo}}; }

}  // namespace

const docs::DocumentKind& saleKind() {
  static const docs::DocumentKind kind = makeSaleKind();
  return kind;
}

QString prepaymentQuestion(const QString& customerSn, double due, double paid) {
  if (!strToBool(csCs001)) return {};
  // A balance below zero is money paid in advance, so -500 becomes a prepayment of 500, and a
  // customer who owes 300 gets -300, which widens the shortfall. The far date keeps bookings dated
  // later than today in the balance.
  const double prepaid = -balanceAsOf(customerSn, u"kh"_s, u"0"_s, u"9999-12-31"_s).toDouble();
  // With 800 due, 100 paid and 500 prepaid, 200 are lacking and the question is asked; with 700
  // prepaid nothing is lacking. isZeroMoney keeps a tiny remainder of the floating-point
  // subtraction from raising the question.
  if (const double shortfall = due - paid - prepaid; shortfall <= 0 || isZeroMoney(shortfall)) return {};
  return u"该客户当前的预付款余额为："_s + moneyText(prepaid) +
         u"，\r\n\r\n不足以支付本单的金额。\r\n\r\n继续保存吗？"_s;
}

void markSalesOrderTaken(const QString& orderNo) { docs::markOrderTaken(salesOrderImport(), orderNo); }

QString SaleRules::refuseSave(const docs::SaveRequest& request) const {
  // A negative payment is no payment of a sale, and the discount spreading never ends for it.
  if (request.values.value(kPaid).toDouble() < 0) return kind().messages.negativePaid;
  return {};
}

docs::SaveVerdicts SaleRules::saveVerdicts(const QString& number, const docs::SaveRequest& request) const {
  docs::SaveVerdicts verdicts{docs::SaveVerdict::shortage(stockShortageMessage(number, request.warehouseSn, u"XS"_s))};
  // Only in mode 1 is the rest booked to the customer. A request without a settlement mode
  // converts to 0 and so skips the question.
  if (request.values.value(kSettleMode).toInt() == 1) {
    const QString question = prepaymentQuestion(request.partySn, request.values.value(kDue).toDouble(),
                                                request.values.value(kPaid).toDouble());
    if (!question.isEmpty()) verdicts << docs::SaveVerdict::ask(question);
  }
  return verdicts;
}

// Works on rows already stored under docNo, so it must run after the header and the lines are
// written. The order, direct issue and contract steps each depend on their own request value and
// are independent of one another.
void SaleRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  const QString dateTime = request.values.value(kDateTime).toString();
  // Without a time in the request the date stays as it was inserted. The status condition limits
  // the change to a pending header.
  if (!dateTime.isEmpty())
    execSql(u"update jxc_lsxsd set ls_xsrq = :d where gl_djh = :n and ls_status = 0"_s,
            {{u"d"_s, dateTime}, {u"n"_s, docNo}});
  markSalesOrderTaken(request.values.value(kOrderTaken).toString());
  // Issuing directly means that every line counts as fully issued: a line of 6 gets an issued
  // quantity of 6.
  if (request.values.value(kDirectOut).toBool())
    execSql(u"update jxc_lsxssp set ls_cksl = ls_sl where gl_djh = :n"_s, byNumber(docNo));
  const QString contract = request.values.value(kContract).toString();
  if (!contract.isEmpty()) linkContract(contract, request.partySn, docNo);
  const double due = request.values.value(kDue).toDouble(), paid = request.values.value(kPaid).toDouble();
  // In mode 0 the payment settles the sale, so 105 due and 100 paid leave 5 to be balanced as
  // discount. Equal amounts need no balancing, and refuseSave must have turned away a negative
  // payment before this point.
  if (request.values.value(kSettleMode).toInt() == 0 && !sameMoney(due, paid)) balanceSaleDiscount(docNo, due, paid);
}

void SaleRules::markAudited(const QString& docNo) {
  // The discount is written first because the statement only matches a header that is still
  // pending. It repeats the mode 0 rule from the stored amounts: 105 due less 100 paid gives 5. A
  // sale in mode 1 keeps its ls_yhje.
  execSql(u"update jxc_lsxsd set ls_yhje = ls_yfje - ls_sfje where gl_djh = :n and ls_status = 0 and ls_jsfs = 0"_s,
          byNumber(docNo));
  DocumentRules::markAudited(docNo);
}

void SaleRules::post(const QString& docNo) { postSale(docNo); }

posting::Verdict SaleRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckSale(docNo, consent);
}

// The paid amount is a parameter so that a caller can ask about a figure other than the stored
// one; auditVerdicts passes the stored one.
QString pendingPrepaymentQuestion(const QString& docNo, double paid) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select kh_sn, ls_jsfs, ifnull(ls_yfje, 0) as due from jxc_lsxsd where gl_djh = :n order by id limit 1"_s,
            byNumber(docNo));
  // An unknown number and any settlement other than "1" both end without a question.
  if (q.eof() || q.field(u"ls_jsfs"_s).asText() != u"1") return {};
  return prepaymentQuestion(q.field(u"kh_sn"_s).asText(), q.field(u"due"_s).asNumber(), paid);
}

docs::SaveVerdicts auditVerdicts(const QString& docNo) {
  const QString warehouse = queryValue(u"select ck_sn from jxc_lsxsd where gl_djh = :n order by id limit 1"_s,
                                       byNumber(docNo));
  // A missing header row gives an empty text, which converts to 0.
  const double paid = queryValue(u"select ifnull(ls_sfje, 0) from jxc_lsxsd where gl_djh = :n order by id limit 1"_s,
                                 byNumber(docNo))
                          .toDouble();
  docs::SaveVerdicts verdicts{docs::SaveVerdict::shortage(stockShortageMessage(docNo, warehouse, u"XS"_s))};
  const QString question = pendingPrepaymentQuestion(docNo, paid);
  if (!question.isEmpty()) verdicts << docs::SaveVerdict::ask(question);
  return verdicts;
}

}  // namespace sales
