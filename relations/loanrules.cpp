/*
 * Describes the customer loan to the document frame and supplies the rules that differ for it. The
 * descriptor is built once and shared; the rule object returns it and passes stock checks, posting
 * and the reversal of an audit to the core functions. Two further helpers serve the loan forms: a
 * stock check on a loan already saved, and the count of days used for rent.
 */
#include "relations/loanrules.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/guards.h"
#include "core/posting/postloan.h"
#include "core/posting/uncheck.h"
#include "documents/documentservice.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// Starts from the facts registered for DocKind::Loan and then sets the loan's own values, so
// takeFacts has to stay ahead of the assignments or it could overwrite them.
docs::DocumentKind makeLoanKind() {
  docs::DocumentKind k;
  k.takeFacts(DocKind::Loan);
  k.tag = u"khjh"_s;
  k.staffTag = u"khjh"_s;
  k.caption = u"客户借货管理"_s;
  k.tabCaptions = {u"客户借货"_s, u"待审核借货单"_s, u"借货查询"_s};
  k.tables.party = u"kh_sn"_s;
  k.tables.warehouse = u"ck_sn"_s;
  k.party = docs::PartyKind::Customer;
  k.staffFlag = u"u_xs"_s;
  // Loans are numbered over their lines, where the returns' numbers stand too.
  k.numbering.resetFromLines = true;
  k.rights.entry = 4;
  k.rights.audit = 4;
  k.messages.noLines = u"还没有添加商品信息，不能保存！"_s;
  k.messages.noParty = u"请选择客户！"_s;
  k.messages.noHandler = u"请选择经办人！"_s;
  k.messages.noWarehouse = u"请选择仓库！"_s;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“借货查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的借货单，可以在“待审核借货\r\n\r\n"
      "单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核借货单"_s;
  k.messages.logDelete = u"删除客户借货单："_s;
  k.printing.templateFull = u"khjh.fr3"_s;
  k.printing.printKind = u"khjh"_s;
  k.printing.listTitle = u"待审核借货单"_s;
  k.features = {.barcodePanel = false, .partyPanel = true, .partyPanelAdds = false};
  k.captions.party = u"客户名称："_s;
  k.captions.warehouse = u"借货仓库："_s;
  k.captions.date = u"借货日期："_s;
  // These are the same six datasets that the loan queries open. One added there belongs in this
  // list too.
  k.shape.closedQueries = {&TF_DataModule::Q_Khjh3, &TF_DataModule::Q_Khjh5, &TF_DataModule::Q_Khjh6,
                           &TF_DataModule::Q_Thxs,  &TF_DataModule::Q_Dhxsd, &TF_DataModule::Q_Dhxssp};
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"jh_sl"_s, u"数量"_s},
                    {u"jh_zj"_s, u"租金"_s},       {u"jh_yj"_s, u"押金"_s},      {u"jh_kmmc"_s, u"收款账户"_s}};
  // The forms are named by text, so renaming the line dialog's class means changing the string
  // here as well.
  k.pickerForm = u"TF_Khjhgl_Add"_s;
  k.lineDialogForm = u"TF_Khjhgl_Sele"_s;
  k.linePrefix = u"jh"_s;
  // These names have to match the columns the line dialog writes: cost price, quantity and their
  // product. Rent and deposit are not part of the line total.
  k.lineColumns.price = u"jh_dj"_s;
  k.lineColumns.quantity = u"jh_sl"_s;
  k.lineColumns.total = u"jh_zje"_s;
  return k;
}

}  // namespace

// Built on the first call and then kept, so references to it stay valid while the program runs.
const docs::DocumentKind& loanKind() {
  static const docs::DocumentKind kind = makeLoanKind();
  return kind;
}

// Works from the saved header, since only the number is known here. If several loan headers carry
// the number, the one with the highest status decides the warehouse, then the lowest id.
QString loanShortage(const QString& docNo) {
  const QString warehouse = queryValue(
      u"select ck_sn from jxc_khjh where gl_djh = :n and jh_flag = 'jh' order by jh_status desc, id limit 1"_s,
      {{u"n"_s, docNo}});
  return stockShortageMessage(docNo, warehouse, u"JH"_s);
}

// Takes the warehouse from the save request, where loanShortage has to look it up from the header.
docs::SaveVerdicts LoanRules::saveVerdicts(const QString& number, const docs::SaveRequest& request) const {
  return {docs::SaveVerdict::shortage(stockShortageMessage(number, request.warehouseSn, u"JH"_s))};
}

void LoanRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest&) {
  // The frame logs a loan that stays pending; one audited at once is logged the same way.
  if (!docs::DocumentService::auditsOnSave()) return;
  // The entry tells how many lines the document has under the current operator's name, so the
  // lines must already be stored under this number when this runs.
  const QString lines = queryValue(u"select count(*) from jxc_khjhsp where gl_djh = :n and a_name = :op"_s,
                                   {{u"n"_s, docNo}, {u"op"_s, curOperatorName}});
  writeLog(loanKind().messages.logPending + docNo + u"，共"_s + lines + u"种商品"_s);
}

void LoanRules::post(const QString& docNo) { posting::postCustomerLoan(docNo); }

posting::Verdict LoanRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckCustomerLoan(docNo, consent);
}

// One shared object is enough, as the class adds no data members of its own.
LoanRules& loanRules() {
  static LoanRules rules;
  return rules;
}

// Only the first ten characters count, so a time after the date is ignored. A loan of 1 March seen
// on 5 March gives 4 + 1 = 5 days, and one made today gives 1. A date that cannot be read also
// counts as one day, so rent is still computed for it.
double daysLent(const QString& loanDate) {
  const QDate from = QDate::fromString(loanDate.left(10), u"yyyy-MM-dd"_s);
  return from.isValid() ? double(from.daysTo(qos::Clock::today()) + 1) : 1;
}

}  // namespace relations
