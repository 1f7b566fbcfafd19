/*
 * Lets a date of today or earlier through unasked and puts a later one to the operator.
 */
#include "relations/futuredate.h"

#include <QDateEdit>

#include "documents/entrystate.h"
#include "platform/os/clock.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace relations {

bool confirmFutureDate(QDateEdit* edit) {
  const QDate today = qos::Clock::today();
  if (edit->date() <= today) return true;
  if (qui::question(docs::futureDateQuestion(edit->date().toString(u"yyyy-MM-dd"_s), today.toString(u"yyyy-MM-dd"_s))))
    return true;
  // Blocked to the end of the function, so handlers of the date's change don't run for this
  // correction.
  const QSignalBlocker block(edit);
  edit->setDate(today);
  return false;
}

}  // namespace relations
