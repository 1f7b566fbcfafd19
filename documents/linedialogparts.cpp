/*
 * Supplies the widgets and column maps that line dialogs share. A dialog lets goodsLabelGrid
 * create the labels, then fills them from a goods row and sets the stock apart, since the stock
 * may come from another source. Entry boxes are created and refreshed here, and confirmed values
 * are turned into column maps for the two tables a line can go to.
 */
#include "documents/linedialogparts.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

#include "core/amounts.h"
#include "core/numberformat.h"
#include "documents/linearithmetic.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"

using namespace Qt::StringLiterals;

namespace docs {

// Must run before the other functions that take GoodsLabels, because it is what sets the pointers
// they dereference.
QGridLayout* goodsLabelGrid(QWidget* parent, GoodsLabels& labels) {
  auto* grid = new QGridLayout;
  const QList<std::tuple<QString, QString, QLabel**>> fields{
      {u"商品编号："_s, u"gsn"_s, &labels.gsn},         {u"商品名称："_s, u"gname"_s, &labels.gname},
      {u"规格型号："_s, u"ggname"_s, &labels.ggname},   {u"单位："_s, u"dwname"_s, &labels.dwname},
      {u"颜色："_s, u"colorname"_s, &labels.colorname}, {u"生产厂商："_s, u"gsccs"_s, &labels.gsccs},
      {u"当前库存："_s, u"gkc"_s, &labels.gkc},         {u"备注："_s, u"gbz"_s, &labels.gbz}};
  for (int i = 0; i < fields.size(); ++i) {
    const auto& [caption, name, label] = fields[i];
    *label = qui::namedLabel(parent, name);
    // Two caption and label pairs share a row: for i = 3 the caption goes to row 1, column 2 and
    // the label to column 3.
    grid->addWidget(new QLabel(caption, parent), i / 2, (i % 2) * 2);
    grid->addWidget(*label, i / 2, (i % 2) * 2 + 1);
  }
  return grid;
}

void fillGoodsLabels(const GoodsLabels& labels, qdb::Query& goods) {
  labels.gsn->setText(goods.field(u"g_sn"_s).asText());
  labels.gname->setText(goods.field(u"g_name"_s).asText());
  labels.ggname->setText(goods.field(u"gg_name"_s).asText());
  labels.dwname->setText(goods.field(u"dw_name"_s).asText());
  labels.colorname->setText(goods.field(u"color_name"_s).asText());
  labels.gsccs->setText(goods.field(u"g_sccs"_s).asText());
  labels.gbz->setText(goods.field(u"g_bz"_s).asText());
}

// The unformatted number is kept beside the text, so a stock check does not compare against a
// figure rounded for display.
void showGoodsStock(GoodsLabels& labels, double stock) {
  labels.stock = stock;
  labels.gkc->setText(qtyText(stock));
}

QDoubleSpinBox* lineNumberBox(QWidget* parent, const QString& name, int decimals, double minimum) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setRange(minimum, 999999999);
  box->setDecimals(decimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

// A field outside the form layout has no row to switch, so the widget itself is shown or hidden.
// This is the case for gscjj and tzje in the return's dialog.
void showLineField(QFormLayout* fields, QWidget* field, bool shown) {
  if (fields->indexOf(field) >= 0)
    fields->setRowVisible(field, shown);
  else
    field->setVisible(shown);
}

// The number of decimals comes from the box, so one call serves quantities, prices and rates
// alike.
void showRounded(QDoubleSpinBox* box, double value, const QDoubleSpinBox* typedInto) {
  if (box != typedInto) box->setValue(qnum::roundHalfAway(value, box->decimals()));
}

QVariantMap lineValueColumns(const QString& prefix, const LineValues& v, const QString& note) {
  const auto c = [&](const char* name) { return prefix + u'_' + QLatin1String(name); };
  return {{c("dj"), v.price},    {c("sl"), v.quantity},    {c("je"), v.amount},
          {c("tax"), v.taxRate}, {c("taxdj"), v.taxPrice}, {c("taxje"), v.tax},
          {c("zje"), v.total},   {c("dzl"), v.discount},   {c("bz"), note}};
}

// Carries the same nine values as lineValueColumns, so a value added to one belongs in the other
// as well. Here ts_dzl is the discount; the sheet import uses the same column for its verdict.
QVariantMap stagedValueColumns(const LineValues& v, const QString& note) {
  return {{u"ts_dj"_s, v.price},    {u"ts_sl"_s, v.quantity},    {u"ts_je"_s, v.amount},
          {u"ts_tax"_s, v.taxRate}, {u"ts_taxdj"_s, v.taxPrice}, {u"ts_taxje"_s, v.tax},
          {u"ts_zje"_s, v.total},   {u"ts_dzl"_s, v.discount},   {u"ts_note"_s, note}};
}

}  // namespace docs
