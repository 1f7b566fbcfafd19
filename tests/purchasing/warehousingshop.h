#pragma once
// The receipt shop running with warehousing-in (csSprk on): goods G at price 5 and audited
// receipts of it received on paper only.
#include "documents/documentrules.h"
#include "tests/purchasing/receiptshop.h"

class WarehousingShopTest : public ReceiptShopTest {
 protected:
  void SetUp() override;

  // A request of the shop's supplier S, warehouse W1 and handler, dated today.
  static docs::SaveRequest shopRequest();
  // An audited receipt of qty G at price 5 into W1, not warehoused directly.
  static QString receiveOnPaper(double qty, double discount = 1, double taxRate = 0);
  // A column of G's stock row in W1.
  static double stockOf(const char* column);
};
