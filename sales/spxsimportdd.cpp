/*
 * Copies a sales order into the sale open on F_Spxs. salesOrderImport() describes the column
 * mapping, captions and control names, and the base dialog works from that description. The
 * queries behind its two lists are created here and passed down as models. Once an order is
 * imported, the apply callback reloads the sale's lines and then fills in its header.
 */
#include "sales/spxsimportdd.h"

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "sales/salerules.h"
#include "sales/spddrules.h"
#include "sales/spxs.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_ImportDD, F_Spxs_ImportDD)

namespace sales {

// An order's lines come into the sale as issued unless goods leave through a goods issue
// (csSpck: then nothing is issued yet); id3 keeps the order line they came from.
const docs::OrderImportKind& salesOrderImport() {
  static const docs::OrderImportKind kind = [] {
    docs::OrderImportKind k = docs::orderImportKindOf(salesOrderKind(), saleKind());
    // Each pair names the sale's column first and the SQL expression over the order's line second.
    // Most copy a column under its own name; t_zp is set empty, ls_qxsl starts at 0 and id3 takes
    // the order line's id2. For an ordered quantity of 10, ls_cksl becomes 0 when :open is true
    // and 10 otherwise.
    k.lineColumns = {{u"ls_dj"_s, u"ls_dj"_s},       {u"ls_sl"_s, u"ls_sl"_s},
                     {u"ls_zje"_s, u"ls_zje"_s},     {u"g_sn"_s, u"g_sn"_s},
                     {u"ls_dzl"_s, u"ls_dzl"_s},     {u"ls_zhje"_s, u"ls_zhje"_s},
                     {u"t_zp"_s, u"''"_s},           {u"ls_je"_s, u"ls_je"_s},
                     {u"ls_tax"_s, u"ls_tax"_s},     {u"ls_taxdj"_s, u"ls_taxdj"_s},
                     {u"ls_taxje"_s, u"ls_taxje"_s}, {u"ls_lsj"_s, u"ls_lsj"_s},
                     {u"ls_cbj"_s, u"ls_cbj"_s},     {u"ls_zcb"_s, u"ls_zcb"_s},
                     {u"ls_cbj2"_s, u"ls_cbj2"_s},   {u"ls_bz"_s, u"ls_bz"_s},
                     {u"gl_djh2"_s, u"gl_djh2"_s},   {u"ls_cksl"_s, u"case when :open then 0 else ls_sl end"_s},
                     {u"ls_qxsl"_s, u"0"_s},         {u"id3"_s, u"id2"_s}};
    // The address is stored, not the value, because this descriptor is built once and the setting
    // may change afterwards.
    k.openSwitch = &csSpck;
    k.newestNumberFirst = false;
    k.caption = u"导入销售订单"_s;
    k.listColumns = {{u"gl_djh"_s, u"单据号"_s},    {u"ls_xsrq"_s, u"开单日期"_s}, {u"kh_name"_s, u"客户名称"_s},
                     {u"ck_name"_s, u"仓库名称"_s}, {u"ls_yfje"_s, u"应收金额"_s}, {u"ls_qk"_s, u"已导入"_s},
                     {u"u_name"_s, u"经办人"_s},    {u"a_name"_s, u"操作员"_s},    {u"ls_note"_s, u"备注"_s}};
    k.lineGridColumns = {{u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s}, {u"gg_name"_s, u"规格型号"_s},
                         {u"dw_name"_s, u"单位"_s},  {u"ls_dzl"_s, u"打折率"_s},   {u"ls_dj"_s, u"单价"_s},
                         {u"ls_sl"_s, u"数量"_s},    {u"ls_zje"_s, u"总金额"_s}};
    k.keyCaption = u"客户/单据号："_s;
    k.names = {.key = u"tchkKey"_s,
               .from = u"tdate11"_s,
               .to = u"tdate12"_s,
               .periodMenu = u"btnMenu1"_s,
               .showTaken = u"chkDr"_s,
               .search = u"btnSearch1"_s,
               .list = u"cxGrid1"_s,
               .linesLabel = u"lblLines"_s,
               .lines = u"cxGrid11"_s,
               .ok = u"btn_OK3"_s,
               .exportButton = u"btn_Export"_s,
               .exit = u"btn_Exit"_s};
    k.linesCaption = u"单据明细："_s;
    k.linesLabelColumn = u"kh_name"_s;
    // A second sale of one order would sell its goods twice.
    k.takenRefusal = u"该订单已导入销售单，不能重复导入！"_s;
    return k;
  }();
  return kind;
}

}  // namespace sales

// Each model takes the address of the query declared before it. Members are built in this order
// and destroyed in reverse, so a model never outlives its query.
struct TF_Spxs_ImportDD::Queries {
  qdb::Query orders{&F_DataModule->ADOConn};
  qdb::QueryModel ordersModel{&orders};
  qdb::Query lines{&F_DataModule->ADOConn};
  qdb::QueryModel linesModel{&lines};
};

// The base constructor needs the models before any member of this class exists, so the queries are
// created first and passed to the private constructor.
TF_Spxs_ImportDD::TF_Spxs_ImportDD(QWidget* parent) : TF_Spxs_ImportDD(std::make_unique<Queries>(), parent) {}

TF_Spxs_ImportDD::TF_Spxs_ImportDD(std::unique_ptr<Queries> queries, QWidget* parent)
    : docs::OrderImportDialog(sales::salesOrderImport(), queries->ordersModel, queries->linesModel, parent),
      queries_(std::move(queries)) {
  // Moving the unique_ptr into queries_ leaves the queries where they are on the heap, so the
  // model references given to the base stay valid.
  setObjectName(u"F_Spxs_ImportDD"_s);
  entryNumber = [] { return docs::entryNumberOf(*F_Spxs()); };
  apply = [](const QString& orderNo, const docs::ImportedOrder& o) {
    TF_Spxs* sale = F_Spxs();
    // The lines are shown under the entry number the import returned, before the order's header is
    // applied.
    sale->openGridViewData(o.entryNo);
    docs::applyOrderHeader(*sale, orderNo, o);
  };
}

// Defined here because unique_ptr can delete Queries only where the struct is complete.
TF_Spxs_ImportDD::~TF_Spxs_ImportDD() = default;

void TF_Spxs_ImportDD::formatLists() {
  setMoneyColumnFormat(*cxGrid1, u"ls_yfje"_s);
  setMoneySummaryFormat(*cxGrid1, u"ls_yfje"_s);
  for (const char* c : {"ls_dj", "ls_zje"}) setMoneyColumnFormat(*cxGrid11, QString::fromLatin1(c));
  setMoneySummaryFormat(*cxGrid11, u"ls_zje"_s);
  setQtyColumnFormat(*cxGrid11, u"ls_sl"_s);
}
