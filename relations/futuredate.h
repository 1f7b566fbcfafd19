#pragma once
// The date of a return or a conversion: a date later than today is taken only after the
// operator's Yes.
class QDateEdit;

namespace relations {

// Asks about a date after today; No puts today back (without a change signal). True when the
// date shown stands.
bool confirmFutureDate(QDateEdit* edit);

}  // namespace relations
