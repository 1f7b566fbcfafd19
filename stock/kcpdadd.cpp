/*
 * Supplies the goods picker of a stocktaking sheet. Its descriptor starts from the stocktaking
 * kind and names countedAtStock as the maker of default lines, which reads a goods' stock row in
 * the warehouse of docs::currentPickTarget(); that target must therefore be set before goods are
 * picked. The form hands the descriptor to the GoodsPicker base and overrides the goods list, the
 * staged list and the activation.
 */
#include "stock/kcpdadd.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "documents/derivedkinds.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "stock/kcpdrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcpd_Add, F_Kcpd_Add)

namespace {

// A goods counted at its stock in the picker's warehouse: physical stock (ts_dj), count
// (ts_sl), book stock (ts_je), the warehouse's cost (ts_dzl), no difference yet.
QVariantMap countedAtStock(const QString& goodsSn, double) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select ifnull(kc_sl, 0) as kc_sl, ifnull(kc_zsl, 0) as kc_zsl, ifnull(kc_cbj, 0) as kc_cbj from jxc_kcsp "
            "where ck_sn = :w and g_sn = :g limit 1"_s,
            {{u"w"_s, docs::currentPickTarget().warehouseSn}, {u"g"_s, goodsSn}});
  // A goods without a stock row is still staged, with zeros throughout.
  const double physical = q.isEmpty() ? 0 : q.field(u"kc_sl"_s).asNumber();
  const double book = q.isEmpty() ? 0 : q.field(u"kc_zsl"_s).asNumber();
  const double cost = q.isEmpty() ? 0 : q.field(u"kc_cbj"_s).asNumber();
  q.close();
  // The staging columns change meaning here: ts_dj is a price in the transfer dialog but a stock
  // quantity in this one. Stock 12, book stock 15 and cost 3.5 give ts_dj 12, ts_sl 12, ts_je 15
  // and ts_dzl 3.5.
  return {{u"g_sn"_s, goodsSn}, {u"ts_dj"_s, physical}, {u"ts_sl"_s, physical},
          {u"ts_je"_s, book},   {u"ts_dzl"_s, cost},    {u"ts_zje"_s, 0}};
}

}  // namespace

namespace stock {

const docs::PickerKind& stocktakePicker() {
  static const docs::PickerKind kind = [] {
    // The assignments below replace what pickerKindOf filled in, so they have to follow it.
    docs::PickerKind k = docs::pickerKindOf(stocktakeKind());
    k.caption = u"盘点商品添加"_s;
    k.received = docs::ReceivedRule::None;
    k.defaultLine = &countedAtStock;
    k.onePerGoods = true;
    k.defaultQuantity = false;
    k.listOrder = u"g_sn"_s;
    k.listOrderDescending = false;
    k.listCountCaption = u"记录数："_s;
    k.classCountCaption = u"记录数："_s;
    return k;
  }();
  return kind;
}

}  // namespace stock

TF_Kcpd_Add::TF_Kcpd_Add(QWidget* parent) : docs::GoodsPicker(stock::stocktakePicker(), parent) {
  setObjectName(u"F_Kcpd_Add"_s);
  cxGrid3->setCaption(u"g_sn"_s, u"商品编号"_s);
  // Captions match what countedAtStock puts into these columns.
  cxGrid3->setCaption(u"ts_dj"_s, u"库存数量"_s);
  cxGrid3->setCaption(u"ts_sl"_s, u"盘点数量"_s);
  cxGrid3->setCountCaption(u"记录数："_s);
}

docs::GoodsStatement TF_Kcpd_Add::goodsStatement(const QString& classSn) const {
  return docs::warehouseGoodsStatement(classSn);
}

QString TF_Kcpd_Add::stagedStatement() const {
  // Rows are limited to one operator's by :op, newest first. The left join keeps a staged goods in
  // the list even if its card is missing.
  return u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_dj, t.ts_sl, t.ts_dzl, t.ts_je "
         "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id desc"_s;
}

void TF_Kcpd_Add::formActivate() {
  // The base goes first, so that the column visibility set below has the last word; the staged
  // statement still selects the two hidden columns.
  docs::GoodsPicker::formActivate();
  for (const char* hidden : {"ts_dzl", "ts_je"}) cxGrid3->setColumnHidden(QString::fromLatin1(hidden), true);
  cxGrid3->setColumnHidden(u"g_sn"_s, false);
}
