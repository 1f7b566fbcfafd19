/*
 * Describes the stock transfer to the document frame and supplies its prices, save checks and
 * posting. The descriptor is built once, and TransferRules returns it beside the checks and the
 * calls that post a transfer or take it back. The price functions read csDbdj at each call, and
 * the descriptor's column rights point at such functions, so both follow the setting although the
 * descriptor is not rebuilt. The shortage checks share stockShortageMessage and differ in where
 * the source warehouse comes from: the stored header or the save request.
 */
#include "stock/kcdbrules.h"

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/posting/guards.h"
#include "core/posting/posttransfer.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"

using namespace Qt::StringLiterals;

namespace stock {

namespace {

// The amount is at the sale price under csDbdj "1", at cost otherwise.
bool showsAmount() { return valuesAtSalePrice() || canSeeCost; }

docs::DocumentKind makeTransferKind() {
  docs::DocumentKind k;
  k.takeFacts(DocKind::Transfer);
  k.tag = u"kcdb"_s;
  k.staffTag = u"kcdb"_s;
  k.caption = u"库存调拨"_s;
  k.tabCaptions = {u"库存调拨单"_s, u"待审核调拨单"_s, u"库存调拨查询"_s};
  k.tables.warehouse = u"ck_out"_s;
  k.tables.targetWarehouse = u"ck_in"_s;
  k.warehouse = docs::WarehouseMode::SourceAndTarget;
  k.staffFlag = u"u_kc"_s;
  // Leaving the date field draws the number of the date shown, changed or not.
  k.numbering.renumberOnDateExit = true;
  k.rights.entry = 1;
  k.rights.audit = 8;
  k.messages.noLines = u"没有调拨商品，不能保存！"_s;
  k.messages.noHandler = u"请选择经办人！"_s;
  k.messages.noWarehouse = u"请选择调出仓库！"_s;
  k.messages.saveAndAudit =
      u"单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存调拨查询”功能中取消审核！"_s;
  k.messages.savePending =
      u"单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的调拨单，可以在“待审核调\r\n\r\n拨单”面板中，进行修改及审核操作！"_s;
  k.messages.logPending = u"增加未审核库存调拨单"_s;
  k.messages.logDelete = u"删除库存调拨单："_s;
  k.printing.templateFull = u"kcdbd.fr3"_s;
  k.printing.printKind = u"kcdb"_s;
  k.printing.listTitle = u"待审核库存调拨货品单据表"_s;
  k.printing.listNeeds = {.costRight = true};  // the list prints the transfers' values
  k.printing.chosenTemplate = &rptTransfer;    // kcdbd.fr3, or kcdbd2.fr3 under csDbdj "1"
  k.features = {.barcodePanel = true, .barcodeOnKeyUp = true};
  k.captions.warehouse = u"调出仓库："_s;
  k.captions.date = u"调拨日期："_s;
  k.captions.handler = u"经办人："_s;
  k.shape.closedQueries = {&TF_DataModule::Q_Dbdjb, &TF_DataModule::Q_Dbdjb1, &TF_DataModule::Q_Dbhzb,
                           &TF_DataModule::Q_Dbhzb1, &TF_DataModule::Q_Dbmxb};
  const docs::KindGrids lines = docs::kLineGrids | docs::KindGrid::QueryList;
  // The conditions are stored as function addresses, not results, because this code runs once
  // while csDbdj and canSeeCost are read later. Under csDbdj "1" db_sj is shown, db_dj is hidden
  // and the amounts appear even without canSeeCost; otherwise db_dj takes the place of db_sj and
  // the amounts need canSeeCost.
  k.columnRights = {{lines, {u"db_dj"_s}, {.costRight = true, .holds = &showsUnitPrice}},
                    {lines, {u"db_sj"_s}, {.holds = &valuesAtSalePrice}},
                    {lines, {u"db_zje"_s, u"zje"_s}, {.holds = &showsAmount}}};
  k.lineCaptions = {{u"g_sn"_s, u"商品编号"_s},    {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"db_dj"_s, u"单价"_s},
                    {u"db_sj"_s, u"售价"_s},       {u"db_sl"_s, u"数量"_s},      {u"db_zje"_s, u"总金额"_s}};
  k.pickerForm = u"TF_Kcdb_Add"_s;
  k.lineDialogForm = u"TF_Kcdb_Sele"_s;
  k.linePrefix = u"db"_s;
  k.lineColumns.price = u"db_dj"_s;
  k.lineColumns.quantity = u"db_sl"_s;
  k.lineColumns.total = u"db_zje"_s;
  k.lineColumns.salePrice = u"db_sj"_s;
  return k;
}

}  // namespace

const docs::DocumentKind& transferKind() {
  // Built on the first call and kept until the program ends, so callers may hold the reference. A
  // setting copied into the descriptor as a plain value would stay as it was at that first call.
  static const docs::DocumentKind kind = makeTransferKind();
  return kind;
}

bool valuesAtSalePrice() { return csDbdj == u"1"; }

bool showsUnitPrice() { return !valuesAtSalePrice(); }

double transferUnitPrice(const QString& goodsSn, const QString& sourceSn, const QString& date) {
  // Under "2" the warehouse and date play no part: the price is the one on the goods' card, the
  // same in every warehouse.
  if (csDbdj == u"2")
    return queryValue(u"select ifnull(g_jj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}}).toDouble();
  return costPriceAt(goodsSn, sourceSn, date);
}

double goodsSalePrice(const QString& goodsSn) {
  return queryValue(u"select ifnull(g_sj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}}).toDouble();
}

double transferLineAmount(double unitPrice, double salePrice, double quantity) {
  // With unit price 8, sale price 12.5 and quantity 3 the amount is 37.5 under csDbdj "1" and 24
  // otherwise, before rounding.
  const double amount = (valuesAtSalePrice() ? salePrice : unitPrice) * quantity;
  return roundTotal(amount);
}

QString transferShortage(const QString& docNo) {
  // The source comes from the stored header, so that must exist by now; should the number occur
  // twice, the row with the highest id counts.
  const QString source = queryValue(u"select ck_out from jxc_kcdbd where gl_djh = :n order by id desc limit 1"_s,
                                    {{u"n"_s, docNo}});
  return stockShortageMessage(docNo, source, u"DB"_s);
}

QString sameWarehousesText() { return u"调出仓库与调入仓库不能相同！"_s; }

QString TransferRules::refuseSave(const docs::SaveRequest& request) const {
  // The empty target is tested first, so the second message is given only for a target that was
  // really chosen. An empty result means no objection.
  if (request.targetWarehouseSn.isEmpty()) return u"请选择调入仓库！"_s;
  if (request.targetWarehouseSn == request.warehouseSn) return sameWarehousesText();
  return {};
}

docs::SaveVerdicts TransferRules::saveVerdicts(const QString& number, const docs::SaveRequest& request) const {
  return {docs::SaveVerdict::shortage(stockShortageMessage(number, request.warehouseSn, u"DB"_s))};
}

void TransferRules::post(const QString& docNo) { posting::postTransfer(docNo, auditOccasion()); }

posting::Verdict TransferRules::unaudit(const QString& docNo, const posting::Consent& consent) {
  return unCheckTransfer(docNo, consent);
}

TransferRules& transferRules() {
  static TransferRules rules;
  return rules;
}

}  // namespace stock
