#pragma once
// The statements of the document query: the audited documents of every kind that moves stock
// in a period as one list (every gift redemption, which has no audit), and the goods lines of
// one document by the first two letters of its number. The kinds, their tables and columns are
// a fixed list; the search text is bound.
#include <QString>
#include <QVariantMap>

namespace statistics {

struct DocumentSearch {
  QString from;  // "yyyy-MM-dd"
  QString to;    // "yyyy-MM-dd 23:59:59"
  QString text;  // trimmed and through safeText; matches the number, note and external number
};

// One row per document, by kind (dsort), then date and number. A document whose partner,
// handler or warehouse row is missing is not listed; with operators bound to warehouses
// (csCgyh "1") an operator outside the administrator role sees only his warehouses'
// documents, a transfer under its source warehouse.
QString documentListStatement(const DocumentSearch& search, QVariantMap& params);

// The lines of the document in line order; empty for a number of no listed kind.
QString documentLinesStatement(const QString& docNo, QVariantMap& params);

}  // namespace statistics
