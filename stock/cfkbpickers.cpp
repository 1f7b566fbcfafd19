/*
 * Fills the goods lists from which the lines of a split or a bundle are picked and stages a picked
 * goods in jxc_tempspxf under the current operator. On a new showing the goods of the document's
 * header are settled first, then the picker's own boxes, and only then does the base activation
 * run, because the list statements bind both values. The concrete pickers supply the list's SQL
 * and the line's warehouse. The shared base adds the header goods, the class condition, the cost
 * and the staged row.
 */
#include "stock/cfkbpickers.h"

#include <QComboBox>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sqlnames.h"
#include "coreui/combofill.h"
#include "documents/derivedkinds.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/warehousebox.h"
#include "stock/cfkbdialogs.h"
#include "stock/cfkbrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cfkb_Add, F_Cfkb_Add)
QUARROW_COMMAND_FORM(TF_Cfkb_Add2, F_Cfkb_Add2)

namespace {

// Starts from the general picker of the document kind and overrides only where the twins differ
// from it. goodsLeaves tells them apart: it is true for the split, whose header goods leaves stock
// while its lines enter.
docs::PickerKind assemblyPicker(const docs::DocumentKind& kind) {
  const bool split = kind.shape.wizard.goodsLeaves;
  docs::PickerKind k = docs::pickerKindOf(kind);
  k.caption = split ? u"增加商品(拆分商品)"_s : u"增加商品(捆绑商品)"_s;
  k.received = docs::ReceivedRule::None;
  k.repeatCheck = false;
  k.defaultQuantity = false;
  // The bundle lists the warehouse's cost under the reference price's column, by goods number.
  k.listPrice = {u"g_jj"_s, split ? u"参考进价"_s : u"成本价"_s, {.costRight = true}};
  // Only the bundle replaces the order; the split keeps the one pickerKindOf() gave it.
  if (!split) {
    k.listOrder = u"g_sn"_s;
    k.listOrderDescending = false;
  }
  // Keyed by the column names stagedStatement() returns, so a column renamed there must be renamed
  // here.
  k.stagedCaptions = {{u"g_name"_s, u"商品名称"_s},  {u"dw_name"_s, u"单位"_s},
                      {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s},
                      {u"ts_dj"_s, u"单价"_s},       {u"ts_sl"_s, u"数量"_s},
                      {u"ts_zje"_s, u"总金额"_s},    {u"ck_name"_s, split ? u"入库仓库"_s : u"出库仓库"_s}};
  k.listCountCaption = u"商品数："_s;
  k.classCountCaption = u"商品数："_s;
  return k;
}

// Shared by both list statements, which must therefore give jxc_goods the alias a.
const QString kListedColumns = u"a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name"_s;

}  // namespace

CfkbPicker::CfkbPicker(const docs::DocumentKind& kind, QWidget* parent)
    : docs::GoodsPicker(assemblyPicker(kind), parent), kind_(kind) {
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

void CfkbPicker::formActivate() {
  if (takeShowing()) {
    const docs::PickTarget& target = docs::currentPickTarget();
    const docs::DocumentTables& t = kind_.tables;
    // A document still being entered hands its header goods over in passDjh; a pending one is
    // looked up in its saved header by number. Table and column names come from the kind and are
    // put into the text, since only values can be bound.
    headerGoods_ = target.entry ? passDjh
                                : queryValue(u"select [%1] from [%2] where [%3] = :n order by id limit 1"_s.arg(
                                                 plainName(kind_.shape.wizard.goodsColumn), plainName(t.header),
                                                 plainName(t.number)),
                                             {{u"n"_s, target.pendingNumber}});
    prepareLists();
  }
  docs::GoodsPicker::formActivate();
}

// Appends to the picker's own statement, which must therefore end inside its WHERE clause. A null
// class means no class condition, while an empty but non-null one still adds it.
docs::GoodsStatement CfkbPicker::goodsStatement(const QString& classSn) const {
  docs::GoodsStatement s = listStatement();
  s.params.insert(u"x"_s, headerGoods_);
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

// Stages one unit at the cost of the document's date: a cost of 12.5 gives price 12.5, quantity 1
// and total 12.5. The warehouse is stored in ghs_sn, the column stagedStatement() joins to the
// warehouse table.
void CfkbPicker::stageRow(docs::AddAction&, qdb::Query& q, int row) {
  const QString goods = q.value(row, u"g_sn"_s).toString();
  const QString warehouse = lineWarehouse();
  const double cost = costPriceAt(goods, warehouse, stock::assemblyLineDate());
  docs::insertRow(u"jxc_tempspxf"_s, {{u"g_sn"_s, goods},
                                      {u"ts_dj"_s, cost},
                                      {u"ts_sl"_s, 1},
                                      {u"ts_zje"_s, stock::assemblyLineValue(cost, 1)},
                                      {u"ts_dzl"_s, 1},
                                      {u"a_name"_s, curOperatorName},
                                      {u"ghs_sn"_s, warehouse}});
}

// The table holds the rows of several operators, told apart by a_name. The left joins keep a row
// visible even if its goods or warehouse record is gone, and the newest row comes first.
QString CfkbPicker::stagedStatement() const {
  return u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_dj, t.ts_sl, t.ts_zje, "
         "c.ck_name, t.ghs_sn from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn "
         "left join jxc_ckxx c on c.ck_sn = t.ghs_sn where t.a_name = :op order by t.id desc"_s;
}

TF_Cfkb_Add::TF_Cfkb_Add(QWidget* parent) : CfkbPicker(stock::splitKind(), parent) { setObjectName(u"F_Cfkb_Add"_s); }

QString TF_Cfkb_Add::lineWarehouse() const { return docs::currentPickTarget().warehouseSn; }

// The total stock is returned as kc_sl, the name the bundle's list uses too. A null g_jy counts as
// 0, so such goods are listed.
docs::GoodsStatement TF_Cfkb_Add::listStatement() const {
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.stockColumn = u"a.g_kc"_s;
  s.select = u"select "_s + kListedColumns +
             u", a.g_jj, a.g_kc as kc_sl, a.g_jm, a.g_sptm from jxc_goods a where ifnull(a.g_jy, 0) = 0 "
             "and a.g_sn <> '00000000' and a.g_sn <> :x"_s;
  return s;
}

TF_Cfkb_Add2::TF_Cfkb_Add2(QWidget* parent) : CfkbPicker(stock::bundleKind(), parent) {
  setObjectName(u"F_Cfkb_Add2"_s);
  comCk = new QComboBox(this);
  comCk->setObjectName(u"comCk"_s);
  addListOption(u"出库仓库："_s, comCk);
  // The list is bound to the chosen warehouse, so another choice refills it. The signals sent
  // while prepareLists() fills the box are ignored.
  connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) refillGoods();
  });
}

// Each showing starts again at the first warehouse; an earlier choice is not kept.
void TF_Cfkb_Add2::prepareLists() {
  loading_ = true;
  queries::fillWarehouseBox(comCk);
  if (comCk->count() > 0) comCk->setCurrentIndex(0);
  loading_ = false;
}

QString TF_Cfkb_Add2::warehouseSn() const { return getComboSn(comCk, comCk->currentIndex()); }

QString TF_Cfkb_Add2::lineWarehouse() const { return warehouseSn(); }

// A line is staged with quantity 1, so less than that cannot be taken: a stock of 0.5 is refused,
// exactly 1 passes.
void TF_Cfkb_Add2::stageRow(docs::AddAction& action, qdb::Query& q, int row) {
  if (q.value(row, u"kc_sl"_s).toDouble() < 1) return qui::info(u"被捆绑商品的数量不不足，不能添加！"_s);
  CfkbPicker::stageRow(action, q, row);
}

// The inner join drops goods that have no stock row in the chosen warehouse. The warehouse's cost
// is returned as g_jj so that it lands in the price column set up by assemblyPicker().
docs::GoodsStatement TF_Cfkb_Add2::listStatement() const {
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.stockColumn = u"b.kc_sl"_s;
  s.select = u"select "_s + kListedColumns +
             u", b.kc_cbj as g_jj, b.kc_sl, a.g_jm, a.g_sptm from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn "
             "and b.ck_sn = :ck where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000' and a.g_sn <> :x"_s;
  s.params.insert(u"ck"_s, warehouseSn());
  s.priceColumn = u"b.kc_cbj"_s;
  return s;
}
