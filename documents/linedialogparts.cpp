#include "documents/linedialogparts.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

#include "platform/db/query.h"
#include "platform/ui/builders.h"

using namespace Qt::StringLiterals;

namespace docs {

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

QDoubleSpinBox* lineNumberBox(QWidget* parent, const QString& name, int decimals, double minimum) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setRange(minimum, 999999999);
  box->setDecimals(decimals);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return box;
}

void showLineField(QFormLayout* fields, QWidget* field, bool shown) {
  if (fields->indexOf(field) >= 0)
    fields->setRowVisible(field, shown);
  else
    field->setVisible(shown);
}

}  // namespace docs
