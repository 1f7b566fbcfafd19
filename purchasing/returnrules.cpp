#include "purchasing/returnrules.h"

#include "core/posting/guards.h"
#include "core/posting/postpurchase.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "purchasing/wholereturn.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

docs::DocumentKind makeReturnKind() {
  docs::DocumentKind k;
  k.prefix = u"CT"_s;
  k.tag = u"cgth"_s;
  k.staffTag = u"th"_s;
  k.caption = u"采购退货"_s;
  k.tabCaptions = {u"采购退货"_s, u"待审核退货单"_s};
  k.tables = {.header = u"jxc_thd"_s,
              .lines = u"jxc_thsp"_s,
              .number = u"gl_djh"_s,
              .date = u"th_thrq"_s,
              .status = u"th_status"_s,
              .checker = u"th_checker"_s,
              .checkDate = u"th_chkrq"_s,
              .note = u"th_note"_s,
              .handler = u"u_sn"_s,
              .party = u"ghs_sn"_s,
              .warehouse = u"ck_sn"_s};
  k.noteLimit = 200;
  k.party = docs::PartyKind::Supplier;
  k.warehouse = docs::WarehouseMode::One;
  k.amountSign = -1;
  k.staffFlag = u"u_cg"_s;
  k.numbering = {.resetFromLines = false,
                 .renumberOnDateChange = true,
                 .renumberOnDateExit = false,
                 .renumberOnAdd = true,
                 .renumberOnSave = true,
                 .resetPurgesLeftovers = false};
  k.rights = {.module = u"cggl"_s, .entry = 2, .audit = 7, .unaudit = 11, .pendingAdd = 0, .pendingDelete = 0};
  k.messages = {.noLines = u"单据中没有业务发生，不能保存！"_s,
                .noParty = u"请选择供货商！"_s,
                .noHandler = u"请选择经办人！"_s,
                .noWarehouse = u"请选择仓库！"_s,
                .saveAndAudit = u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”功能中取消审核！"_s,
                .savePending = u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，可以在“待审核\r\n\r\n退货单”面板中，进行修改及审核操作！"_s,
                .logPending = u"增加未审核采购退货单"_s,
                .logDelete = u"删除采购退货单："_s,
                .negativePaid = {}};
  k.printing = {.templateFull = u"cgth.fr3"_s,
                .templateNoCost = u"cgth2.fr3"_s,
                .printKind = u"cgth"_s,
                .listTitle = u"采购退货审核单据清单"_s};
  k.features = {.barcodePanel = false,
                .barcodeOnKeyUp = false,
                .partyPanel = true,
                .totals = true,
                .settlement = false,
                .account = true,
                .invoice = true,
                .freight = false,
                .contract = false};
  k.pickerForm = u"TF_Cgth_Add"_s;
  k.lineDialogForm = u"TF_Cgth_Sele"_s;
  return k;
}

}  // namespace

const docs::DocumentKind& returnKind() {
  static const docs::DocumentKind kind = makeReturnKind();
  return kind;
}

QString returnShortage(const QString& docNo, const QString& warehouseSn) {
  return stockShortageMessage(docNo, warehouseSn, u"CT"_s);
}

QString ReturnRules::refuseSave(const docs::SaveRequest& request) const {
  const QString receipt = request.values.value(kSourceReceipt).toString();
  if (!receipt.isEmpty() && receiptReturnedWhole(receipt)) return wholeReturnRepeated();
  // The number is still the provisional one here: the operator's lines are under it.
  if (!strToBool(csKc)) return returnShortage(request.values.value(u"number"_s).toString(), request.warehouseSn);
  return {};
}

void ReturnRules::afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) {
  const QString receipt = request.values.value(kSourceReceipt).toString();
  if (!receipt.isEmpty()) markReturnedWhole(receipt, docNo);
}

void ReturnRules::post(const QString& docNo) { postPurchaseReturn(docNo); }

void ReturnRules::unaudit(const QString& docNo) { unCheckPurchaseReturn(docNo); }

}  // namespace purchasing
