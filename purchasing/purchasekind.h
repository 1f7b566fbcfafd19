#pragma once
// What every purchasing document kind has in common: a supplier, one warehouse, the
// purchasing staff and rights module, a 200-character note and the shared refusals. Each
// kind starts from it and sets what is its own.
#include "documents/documentkind.h"

namespace purchasing {

docs::DocumentKind supplierDocumentKind();

// The due box of a receipt or order: "应付金额：" over the kind's line totals (the
// price difference aside), the paid box following csCgje, both shown by the cost right, saved
// into the header's columns by its prefix (_yfje, _sfje) with its settlement (_jsfs).
docs::DueAmount purchaseDueBox(const docs::DocumentKind& k);

// One unit of the goods as a receipt or order line (jh_ columns), at the purchase price csCgdj
// names: the receipt's and the order's barcode line.
QVariantMap purchaseBarcodeLine(const QString& goodsSn);

// The rights of purchase line columns of `prefix` ("jh", "th") in the grids named: unit price
// and total by the cost right, the tax columns by the tax setting (csHs) and the cost right,
// the discount rate and the price after it (`discounted`, "dj", where the kind has one) by the
// discount setting (csJhzk) and the cost right.
docs::ColumnRights purchaseLineRights(docs::KindGrids grids, const QString& prefix, const QString& discounted = {});
// The line columns of `prefix` ("jh", "th") a staged row fills, with the received quantity
// jh_rksl where the kind keeps one.
docs::StagedLineColumns purchaseLineColumns(const QString& prefix, bool received);
// Columns shown by the cost right alone.
docs::ColumnRight costColumns(docs::KindGrids grids, const QStringList& columns);

}  // namespace purchasing
