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
