/*
 * Lists the goods held in one warehouse and hands the chosen one to a line dialog, so that it can
 * become a part of a repair order. A picker description fixes captions, the line table and the
 * dialog, and the shared picker base does the rest; the overrides supply the goods query, the
 * stock check and the final copy of the staged rows. Warehouse and order number come from the
 * current pick target.
 */
#include "relations/wxgladd.h"

#include <QLabel>
#include <QTabWidget>
#include <cmath>

#include "core/globals.h"
#include "core/repairorders.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Wxgl_Add, F_Wxgl_Add)

namespace {

docs::PickerKind wxglPickerKind() {
  docs::PickerKind k;
  k.caption = u"选择维修配件"_s;
  k.lineTable = u"jxc_wxsp"_s;
  k.numberColumn = u"gl_djh"_s;
  k.lineDialog = u"TF_Wxgl_Sele"_s;
  k.addMode = u"wxgl_add"_s;
  k.modifyMode = u"wxgl_modi"_s;
  k.received = docs::ReceivedRule::None;
  k.repeatCheck = false;
  k.defaultQuantity = false;
  k.dialogForEveryLine = true;
  k.listPrice = {u"g_sj"_s, u"预设售价"_s, {.priceRight = true}};
  k.texts.closeQuestion = u"所选商品还未保存，是否保存？"_s;
  k.stagedCaptions = {{u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s}, {u"ts_dj"_s, u"单价"_s},
                      {u"ts_dzl"_s, u"打折率"_s},   {u"g_sj"_s, u"折后价"_s},  {u"ts_sl"_s, u"数量"_s},
                      {u"ts_zje"_s, u"总金额"_s}};
  k.listOrder = u"g_xspl"_s;
  k.listCountCaption = u"记录数："_s;
  k.classCountCaption = u"记录数："_s;
  return k;
}

}  // namespace

TF_Wxgl_Add::TF_Wxgl_Add(QWidget* parent) : docs::GoodsPicker(wxglPickerKind(), parent) {
  setObjectName(u"F_Wxgl_Add"_s);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setCaption(u"gg_name"_s, u"规格"_s);
  }
}

void TF_Wxgl_Add::formActivate() {
  docs::GoodsPicker::formActivate();
  Label1->setText(u"输入商品编号或名称查询："_s);
}

// The inner join ties the list to the target's warehouse: a goods with no stock row there is not
// listed, even when csKc is on.
docs::GoodsStatement TF_Wxgl_Add::goodsStatement(const QString& classSn) const {
  docs::GoodsStatement s;
  s.prefix = u"a."_s;
  s.stockColumn = u"b.kc_sl"_s;
  s.select =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_sj, b.kc_sl as kc_sl, a.g_jm, a.g_sptm "
      "from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
      "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
  if (!strToBool(csKc)) s.select += u" and b.kc_sl > 0"_s;
  s.params.insert(u"ck"_s, docs::currentPickTarget().warehouseSn);
  // Null means no class filter; an empty but non-null class still filters on the empty class.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

void TF_Wxgl_Add::addSelected() {
  const qdb::Query* q = (cxPageControl->currentIndex() == 1 ? cxGrid2 : cxGrid1)->query();
  if (!q || !q->isOpen() || q->isEmpty()) return;
  // The stock counts in whole units: a fraction below one is none.
  const double stock = std::trunc(q->field(u"kc_sl"_s).asNumber());
  // A stock of 0.6 passes the list's filter above 0 but is cut to 0 and refused here.
  if (stock <= 0 && !strToBool(csKc)) return qui::info(u"库存为零不能销售！"_s);
  dialogFlag = QString::number(stock);
  docs::GoodsPicker::addSelected();
}

void TF_Wxgl_Add::copyStaged() { addStagedRepairParts(docs::currentPickTarget().pendingNumber); }
