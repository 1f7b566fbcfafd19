/*
 * Describes how a purchase order is copied into a purchase receipt and how it is marked as taken.
 * The descriptor starts from what docs derives from the order and receipt kinds, then adds the
 * column mapping, captions and control names. markOrderTaken passes the same descriptor, so import
 * and marking agree on the order they concern.
 */
#include "purchasing/orderimport.h"

#include "core/sysparams.h"
#include "purchasing/orderrules.h"
#include "purchasing/receiptrules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

// An order's lines come into the receipt as received unless goods are received apart
// (csSprk: then nothing is received yet); gl_djh2 and id3 keep the order line they came from.
const docs::OrderImportKind& purchaseOrderImport() {
  // Built in a local copy on the first call, then kept constant. orderImportKindOf has to come
  // first, since the assignments after it replace or complete what it returned.
  static const docs::OrderImportKind kind = [] {
    docs::OrderImportKind k = docs::orderImportKindOf(orderKind(), receiptKind());
    // Each pair is the receipt line's column, then the SQL expression read from the order line.
    // For an order line of 10, jh_sl becomes 10 either way, while jh_rksl becomes 10 with the
    // switch off and 0 with it on. jh_qxsl starts at 0 whatever the order holds.
    k.lineColumns = {{u"jh_dj"_s, u"jh_dj"_s},
                     {u"jh_sl"_s, u"jh_sl"_s},
                     {u"jh_zje"_s, u"jh_zje"_s},
                     {u"g_sn"_s, u"g_sn"_s},
                     {u"jh_je"_s, u"jh_je"_s},
                     {u"jh_tax"_s, u"jh_tax"_s},
                     {u"jh_taxdj"_s, u"jh_taxdj"_s},
                     {u"jh_taxje"_s, u"jh_taxje"_s},
                     {u"jh_dzl"_s, u"jh_dzl"_s},
                     {u"jh_bz"_s, u"jh_bz"_s},
                     {u"jh_rksl"_s, u"case when :open then 0 else jh_sl end"_s},
                     {u"jh_qxsl"_s, u"0"_s},
                     {u"gl_djh2"_s, u"gl_djh"_s},
                     {u"id3"_s, u"id2"_s}};
    // Held by address, so the descriptor follows the setting's current value without being
    // rebuilt.
    k.openSwitch = &csSprk;
    k.newestNumberFirst = true;
    k.caption = u"导入采购订单"_s;
    // j_qk is the flag set when an order is taken, so the list can show which orders were already
    // imported.
    k.listColumns = {{u"ghs_name"_s, u"供货商名称"_s}, {u"gl_djh"_s, u"单据号"_s},    {u"j_jhrq"_s, u"开单日期"_s},
                     {u"ck_name"_s, u"入库仓库"_s},    {u"j_yfje"_s, u"订单金额"_s},  {u"j_qk"_s, u"已导入"_s},
                     {u"j_checker"_s, u"审核人"_s},    {u"j_chkrq"_s, u"审核时间"_s}, {u"u_name"_s, u"经办人"_s},
                     {u"a_name"_s, u"操作员"_s},       {u"j_note"_s, u"备注"_s}};
    k.lineGridColumns = {{u"g_sn"_s, u"商品编号"_s},     {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
                         {u"gg_name"_s, u"产品规格"_s},  {u"jh_sl"_s, u"数量"_s},      {u"jh_dj"_s, u"单价"_s},
                         {u"jh_dzl"_s, u"折扣"_s},       {u"jh_je"_s, u"金额"_s},      {u"jh_tax"_s, u"税率"_s},
                         {u"jh_taxdj"_s, u"含税单价"_s}, {u"jh_taxje"_s, u"税额"_s},   {u"jh_zje"_s, u"总金额"_s}};
    k.warehouseCaption = u"收货仓库："_s;
    k.keyCaption = u"供货商/单据号："_s;
    k.names = {.warehouse = u"comCk3"_s,
               .key = u"tKey3"_s,
               .from = u"tdate31"_s,
               .to = u"tdate32"_s,
               .periodMenu = u"btnMenu"_s,
               .showTaken = u"chkShowTaken"_s,
               .search = u"btnSearch"_s,
               .list = u"cxGrid1"_s,
               .linesLabel = u"lblLines"_s,
               .lines = u"cxGrid11"_s,
               .ok = u"btnOK"_s,
               .exportButton = u"btnExport"_s,
               .exit = u"btnExit"_s};
    return k;
  }();
  return kind;
}

// Has to run in the transaction that saves the receipt: if the save is rolled back, the order must
// stay available for import.
void markOrderTaken(const QString& orderNo) { docs::markOrderTaken(purchaseOrderImport(), orderNo); }

}  // namespace purchasing
