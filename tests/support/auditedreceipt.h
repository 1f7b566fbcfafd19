#pragma once
// A purchase receipt the tests' programs audit while another program works on the database.
#include <QString>
#include <QStringList>

// Writes the receipt `no` from supplier 200001 into the warehouse, dated 2026-12-16, with
// `quantity` of each goods at 1.00 (so due is the quantity times the number of goods), `paid` in
// cash, and audits it through the posting.
void auditReceiptOf(const QString& no, const QString& warehouseSn, const QStringList& goods, double quantity,
                    double paid);
