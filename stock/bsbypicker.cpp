/*
 * Stages goods for a loss or overflow document and copies them into its line table. The general
 * picker does the listing and staging; this class supplies the settings, the order of the goods,
 * the view of the staged rows and the final copy. The target is either an open entry or a pending
 * document known by its number, and captions, table and column names are all derived from it
 * through pickTargetKind().
 */
#include "stock/bsbypicker.h"

#include <QLabel>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "documents/derivedkinds.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "stock/bsbyrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Bsby_Add, F_Bsby_Add)

namespace stock {

const docs::DocumentKind& pickTargetKind() {
  const docs::PickTarget& target = docs::currentPickTarget();
  // An open entry decides by itself; only without one is the kind read from the pending number, so
  // that number must be set in that case.
  return target.entry ? target.entry->kind() : lossOverflowKindOf(target.pendingNumber);
}

}  // namespace stock

namespace {

// A staged row carries the goods, its quantity and remark; the price is the warehouse's when
// the rows are copied.
QVariantMap stagedLine(const QString& goodsSn, double quantity) {
  return {{u"g_sn"_s, goodsSn}, {u"ts_dj"_s, 0},  {u"ts_sl"_s, quantity},
          {u"ts_zje"_s, 0},     {u"ts_dzl"_s, 0}, {u"ts_note"_s, QString()}};
}

// The loss kind is just the starting point for both kinds. These settings are fixed when the
// picker is constructed, so whatever depends on the actual target is asked for later.
docs::PickerKind lossOverflowPickerKind() {
  docs::PickerKind k = docs::pickerKindOf(stock::lossKind());
  k.defaultLine = &stagedLine;
  k.received = docs::ReceivedRule::None;
  k.repeatCheck = false;
  k.defaultQuantity = false;
  k.stockInQuantity = true;  // a double-click stages one piece
  k.listCountCaption = u"商品数："_s;
  k.classCountCaption = u"商品数："_s;
  return k;
}

}  // namespace

TF_Bsby_Add::TF_Bsby_Add(QWidget* parent) : docs::GoodsPicker(lossOverflowPickerKind(), parent) {
  setObjectName(u"F_Bsby_Add"_s);
  Label1->setObjectName(u"Label5"_s);
  // One goods at a time, each through the line dialog.
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setCaption(u"kc_sl"_s, u"库存"_s);
  }
  cxGrid3->setCaption(u"ts_note"_s, u"备注"_s);
  cxGrid3->setCountCaption(u"商品数："_s);
}

void TF_Bsby_Add::formActivate() {
  // The caption is worked out at each activation, since the same form may be opened for a loss and
  // then for an overflow.
  setWindowTitle(u"增加商品("_s + u"商品"_s + stock::lossOverflowWord(stock::pickTargetKind()) + u")"_s);
  docs::GoodsPicker::formActivate();
}

docs::GoodsStatement TF_Bsby_Add::goodsStatement(const QString& classSn) const {
  docs::GoodsStatement s = docs::warehouseGoodsStatement(classSn);
  s.order = u"a.g_sn"_s;
  return s;
}

void TF_Bsby_Add::reopenStaged() {
  // Shows the current operator's staged rows in the order they were added. The left join keeps a
  // row visible even if its goods record is not found.
  openQuery(F_DataModule->Q_Tempspxf,
            u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_sl, t.ts_note "
            "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
}

void TF_Bsby_Add::copyStaged() {
  docs::PickTarget& target = docs::currentPickTarget();
  const docs::DocumentKind& kind = stock::pickTargetKind();
  // Opened before the number is settled and committed after the staged rows are cleared, so that
  // the copy and the clearing belong together.
  qdb::Transaction tx(F_DataModule->ADOConn);
  // Has to come before number() is read: the lines are filed under the number the entry holds
  // after this call.
  if (target.entry) target.entry->leaveTakenNumber();
  // With the prefix "bs", a staged quantity of 3 at a cost price of 2.5 is stored as bs_sl 3,
  // bs_dj 2.5 and bs_zje 7.5; a null cost price counts as 0. Lines of an entry also carry its
  // window mark, while those of a pending document get null there.
  const QString number = target.entry ? target.entry->number() : target.pendingNumber;
  // Each line at the warehouse's cost price, its amount at two decimals; a goods without a
  // stock row there is not copied.
  execSql(
      u"insert into %1 (gl_djh, g_sn, %2_sl, %2_dj, %2_zje, %2_note, a_name, a_window) "
      "select :no, t.g_sn, t.ts_sl, ifnull(k.kc_cbj, 0), round(ifnull(k.kc_cbj, 0) * t.ts_sl + 0.000, 2), "
      "t.ts_note, t.a_name, :win from jxc_tempspxf t join jxc_kcsp k on k.g_sn = t.g_sn and k.ck_sn = :ck "
      "where t.a_name = :op order by t.id"_s.arg(kind.tables.lines, kind.linePrefix),
      {{u"no"_s, number},
       {u"ck"_s, target.warehouseSn},
       {u"op"_s, curOperatorName},
       {u"win"_s, target.entry ? QVariant(target.entry->window().mark()) : QVariant()}});
  // Only after the insert, which reads these very rows.
  clearTempLines();
  tx.commit();
}
