/*
 * Describes how the goods picker behaves for a transfer and supplies the goods it lists.
 * transferPickerKind() takes the rules derived from the transfer's kind and overrides prices,
 * column rights, texts and checks; the form hands the result to GoodsPicker. goodsStatement() and
 * transferDefaultLine() both read the current pick target, so listed and staged goods refer to the
 * document being filled.
 */
#include "stock/kcdbadd.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/derivedkinds.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "stock/kcdbrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcdb_Add, F_Kcdb_Add)

namespace stock {

namespace {

// One staged goods at the transfer's price on the target document's date, in its source.
QVariantMap transferDefaultLine(const QString& goodsSn, double quantity) {
  // Warehouse and date are taken from the target when the goods is staged, and both go into the
  // unit price.
  const docs::PickTarget& target = docs::currentPickTarget();
  const double price = transferUnitPrice(goodsSn, target.warehouseSn, target.documentDate());
  const double salePrice = goodsSalePrice(goodsSn);
  return {{u"g_sn"_s, goodsSn},     {u"ts_dj"_s, price},
          {u"ts_sl"_s, quantity},   {u"ts_zje"_s, transferLineAmount(price, salePrice, quantity)},
          {u"ts_lsj"_s, salePrice}, {u"ts_dzl"_s, 1}};
}

}  // namespace

const docs::PickerKind& transferPickerKind() {
  // Built on the first call and kept for the rest of the run. Conditions that may change
  // meanwhile, such as showsUnitPrice, are therefore stored as functions and not as results.
  static const docs::PickerKind kind = [] {
    docs::PickerKind k = docs::pickerKindOf(transferKind());
    k.received = docs::ReceivedRule::None;
    k.defaultLine = &transferDefaultLine;
    k.listPrice = {.column = u"g_jj"_s, .caption = u"单价"_s, .needs = {.costRight = true, .holds = &showsUnitPrice}};
    // ts_zje is among the columns that never show, yet transferDefaultLine still fills it.
    k.stagedRights = {{docs::KindGrid::PickerStaged, {u"ts_dj"_s}, {.costRight = true, .holds = &showsUnitPrice}},
                      {docs::KindGrid::PickerStaged, {u"ts_lsj"_s}, {.holds = &valuesAtSalePrice}},
                      // A transfer line has no discount, tax or amount column in the picker.
                      {docs::KindGrid::PickerStaged,
                       {u"ts_dzl"_s, u"g_sj"_s, u"ts_tax"_s, u"ts_taxdj"_s, u"ts_zje"_s},
                       {.holds = [] { return false; }}}};
    k.texts = {.shortageRefusal = u"调拨数量不能大于库存数量，重新输入！"_s,
               .shortageQuestion = u"调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?"_s,
               .closeQuestion = u"所选商品还未保存，是否保存？"_s};
    k.repeatCheck = false;
    k.shortageCheck = true;
    k.listCountCaption = u"商品数"_s;
    k.classCountCaption = u"商品数"_s;
    return k;
  }();
  return kind;
}

}  // namespace stock

TF_Kcdb_Add::TF_Kcdb_Add(QWidget* parent) : docs::GoodsPicker(stock::transferPickerKind(), parent) {
  setObjectName(u"F_Kcdb_Add"_s);
  cxGrid3->setCaption(u"ts_dj"_s, u"单价"_s);
  cxGrid3->setColumnHidden(u"ts_lsj"_s, false);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->setCaption(u"g_sj"_s, u"售价"_s);
    grid->setCaption(u"kc_sl"_s, grid == cxGrid1 ? u"库存量"_s : u"库存数"_s);
    // The statement joins on a single warehouse, so this column would hold the same key in every
    // row.
    grid->setColumnHidden(u"ck_sn"_s, true);
  }
  // Only the source warehouse's goods are listed, and none is made here.
  chkCk->hide();
}

void TF_Kcdb_Add::formActivate() {
  // The base activation goes first, so that what it does to buttons and columns cannot undo the
  // settings below.
  docs::GoodsPicker::formActivate();
  btnAdd->hide();
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->setColumnHidden(u"g_sj"_s, !stock::valuesAtSalePrice());
    setMoneyColumnFormat(*grid, u"g_sj"_s);
  }
}

docs::GoodsStatement TF_Kcdb_Add::goodsStatement(const QString& classSn) const {
  const docs::PickTarget& target = docs::currentPickTarget();
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.stockColumn = u"b.kc_sl"_s;
  // The price a line would take: the warehouse's cost, or the purchase price under csDbdj "2".
  s.priceColumn = csDbdj == u"2" ? u"a.g_jj"_s : u"b.kc_cbj"_s;
  s.params = {{u"ck"_s, target.warehouseSn}};
  // The inner join leaves out goods without a stock row in this warehouse, while a row with zero
  // stock stays. A null g_jy counts as 0, so such goods are listed. Only the price column, one of
  // two fixed names, is put into the text; the keys are bound.
  s.select =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, %1 as g_jj, a.g_sj, b.kc_sl, a.g_jm, "
      "a.g_sptm, b.ck_sn from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
      "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s.arg(s.priceColumn);
  // Null means every class. An empty string that is not null still adds the condition.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}
