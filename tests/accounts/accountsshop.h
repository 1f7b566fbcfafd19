#pragma once
// A shop for the accounts forms' tests: the built-in supplier "S", customer "C", warehouse
// "W1", staff member and account, the clock on 2025-03-04 and the parameters the forms and
// the posting read.
#include <QString>

#include "tests/support/formtest.h"

class AccountsShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void addGoods(const QString& sn, const QString& barcode, double price);
};
