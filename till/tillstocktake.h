#pragma once
// The stocktaking guard at the till: a sale or return of goods that a stocktaking of the till's
// warehouse holds (pending on or before the day, or audited after it) is refused in the till's
// words, as the back office refuses the audit of such a document.
#include <QString>

namespace till {

enum class TillMove { Sale, Return };

// Throws PostingRefused naming the goods and the sheet when a stocktaking holds the document
// (its header and lines written) dated `date`; returns when none does.
void refuseCountedGoods(const QString& docNo, const QString& date, TillMove move);

}  // namespace till
