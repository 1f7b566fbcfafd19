#include "purchasing/purchasekind.h"

#include "core/sysparams.h"
#include "documents/linearithmetic.h"
#include "documents/staging.h"

using namespace Qt::StringLiterals;

namespace purchasing {

docs::StagedLineColumns purchaseLineColumns(const QString& prefix, bool received) {
  docs::StagedLineColumns c;
  c.price = prefix + u"_dj"_s;
  c.quantity = prefix + u"_sl"_s;
  c.amount = prefix + u"_je"_s;
  c.taxRate = prefix + u"_tax"_s;
  c.taxPrice = prefix + u"_taxdj"_s;
  c.taxAmount = prefix + u"_taxje"_s;
  c.total = prefix + u"_zje"_s;
  c.discount = prefix + u"_dzl"_s;
  c.note = prefix + u"_bz"_s;
  if (received) c.received = u"jh_rksl"_s;
  return c;
}

docs::DocumentKind supplierDocumentKind() {
  docs::DocumentKind k;
  k.tables.handler = u"u_sn"_s;
  k.tables.party = u"ghs_sn"_s;
  k.tables.warehouse = u"ck_sn"_s;
  k.noteLimit = 200;
  k.party = docs::PartyKind::Supplier;
  k.warehouse = docs::WarehouseMode::One;
  k.staffFlag = u"u_cg"_s;
  k.captions.numberLabel = u"jsn"_s;
  k.rights.module = u"cggl"_s;
  k.messages.noLines = u"单据中没有业务发生，不能保存！"_s;
  k.messages.noParty = u"请选择供货商！"_s;
  k.messages.noHandler = u"请选择经办人！"_s;
  k.messages.noWarehouse = u"请选择仓库！"_s;
  return k;
}

docs::ColumnRights purchaseLineRights(docs::KindGrids grids, const QString& prefix, const QString& discounted) {
  const auto c = [&](const char* name) { return prefix + u'_' + QString::fromLatin1(name); };
  QStringList discount{c("dzl")};
  if (!discounted.isEmpty()) discount << discounted;
  return {costColumns(grids, {c("dj"), c("zje")}),
          {grids, {c("je"), c("tax"), c("taxdj"), c("taxje")}, {.costRight = true, .settings = {&csHs}}},
          {grids, discount, {.costRight = true, .settings = {&csJhzk}}}};
}

docs::ColumnRight costColumns(docs::KindGrids grids, const QStringList& columns) {
  return {grids, columns, {.costRight = true}};
}

QVariantMap purchaseBarcodeLine(const QString& goodsSn) {
  const double price = docs::proposedPurchasePrice(goodsSn);
  const docs::LineAmounts a = docs::lineAmounts(price, 1, 1, 0);
  return QVariantMap{{u"g_sn"_s, goodsSn},   {u"jh_dj"_s, price},
                     {u"jh_sl"_s, 1},        {u"jh_je"_s, a.amount},
                     {u"jh_zje"_s, a.total}, {u"jh_tax"_s, 0},
                     {u"jh_taxdj"_s, price}, {u"jh_taxje"_s, 0},
                     {u"jh_dzl"_s, 1},       {u"jh_rksl"_s, strToBool(csSprk) ? 0 : 1},
                     {u"jh_qxsl"_s, 0}};
}

}  // namespace purchasing
