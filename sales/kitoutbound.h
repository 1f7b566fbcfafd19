#pragma once
// Kit outbound in a sale: a kit ("套料", goods with a bill of materials in jxc_plxx) taken out
// in a number of sets refills the sale being entered with the kit's components, each at its
// own sale price (or the price proposed to the customer while csXsdj is "1") and costed at the
// sale's date, and names the kit in the remark.
#include <QString>

#include "documents/saveverdict.h"
#include "sales/customerkind.h"

namespace docs {
class EntryState;
}

namespace sales {

struct KitChoice {
  QString kitSn;
  QString kitName;
  double sets = 0;
};

// The component stock check in the warehouse: a component whose stock there (0 without a stock
// row) is below its quantity for the sets is refused while negative stock is forbidden (csKc
// off) and asked about while it is allowed; else go on.
docs::SaveVerdict kitShortage(const KitChoice& kit, const QString& warehouseSn);

// The sale's remark naming the kit and its sets.
QString kitRemark(const KitChoice& kit);

// Replaces the operator's lines of the entry by the kit's components for the sets, in the
// components' order, in one transaction. Returns the count of lines written.
int refillWithKit(docs::EntryState& entry, const KitChoice& kit, const SalePricing& at);

}  // namespace sales
