/*
 * Fits the general goods picker to loans. Chosen goods are staged in jxc_tempspxf under the
 * operator's name, listed from there by reopenStaged(), and moved by copyStaged() into the loan's
 * lines in jxc_khjhsp. The target is either the new loan being entered or a pending one, as the
 * current pick target says.
 */
#include "relations/khjhgladd.h"

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/displayformat.h"
#include "documents/derivedkinds.h"
#include "documents/entrystate.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "relations/loanrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khjhgl_Add, F_Khjhgl_Add)

namespace {

docs::PickerKind loanPickerKind() {
  // The general settings of the loan's kind come first, since they fill the whole struct; the
  // lines below replace single values.
  docs::PickerKind k = docs::pickerKindOf(relations::loanKind());
  k.caption = u"增加借货商品"_s;
  k.received = docs::ReceivedRule::None;
  k.repeatCheck = false;  // the same goods twice gives two lines
  k.defaultQuantity = false;
  k.dialogForEveryLine = true;
  k.texts.closeQuestion = u"所选商品还未保存，是否保存？"_s;
  // The staging columns have a different meaning here than their names suggest: ts_tax holds the
  // rent and ts_taxdj the deposit. copyStaged() relies on the same use.
  k.stagedCaptions = {{u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s}, {u"gg_name"_s, u"规格型号"_s},
                      {u"color_name"_s, u"颜色"_s}, {u"ts_sl"_s, u"数量"_s},   {u"ts_tax"_s, u"租金"_s},
                      {u"ts_taxdj"_s, u"押金"_s},   {u"t_zp"_s, u"账户"_s}};
  k.listCountCaption = u"商品数："_s;
  k.classCountCaption = u"商品数："_s;
  return k;
}

}  // namespace

TF_Khjhgl_Add::TF_Khjhgl_Add(QWidget* parent) : docs::GoodsPicker(loanPickerKind(), parent) {
  setObjectName(u"F_Khjhgl_Add"_s);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setCaption(u"gg_name"_s, u"规格"_s);
    grid->setCaption(u"kc_sl"_s, u"库存"_s);
  }
  setQtyColumnFormat(*cxGrid3, u"ts_sl"_s);
  setQtySummaryFormat(*cxGrid3, u"ts_sl"_s);
  // Rent and deposit are both summed here, while the loan's own line grids sum only the deposit.
  for (const QString& column : {u"ts_tax"_s, u"ts_taxdj"_s}) {
    setMoneyColumnFormat(*cxGrid3, column);
    setMoneySummaryFormat(*cxGrid3, column);
  }
}

docs::GoodsStatement TF_Khjhgl_Add::goodsStatement(const QString& classSn) const {
  docs::GoodsStatement s = docs::warehouseGoodsStatement(classSn);
  s.order = u"a.g_sn"_s;
  return s;
}

// Shows the current operator's lines only, in the order they were staged. The left join keeps a
// line whose goods record is missing.
void TF_Khjhgl_Add::reopenStaged() {
  openQuery(F_DataModule->Q_Tempspxf,
            u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_sl, t.ts_tax, t.ts_taxdj, t.t_zp "
            "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
}

// Copying and clearing share one transaction, so that staged lines are neither lost nor left
// behind to be copied twice.
void TF_Khjhgl_Add::copyStaged() {
  docs::PickTarget& target = docs::currentPickTarget();
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The new loan leaves a number other operators' lines hold; a pending loan keeps its own.
  if (target.entry) target.entry->leaveTakenNumber();
  // Read only after leaveTakenNumber(), which may have given the entry another number.
  const QString number = target.entry ? target.entry->number() : target.pendingNumber;
  // The new loan's lines name its window; a pending loan's none.
  const QVariant window = target.entry ? QVariant(target.entry->window().mark()) : QVariant();
  // Columns and values match by position, deposit before rent in both lists. A staged quantity of
  // 3 with ts_tax 10 and ts_taxdj 50 becomes jh_sl 3, jh_sl2 3, jh_zj 10 and jh_yj 50. Staged
  // lines without a goods number are not copied.
  execSql(
      u"insert into jxc_khjhsp (gl_djh, jh_sl, g_sn, a_name, a_window, jh_flag, jh_dj, jh_zje, jh_hhsl, jh_xssl, "
      "gl_djh2, jh_sl2, jh_yj, jh_zj, jh_ts, jh_zzj, jh_thyj, jh_kmmc, jh_yj2) select :no, ts_sl, g_sn, a_name, :win, "
      "'借货', ts_dj, ts_zje, 0, 0, '', ts_sl, ts_taxdj, ts_tax, 0, 0, 0, t_zp, 0 from jxc_tempspxf where "
      "a_name = :op and ifnull(g_sn, '') <> '' order by id"_s,
      {{u"no"_s, number}, {u"op"_s, curOperatorName}, {u"win"_s, window}});
  clearTempLines();
  tx.commit();
}
