/*
 * Builds the descriptors that purchase document kinds are assembled from: the supplier base kind,
 * the due box, the column rights and the line made from a scanned barcode. Column names are put
 * together from the prefixes of the kind, so one function serves several tables.
 */
#include "purchasing/purchasekind.h"

#include "core/sysparams.h"
#include "documents/linearithmetic.h"
#include "documents/partydocumentkind.h"
#include "documents/staging.h"

using namespace Qt::StringLiterals;

namespace purchasing {

// The received quantity is jh_rksl whatever the prefix is.
docs::StagedLineColumns purchaseLineColumns(const QString& prefix, bool received) {
  docs::StagedLineColumns c = docs::StagedLineColumns::prefixed(prefix);
  if (received) c.received = u"jh_rksl"_s;
  return c;
}

docs::DocumentKind supplierDocumentKind() {
  docs::DocumentKind k = docs::partyDocumentKind(docs::PartyKind::Supplier);
  k.staffFlag = u"u_cg"_s;
  k.captions.numberLabel = u"jsn"_s;
  k.messages.noParty = u"请选择供货商！"_s;
  return k;
}

// Prefixes carry no trailing underscore: line prefix "jh" and header prefix "j" give jh_zje and
// j_yfje. The address of csCgje is stored, not its value, so a later change of the setting is
// still seen.
docs::DueAmount purchaseDueBox(const docs::DocumentKind& k) {
  return {.caption = u"应付金额："_s,
          .totalColumn = k.linePrefix + u"_zje"_s,
          .skipPriceDifference = true,
          .paidFollows = &csCgje,
          .needs = {.costRight = true},
          .dueColumn = k.tables.headerPrefix + u"_yfje"_s,
          .paidColumn = k.tables.headerPrefix + u"_sfje"_s,
          .settleColumn = k.tables.headerPrefix + u"_jsfs"_s};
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

// Quantity and discount rate are 1 and the tax is 0, so the price with tax equals the price. With
// csSprk on, the line starts with 0 received; otherwise its one unit counts as received at once.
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
