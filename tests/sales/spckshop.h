#pragma once
// The sale shop with goods issued apart (csSpck on): goods G in stock in W1 (20 at cost 3) and
// audited sales of it to the built-in customer, at 5 with 17 % tax and a discount of 0.9.
#include <initializer_list>

#include "documents/documentservice.h"
#include "sales/spckrules.h"
#include "tests/sales/saleshop.h"

class SpckShopTest : public SaleShopTest {
 protected:
  void SetUp() override;

  static inline const double kTaxPrice = 5.85, kDiscount = 0.9;
  // An audited sale of qty G, posted by the engine; its lines are issued at once unless csSpck.
  static QString sell(double qty);
  static QString saleLineId2(const QString& saleNo);
  // A column of G's stock row in W1.
  static double stockOf(const char* column);
  // The receivable balance of the built-in customer.
  static double receivable();
  // An issue of the sale's first line in W1 to the built-in customer, one line per quantity,
  // saved through the issue's service (and audited when csShdj is on); with a refusal, nothing
  // is saved and the refusal is handed back.
  docs::SaveOutcome issue(const QString& saleNo, std::initializer_list<double> quantities, QString* refusal = nullptr);

  sales::IssueRules rules;
  docs::DocumentService service{rules};
};
