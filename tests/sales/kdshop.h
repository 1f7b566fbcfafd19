#pragma once
// A shop for the waybill tests: the sale shop with the shop's own name, address and
// telephone (the sender a new waybill proposes), the blank waybill layout under report/, and
// waybills written as another workstation would.
#include <QVariantMap>

#include "tests/sales/saleshop.h"

class TF_Kdddy_Sele;

class WaybillShopTest : public SaleShopTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a waybill of the company (EMS unless given) dated today, with the values given
  // over a complete one's; its id.
  static qint64 addWaybill(const QVariantMap& values = {});
  static QVariantMap waybill(qint64 id);
  static int waybills();
  static qint64 lastWaybillId();

  // The dialog's field of a text column, a line or a memo.
  static void setField(TF_Kdddy_Sele& dialog, const QString& column, const QString& text);
  static QString field(TF_Kdddy_Sele& dialog, const QString& column);
  // Chooses the company by name in the dialog's box, as the operator picks it from the list.
  static void chooseCompany(TF_Kdddy_Sele& dialog, const QString& name);
  // The six required fields filled in: sender 林工 at 北门路 0731-111, receiver 周女士 at 东湖路 0731-222.
  static void fillRequired(TF_Kdddy_Sele& dialog);
};
