/*
 * Turns workbook rows of counted goods into lines of the stocktaking sheet being entered on
 * F_Kcpd. stageCountRow weighs a row's cells against the warehouse's stock and returns a staging
 * row with a verdict, and importedCountLine makes a sheet line of a staged row. The two must agree
 * on where the figures lie: the cost as price, the count as quantity, physical stock as total and
 * book stock as amount. The form hands both to the wizard through countImport and ties the result
 * back to the open sheet.
 */
#include "stock/kcpdimport.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/formregistry.h"
#include "stock/kcpd.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcpd_Import, F_Kcpd_Import)

namespace {

// The sheet line of a staged row: the count, the stock it was counted against, the cost and
// the difference's value rounded to cents, as an imported line always is.
QVariantMap importedCountLine(const docs::StagedImportRow& r) {
  const double counted = r.quantity.toDouble(), stock = r.total.toDouble(), cost = r.price.toDouble();
  // A shortfall gives a negative value: 8 counted against 10 in stock at a cost of 2.5 is (8 - 10)
  // * 2.5 = -5.00. The book stock is carried along but takes no part in the sum.
  return {{u"g_sn"_s, r.goodsSn}, {u"pd_sl"_s, counted},
          {u"kc_sl"_s, stock},    {u"kc_zsl"_s, r.amount},
          {u"pd_dj"_s, cost},     {u"pd_zje"_s, qnum::roundHalfAway((counted - stock) * cost, 2)}};
}

const docs::LineImportKind& countImport() {
  static const docs::LineImportKind kind = [] {
    docs::LineImportKind k;
    k.caption = u"盘点数据导入"_s;
    k.templateFile = u"模板文件/库存盘点模板.xlsx"_s;
    k.line = &importedCountLine;
    // The target is looked up for every row, because the kind is built once and outlives any one
    // sheet.
    k.stageRow = [](const QStringList& cells) {
      const docs::PickTarget& target = docs::currentPickTarget();
      return stock::stageCountRow(cells, target.warehouseSn, target.entry ? target.entry->number() : QString());
    };
    k.instructions = {u"否则，会导致导入操作失败。"_s,
                      u"2、只能导入当前盘点仓库中存在的商品信息，在导入之前请准确选择盘点仓库。当前的"_s,
                      u"注：只能导入商品编号准确的信息"_s};
    k.stagedTitle = u"选择要导入的 数据"_s;
    return k;
  }();
  return kind;
}

}  // namespace

namespace stock {

QVariantMap stageCountRow(const QStringList& cells, const QString& warehouseSn, const QString& number) {
  const QString quantity = cells.value(0), goodsSn = cells.value(1);
  bool isNumber = true;
  // An empty cell becomes 0 with isNumber still true, so the check for text at the end passes it
  // by.
  const double counted = quantity.isEmpty() ? 0 : quantity.toDouble(&isNumber);
  isNumber = isNumber && std::isfinite(counted);
  const QVariantMap p{{u"g"_s, goodsSn}, {u"w"_s, warehouseSn}, {u"n"_s, number}, {u"op"_s, curOperatorName}};
  qdb::Query stock(&F_DataModule->ADOConn);
  openQuery(stock,
            u"select ifnull(kc_cbj, 0) as kc_cbj, ifnull(kc_sl, 0) as kc_sl, ifnull(kc_zsl, 0) as kc_zsl from jxc_kcsp "
            "where g_sn = :g and ck_sn = :w limit 1"_s,
            p);
  // A stock row holding 0 still counts as stocked; it is the missing row that refuses the goods.
  const bool stocked = !stock.isEmpty();
  const double cost = stocked ? stock.field(u"kc_cbj"_s).asNumber() : 0;
  const double physical = stocked ? stock.field(u"kc_sl"_s).asNumber() : 0;
  const double book = stocked ? stock.field(u"kc_zsl"_s).asNumber() : 0;
  stock.close();

  // Each later check overrides the verdict of the earlier.
  QString note = u"可顺利导入"_s;
  bool refused = false;
  const auto refuse = [&](const QString& why) {
    note = why;
    refused = true;
  };
  if (quantity.isEmpty()) refuse(u"数量不能为空"_s);
  if (isNumber && counted < 0) refuse(u"数量不能为负数"_s);
  if (queryValue(u"select 1 from jxc_goods where g_sn = :g limit 1"_s, p).isEmpty()) refuse(u"商品编号不正确"_s);
  if (!stocked) refuse(u"当前仓库中不存在该商品"_s);
  // A cell that is no number would be read as some count by chance.
  if (!isNumber) refuse(u"数量不是数字"_s);
  // A sheet holds one line per goods.
  if (!refused &&
      !queryValue(u"select 1 from jxc_kcpdsp where gl_djh = :n and a_name = :op and g_sn = :g limit 1"_s, p).isEmpty())
    refuse(u"该商品已在盘点单中"_s);
  // Only accepted rows (ts_dzl 0) block a repeat: after "abc" for a goods was refused, a later row
  // with 5 for it can still pass.
  if (!refused &&
      !queryValue(u"select 1 from jxc_tempspxf where a_name = :op and g_sn = :g and ts_dzl = 0 limit 1"_s, p).isEmpty())
    refuse(u"该商品编号在文件中重复"_s);

  return {{u"g_sn"_s, goodsSn},
          {u"ts_dj"_s, cost},
          {u"ts_sl"_s, quantity.isEmpty() || !isNumber ? QVariant() : QVariant(counted)},
          {u"ts_zje"_s, physical},
          {u"ts_je"_s, book},
          {u"ts_dzl"_s, refused ? 2 : 0},
          {u"ts_note"_s, note}};
}

}  // namespace stock

TF_Kcpd_Import::TF_Kcpd_Import(QWidget* parent) : docs::LineImportWizard(countImport(), parent) {
  setObjectName(u"F_Kcpd_Import"_s);
  LabelCK = new QLabel(panel1);
  LabelCK->setObjectName(u"LabelCK"_s);
  // After "…当前的": the warehouse the sheet counts, before the note on goods codes.
  QVBoxLayout* layout = firstStepLayout();
  // Without a label that begins with the note's mark, the warehouse goes to the end of the layout.
  int at = layout->count();
  for (int i = 0; i < layout->count(); ++i)
    if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget()); label && label->text().startsWith(u"注："_s))
      at = i;
  layout->insertWidget(at, LabelCK);
  // Both callbacks look up F_Kcpd when they run, so they work on the sheet as it stands then.
  entry = []() -> docs::EntryState& { return F_Kcpd()->entry(); };
  imported = [] {
    TF_Kcpd* sheet = F_Kcpd();
    sheet->numberLabel->setText(sheet->entry().number());
    sheet->openGridViewData(sheet->entry().number());
  };
}

void TF_Kcpd_Import::formActivate() {
  docs::LineImportWizard::formActivate();
  // Read at each activation, since another warehouse may have been chosen since the last one.
  LabelCK->setText(u"盘点仓库是："_s + F_Kcpd()->comCk->currentText());
}
