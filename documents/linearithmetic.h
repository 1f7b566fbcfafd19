#pragma once
// The amounts of one document line from its price before tax, quantity, discount rate and
// tax rate: amount before tax = price × quantity × discount; the tax-inclusive unit price,
// rounded to the money decimals; tax = (tax-inclusive price − price) × quantity × discount;
// total = price × (1 + tax rate / 100) × discount × quantity. With csZjews on, amount and
// total round to csJews decimals.
namespace docs {

struct LineAmounts {
  double amount = 0;    // before tax (jh_je)
  double taxPrice = 0;  // unit price with tax (jh_taxdj)
  double tax = 0;       // tax amount (jh_taxje)
  double total = 0;     // with tax (jh_zje)
};

LineAmounts lineAmounts(double price, double quantity, double discount, double taxRate);

}  // namespace docs

namespace docs {

// What the line dialog holds while it is edited: price before tax, quantity, discount rate,
// tax rate in percent, tax-inclusive price and line total, unrounded.
struct LineEntry {
  double price = 0;
  double quantity = 1;
  double discount = 1;
  double taxRate = 0;
  double taxPrice = 0;
  double total = 0;
};

// The live rules between the fields of a line dialog. Totals round to csJews decimals while
// csZjews is on; every rounding is the engine's (1e-9 added, then half away from zero).
namespace linerules {
// Total from tax price, discount and quantity.
void totalFromTaxPrice(LineEntry& e);
// Tax price from price and tax rate, then the total (a change of price or tax rate).
void fromPrice(LineEntry& e);
// Price from the tax price typed, then the total.
void fromTaxPrice(LineEntry& e);
// A total typed: with line discounts on (csJhzk) the discount follows, else the price and
// the tax price.
void fromTotal(LineEntry& e, bool discounts);
}  // namespace linerules

// The stored values of a confirmed line.
struct LineValues {
  double price = 0;     // rounded to the money decimals
  double taxPrice = 0;  // rounded to the money decimals
  double quantity = 0;
  double discount = 1;
  double taxRate = 0;
  double amount = 0;  // before tax
  double tax = 0;
  double total = 0;
};

// A receipt or order line: a total typed over a price of 0 derives the price (no tax, no
// discount); the total stays as entered.
LineValues confirmPurchaseLine(LineEntry e);
// A return line: the total is computed from the rounded tax price.
LineValues confirmReturnLine(const LineEntry& e);

}  // namespace docs
