#pragma once
// The statements of the loan form's query tab: audited loans or returns of a period, as
// documents (with the lines of one below) or as lines, for one customer or all. Dates, keys
// and the search text are bound; an operator bound to warehouses (csCgyh) sees only theirs.
#include <QString>

namespace relations {

struct LoanCriteria {
  QString from;  // "yyyy-MM-dd"
  QString to;
  QString customerSn;  // empty: every customer
  QString key;         // the search text (trimmed, safeText); empty: no condition
  bool returns = false;
};

// Loan documents into Q_Khjh5, return documents into Q_Thxs: the number or the note holds
// the key; newest number first.
void openLoanDocuments(const LoanCriteria& c);
// The lines of one loan into Q_Khjh6, of one return into Q_Dhxsd.
void openLoanDocumentLines(const QString& docNo, bool returns);
// Loan lines into Q_Khjh3, return lines into Q_Dhxssp: the goods' number, name or short code
// holds the key; by number descending, then line.
void openLoanLines(const LoanCriteria& c);

}  // namespace relations
