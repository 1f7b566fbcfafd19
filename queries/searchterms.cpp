#include "queries/searchterms.h"

#include <QDateEdit>
#include <QLineEdit>

#include "core/sqlnames.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/os/clock.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace queries {

PeriodBounds periodBounds(const QDateEdit* from, const QDateEdit* to) {
  return {from->date().toString(u"yyyy-MM-dd"_s), to->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s};
}

void setThisMonth(QDateEdit* from, QDateEdit* to) {
  const QDate today = qos::Clock::today();
  from->setDate(QDate(today.year(), today.month(), 1));
  to->setDate(today);
}

QLineEdit* filterEdit(const QString& name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  qui::refuseReservedPunctuation(edit);
  return edit;
}

QString filterText(const QLineEdit* edit) { return safeText(edit->text().trimmed()); }

QString containsAny(const QStringList& columns, const QString& param, const QString& text, QVariantMap& params) {
  plainName(param);
  QStringList terms;
  for (const QString& column : columns) {
    for (const QString& part : column.split(u'.')) plainName(part);
    terms << column + u" like :"_s + param + u" escape '\\'"_s;
  }
  params.insert(param, qdb::containsPattern(text));
  return u"("_s + terms.join(u" or "_s) + u")"_s;
}

}  // namespace queries
