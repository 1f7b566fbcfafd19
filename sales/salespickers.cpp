/*
 * Supplies the goods pickers of the sale, the customer return and the exchange: the goods each one
 * lists, the line a picked goods starts with and the mapping of staged columns to the line table.
 * The lists and default lines read the current pick target for the customer, the warehouse and the
 * document being filled, so the target must be set before either is asked for. Sale and exchange
 * share saleGoods and makeSalePicker, while the return has its own list, descriptor and default
 * line.
 */
#include "sales/salespickers.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/prices.h"
#include "core/sysparams.h"
#include "documents/derivedkinds.h"
#include "documents/entrystate.h"
#include "platform/ui/formregistry.h"
#include "sales/customerkind.h"
#include "sales/salerules.h"
#include "sales/xsthrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_Add, F_Spxs_Add)
QUARROW_COMMAND_FORM(TF_Xsth_Add, F_Xsth_Add)
QUARROW_COMMAND_FORM(TF_Xshh_Add, F_Xshh_Add)

namespace sales {

namespace {

// The date the target document's cost is taken at: the entry's date, else the pending
// document's own date in its header table.
QString targetDate(const QString& header, const QString& dateColumn) {
  const docs::PickTarget& target = docs::currentPickTarget();
  if (target.entry) return target.entry->date();
  // Column and table names cannot be bound as parameters, so they are put into the text and must
  // come from constants in the code; the number is bound. The stored date may carry a time, and
  // the first ten characters of "2024-03-05 14:20:00" leave "2024-03-05".
  return queryValue(u"select substr(%1, 1, 10) from %2 where gl_djh = :n order by id limit 1"_s.arg(dateColumn, header),
                    {{u"n"_s, target.pendingNumber}});
}

QString retailPrice(const QString& goodsSn) {
  return queryValue(u"select ifnull(g_lsj, 0) from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}});
}

const docs::PickerTexts kSaleTexts{.shortageRefusal = u"库存数量小于销售数量，不能销售！"_s,
                                   .shortageQuestion = u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s,
                                   .closeQuestion = u"所选商品还未保存，是否保存？"_s};

// The goods lists of the sale and exchange pickers (`byWarehouse`: "显示当前仓库的商品",
// `byCustomer`: "显示当前客户的商品").
docs::GoodsStatement saleGoods(const QString& classSn, bool byWarehouse, bool byCustomer) {
  const docs::PickTarget& target = docs::currentPickTarget();
  const bool negativeAllowed = strToBool(csKc);
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.params = {{u"ck"_s, target.warehouseSn}, {u"kh"_s, target.partySn}};
  QString from;
  // While negative stock is forbidden, only goods with stock above 0 in the target warehouse are
  // listed, and byWarehouse has no effect. The clause ends in "and" because the common conditions
  // are appended directly to it.
  if (!negativeAllowed) {
    s.stockColumn = u"b.kc_sl"_s;
    from =
        u"from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
        "where b.kc_sl > 0 and "_s;
  } else {
    s.stockColumn = u"ifnull(b.kc_sl, 0)"_s;
    // The inner join keeps goods that have a stock row in the warehouse, even one of 0. The left
    // join lists goods without a row as well, and ifnull shows their stock as 0.
    from = byWarehouse ? u"from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck where "_s
                       : u"from jxc_goods a left join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck where "_s;
  }
  s.select =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_sj, %1 as kc_sl, a.g_jm, a.g_sptm "_s.arg(
          s.stockColumn) +
      from + u"ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
  // Limits the list to goods the customer has on sales of status 1, so pending ones do not count.
  // While negative stock is forbidden, those sales must also have left the target warehouse.
  if (byCustomer)
    s.select +=
        u" and a.g_sn in (select l.g_sn from jxc_lsxssp l join jxc_lsxsd d on d.gl_djh = l.gl_djh "
        "where d.ls_status = 1 and d.kh_sn = :kh%1)"_s.arg(negativeAllowed ? QString() : u" and d.ck_sn = :ck"_s);
  // A null class means no filter. An empty but non-null text still filters, and then matches only
  // goods whose gc_sn is empty.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

// Returns a fresh descriptor on each call, so the sale and the exchange can alter their copies
// without touching each other.
docs::PickerKind makeSalePicker() {
  docs::PickerKind k = docs::pickerKindOf(saleKind());
  k.received = docs::ReceivedRule::UnlessIssuing;
  k.proposePrice = &proposedPriceForTarget;
  k.defaultLine = &saleDefaultLine;
  k.history = {u"jxc_lsxssp"_s, u"jxc_lsxsd"_s, u"gl_djh"_s, u"ls_status"_s, u"kh_sn"_s, u"ck_sn"_s};
  k.listPrice = {u"g_sj"_s, u"预设售价"_s, {.priceRight = true}};
  k.texts = kSaleTexts;
  k.shortageCheck = true;
  k.listOrder = u"g_xspl"_s;
  k.listCountCaption = k.classCountCaption = u"商品数："_s;
  return k;
}

}  // namespace

double proposedPriceForTarget(const QString& goodsSn) {
  return proposeSalePrice(docs::currentPickTarget().partySn, goodsSn).toDouble();
}

// Builds the staged line of a picked goods from the proposed price, which is taken as the price
// before tax. The cost is taken at the document's date in the target warehouse and carries no tax.
QVariantMap saleDefaultLine(const QString& goodsSn, double quantity) {
  const double p = proposedPriceForTarget(goodsSn);
  // csTax is a percentage: 13 becomes 0.13 here and is turned back into 13 for ts_tax.
  const double t = csTax.toDouble() / 100;
  const double c = costPriceAt(goodsSn, docs::currentPickTarget().warehouseSn,
                               targetDate(u"jxc_lsxsd"_s, u"ls_xsrq"_s));
  // At a price of 10, a quantity of 3 and 13 percent tax, ts_je is 30, ts_taxje 3.9, ts_zje 33.9
  // and ts_taxdj 11.3. Each figure is rounded from the unrounded price, so one rounding does not
  // feed into the next.
  const double total = roundTotal(p * quantity * (1 + t));
  return {{u"g_sn"_s, goodsSn},
          {u"ts_dj"_s, roundMoney(p)},
          {u"ts_sl"_s, quantity},
          {u"ts_je"_s, roundTotal(p * quantity)},
          {u"ts_tax"_s, t * 100},
          {u"ts_taxdj"_s, roundMoney(p * (1 + t))},
          {u"ts_taxje"_s, roundTotal(t * p * quantity)},
          {u"ts_zje"_s, total},
          {u"ts_zhdj"_s, total},
          {u"ts_dzl"_s, 1},
          {u"ts_lsj"_s, retailPrice(goodsSn).toDouble()},
          {u"ts_cbj"_s, c},
          {u"ts_zcb"_s, roundTotal(c * quantity)},
          {u"t_zp"_s, QString()}};
}

// The quantity argument is ignored. With one unit per line, the amounts are simply the rounded
// unit prices.
QVariantMap saleReturnDefaultLine(const QString& goodsSn, double) {
  // One unit at what the customer paid for it where he bought it, else at the proposed price.
  const std::optional<PaidPrice> paid = lastPaidPrice(docs::currentPickTarget().partySn, goodsSn);
  const double p = paid ? paid->price : proposedPriceForTarget(goodsSn);
  // A goods bought at 10, or 11.3 with tax, gets a tax amount of 1.3. Without an earlier purchase
  // both prices are the proposed one, so the tax rate and the tax amount are 0.
  const double t = paid ? paid->withTax : p;
  const double c = costPriceAt(goodsSn, docs::currentPickTarget().warehouseSn,
                               targetDate(u"jxc_xsthd"_s, u"th_xsrq"_s));
  return {{u"g_sn"_s, goodsSn},
          {u"ts_dj"_s, p},
          {u"ts_sl"_s, 1},
          {u"ts_je"_s, roundTotal(p)},
          {u"ts_zje"_s, roundTotal(t)},
          {u"ts_taxdj"_s, t},
          {u"ts_dzl"_s, 1},
          {u"ts_tax"_s, paid ? paid->taxRate : 0},
          {u"ts_taxje"_s, roundTotal(t - p)},
          {u"ts_lsj"_s, retailPrice(goodsSn).toDouble()},
          {u"ts_cbj"_s, c},
          {u"ts_zcb"_s, roundTotal(c)}};
}

const docs::PickerKind& salePickerKind() {
  static const docs::PickerKind kind = [] {
    docs::PickerKind k = makeSalePicker();
    // Set here and not in makeSalePicker, so the exchange's picker does not inherit it.
    k.keepsWarehouseChoice = true;
    return k;
  }();
  return kind;
}

const docs::PickerKind& saleReturnPickerKind() {
  static const docs::PickerKind kind = [] {
    // Built from an empty descriptor and not from makeSalePicker, so a later change to the sale's
    // picker does not reach the return and must be made here too if it is meant for both.
    docs::PickerKind k;
    k.caption = u"增加商品(销售退货)"_s;
    k.lineTable = u"jxc_xsthsp"_s;
    k.numberColumn = u"gl_djh"_s;
    k.lineDialog = u"TF_Xsth_Sele"_s;
    k.addMode = u"xsth_add"_s;
    k.modifyMode = u"xsth_modi"_s;
    k.columns = saleLineColumns(u"th"_s, false);
    k.columns.discountedPrice = u"th_zhje"_s;
    k.stagedRights = docs::stagedRightsOf(saleReturnKind());
    k.received = docs::ReceivedRule::None;
    k.proposePrice = &proposedPriceForTarget;
    k.defaultLine = &saleReturnDefaultLine;
    k.listPrice = {u"g_sj"_s, u"预设售价"_s, {.priceRight = true}};
    k.repeatCheck = false;
    k.dropGoodsless = false;
    k.defaultQuantity = false;
    k.stockInQuantity = true;
    k.stagedMenu = true;
    k.listOrder = u"g_xspl"_s;
    k.listCountCaption = k.classCountCaption = u"商品数："_s;
    return k;
  }();
  return kind;
}

const docs::PickerKind& exchangePickerKind() {
  static const docs::PickerKind kind = [] {
    // Whatever is not reassigned below stays as in the sale, including the proposed price, the
    // default line, the history and the texts.
    docs::PickerKind k = makeSalePicker();
    k.caption = u"增加商品(商品销售)"_s;
    k.lineTable = u"jxc_xshhsp"_s;
    k.lineDialog = u"TF_Xshh_Sele"_s;
    // The exchange's staged row holds the goods issued (price, quantity) and taken back: the
    // price taken back in ts_taxdj, the quantity in ts_lsj; the net amount in ts_zje (and
    // ts_je, ts_zhdj).
    k.columns = {};
    // The sale's column mapping was dropped just above, so a column not named here keeps its
    // default and not the sale's name.
    k.columns.price = u"ls_dj"_s;
    k.columns.quantity = u"ls_sl"_s;
    k.columns.amount = u"ls_je"_s;
    k.columns.taxPrice = u"ls_dj2"_s;
    k.columns.total = u"ls_zje"_s;
    k.columns.discount = u"ls_dzl"_s;
    k.columns.note = u"ls_bz"_s;
    // In a sale ts_lsj holds the retail price. Code that reads staged rows must therefore know
    // which picker filled them before it treats this column as money or as a quantity.
    k.columns.salePrice = u"ls_sl2"_s;
    k.columns.cost = u"ls_cbj"_s;
    k.columns.totalCost = u"ls_zcb"_s;
    k.columns.discountedPrice = u"ls_zhje"_s;
    k.received = docs::ReceivedRule::None;
    k.dropGoodsless = false;
    k.defaultQuantity = false;
    k.shortageCheck = false;
    k.dialogForEveryLine = true;
    k.stagedCaptions = {{u"g_name"_s, u"商品名称"_s},   {u"dw_name"_s, u"单位"_s},    {u"gg_name"_s, u"规格型号"_s},
                        {u"color_name"_s, u"颜色"_s},   {u"ts_dj"_s, u"换出单价"_s},  {u"ts_sl"_s, u"换出数量"_s},
                        {u"ts_taxdj"_s, u"退回单价"_s}, {u"ts_lsj"_s, u"退回数量"_s}, {u"ts_zje"_s, u"总金额"_s}};
    // Replaces the sale's rights, because the columns mean something else here: ts_taxdj is the
    // price taken back and needs the price right, while both quantities stay free of it.
    k.stagedRights = {{docs::KindGrid::PickerStaged, {u"ts_dj"_s, u"ts_taxdj"_s, u"ts_zje"_s}, {.priceRight = true}}};
    return k;
  }();
  return kind;
}

}  // namespace sales

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent) : docs::GoodsPicker(sales::salePickerKind(), parent) {
  setObjectName(u"F_Spxs_Add"_s);
  chkCk->setText(u"显示当前仓库的商品"_s);
  chkGhs->setText(u"显示当前客户的商品"_s);
  // In this picker the box filters by customer, so it is given a name that says so.
  chkGhs->setObjectName(u"chkKh"_s);
  // A sale takes goods that exist: its picker makes none on the spot.
  btnAdd->hide();
}

docs::GoodsStatement TF_Spxs_Add::goodsStatement(const QString& classSn) const {
  // The warehouse box is offered only while negative stock is allowed.
  chkCk->setVisible(strToBool(csKc));
  return sales::saleGoods(classSn, chkCk->isChecked(), chkGhs->isChecked());
}

TF_Xsth_Add::TF_Xsth_Add(QWidget* parent) : docs::GoodsPicker(sales::saleReturnPickerKind(), parent) {
  setObjectName(u"F_Xsth_Add"_s);
}

docs::GoodsStatement TF_Xsth_Add::goodsStatement(const QString& classSn) const {
  const docs::PickTarget& target = docs::currentPickTarget();
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.params = {{u"ck"_s, target.warehouseSn}, {u"kh"_s, target.partySn}};
  const QString columns =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_sj, %1 as kc_sl, a.g_jm, "
      "a.g_sptm "_s;
  // With csXt on, only goods that this customer has on sales of status 1 from this warehouse can
  // be picked for return, and they also need a stock row there. The stock shown is that
  // warehouse's.
  if (csXt != u"0" && csXt != u"False" && !csXt.isEmpty()) {
    s.stockColumn = u"d.kc_sl"_s;
    s.select = columns.arg(s.stockColumn) +
               u"from jxc_goods a join jxc_kcsp d on d.g_sn = a.g_sn and d.ck_sn = :ck "
               "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000' and a.g_sn in (select l.g_sn from jxc_lsxssp l "
               "join jxc_lsxsd h on h.gl_djh = l.gl_djh where h.ls_status = 1 and h.kh_sn = :kh and h.ck_sn = :ck)"_s;
  } else {
    // With csXt off, every enabled goods is listed whoever bought it, and the stock shown comes
    // from the goods row itself, not from the target warehouse.
    s.stockColumn = u"a.g_kc"_s;
    s.select = columns.arg(s.stockColumn) + u"from jxc_goods a where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
  }
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

TF_Xshh_Add::TF_Xshh_Add(QWidget* parent) : docs::GoodsPicker(sales::exchangePickerKind(), parent) {
  setObjectName(u"F_Xshh_Add"_s);
  chkGhs->setText(u"只显示当前客户的商品信息"_s);
  chkGhs->setObjectName(u"chkKh"_s);
  chkGhs->show();
}

docs::GoodsStatement TF_Xshh_Add::goodsStatement(const QString& classSn) const {
  // This picker does not use the warehouse box, so while negative stock is allowed, goods without
  // a stock row are listed too.
  return sales::saleGoods(classSn, false, chkGhs->isChecked());
}

// While negative stock is allowed the goods bought most often come first, else those sold most.
QString TF_Xshh_Add::listOrder() const { return strToBool(csKc) ? u"g_cgpl"_s : u"g_xspl"_s; }
