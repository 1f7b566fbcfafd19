/*
 * Computes the money of document lines, either in one step from price, quantity, discount and tax
 * rate or field by field during editing. The editing rules change the caller's entry in place and
 * round its total alone; the confirm functions then turn the entry into stored values with rounded
 * prices.
 */
#include "documents/linearithmetic.h"

#include "core/amounts.h"
#include "core/sysparams.h"

namespace docs {

// Before rounding, price 100, quantity 2, discount 0.9 and rate 13 give tax price 113, amount 180,
// tax 23.4 and total 203.4. Tax uses the rounded tax price but total the unrounded one, so amount
// plus tax can differ slightly from total.
LineAmounts lineAmounts(double price, double quantity, double discount, double taxRate) {
  const double withTax = price * (1 + taxRate / 100);
  LineAmounts a;
  a.taxPrice = roundMoney(withTax);
  a.amount = roundTotal(price * quantity * discount);
  a.tax = roundMoney((a.taxPrice - price) * quantity * discount);
  a.total = roundTotal(withTax * discount * quantity);
  return a;
}

}  // namespace docs

namespace docs {

namespace {}  // namespace

namespace linerules {

void totalFromTaxPrice(LineEntry& e) { e.total = roundTotal(e.taxPrice * e.discount * e.quantity); }

void fromPrice(LineEntry& e) {
  e.taxPrice = e.price * (1 + e.taxRate / 100);
  totalFromTaxPrice(e);
}

void fromTaxPrice(LineEntry& e) {
  e.price = e.taxRate > 0 ? e.taxPrice / (1 + e.taxRate / 100) : e.taxPrice;
  totalFromTaxPrice(e);
}

void fromTotal(LineEntry& e, bool discounts) {
  if (discounts) {
    // A zero factor would divide by zero, so the discount then stays.
    if (!qnum::exactlyZero(e.quantity) && !qnum::exactlyZero(e.taxPrice))
      e.discount = e.total / (e.taxPrice * e.quantity);
    return;
  }
  if (!qnum::exactlyZero(e.quantity)) e.price = e.total / e.quantity / (1 + e.taxRate / 100);
  e.taxPrice = e.price * (1 + e.taxRate / 100);
}

}  // namespace linerules

namespace {

LineValues roundedValues(const LineEntry& e) {
  LineValues v;
  v.price = roundMoney(e.price);
  v.taxPrice = roundMoney(e.taxPrice);
  v.quantity = e.quantity;
  v.discount = e.discount;
  v.taxRate = e.taxRate;
  v.amount = v.price * e.quantity * e.discount;
  v.tax = (v.taxPrice - v.price) * e.quantity * e.discount;
  return v;
}

}  // namespace

// The entry is a copy, so deriving the price leaves the caller's line alone: total 50 over
// quantity 4 gives 12.5.
LineValues confirmPurchaseLine(LineEntry e) {
  if (e.total > 0 && isZeroMoney(e.price) && !qnum::exactlyZero(e.quantity)) {
    e.discount = 1;
    e.taxRate = 0;
    e.price = e.total / e.quantity;
    e.taxPrice = e.price;
  }
  LineValues v = roundedValues(e);
  v.total = e.total;
  v.amount = roundTotal(v.amount);
  v.tax = roundTotal(v.tax);
  return v;
}

LineValues confirmReturnLine(const LineEntry& e) {
  LineValues v = roundedValues(e);
  v.total = roundTotal(v.taxPrice * e.quantity * e.discount);
  v.amount = roundTotal(v.amount);
  v.tax = roundTotal(v.tax);
  return v;
}

}  // namespace docs
