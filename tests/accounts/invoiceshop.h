#pragma once
// A shop whose invoice registers are worked out by hand, posted by the engine with csKp on:
// supplier S (100001) owes invoices for a receipt of 2025-02-20 due 300 with none invoiced,
// a receipt of 2025-03-02 due 1000 invoiced 400 (invoice "FP-01") and a return of 2025-03-03
// due -200, so its balance runs 300, 900, 700; supplier 乙方 (100002) has a receipt of
// 2025-02-10 due 50 only; customer C (100001) a sale of 2025-03-04 10:30:00 due 500. The
// clock stands on 2025-03-04; the second staff member is 小王 (100002).
#include <QList>
#include <QString>
#include <QStringList>

#include "tests/accounts/accountsshop.h"

class QLineEdit;
class QTabWidget;
namespace qdb {
class Query;
}

class InvoiceShopTest : public AccountsShopTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static inline const QString kOldReceipt = QStringLiteral("CJ25022010001");
  static inline const QString kReceipt = QStringLiteral("CJ25030210001");
  static inline const QString kReturn = QStringLiteral("CT25030310001");
  static inline const QString kSale = QStringLiteral("XS25030410001");

  // The rows of the query, the columns given, as text.
  static QList<QStringList> rowsOf(const qdb::Query& q, const QStringList& columns);
  // The register row of a number: its columns as text.
  static QStringList registerRow(const QString& docNo, const QStringList& columns);
  // fp_ljje of the row of that number.
  static double balanceOf(const QString& docNo);
  // Types the name into the box and takes the partner the picker shows first.
  static void pickPartner(QLineEdit* box, const QString& name);
  // A left click on the tab.
  static void clickTab(QTabWidget* tabs, int index);
};
