#include "core/posting/cascade.h"

#include "core/posting/postingdb.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// The walk answers Yes for the operator: the confirmation of each document, and the negative
// stock a take-back leaves where the shop allows it (csKc; otherwise it is still refused).
constexpr Consent kWalkConsent{Question::Confirmation, Question::StockShortage};

bool hasLedgerRows(const QString& docNo) {
  return !value(u"select 1 from jxc_goodslist where gl_djh = :n limit 1"_s, {{u"n"_s, docNo}}).isNull();
}

}  // namespace

std::optional<StocktakeSheet> lastAuditedStocktake() {
  const Row r = firstRow(
      u"select p.gl_djh, p.pd_rq, ifnull((select max(l.id) from jxc_goodslist l where l.gl_djh = p.gl_djh and "
      "l.gl_flag = 'pd'), 0) from jxc_kcpd p where p.pd_status = 1 order by p.pd_rq desc, p.id desc limit 1"_s);
  if (r.isEmpty()) return std::nullopt;
  return StocktakeSheet{text(r[0]), text(r[1]), r[2].toLongLong()};
}

QStringList documentsBookedAfter(const QString& date, qint64 sheetRow) {
  QStringList numbers;
  for (const Row& r :
       rows(u"select gl_djh from jxc_goodslist where gl_flag not in ('pd', 'qc') and ifnull(gl_djh, '') <> '' and "
            "(gl_kdrq > :d or (:row > 0 and gl_kdrq >= :d and id > :row)) group by gl_djh order by max(id) desc"_s,
            {{u"d"_s, date}, {u"row"_s, sheetRow}}))
    numbers << text(r[0]);
  return numbers;
}

UncheckRoutine cascadeRoutineFor(const QString& docNo) {
  // Stocktakings stay: the walk takes back what was booked after the last one.
  if (docNo.startsWith(u"PD"_s)) return nullptr;
  return uncheckRoutineFor(docNo);
}

CascadeOutcome unauditBookedAfter(const QString& date, qint64 sheetRow) {
  CascadeOutcome outcome;
  const QStringList numbers = documentsBookedAfter(date, sheetRow);
  outcome.collected = static_cast<int>(numbers.size());
  for (const QString& number : numbers) {
    const UncheckRoutine routine = cascadeRoutineFor(number);
    if (!routine) {
      outcome.verdicts << Verdict::untouched(number);
      continue;
    }
    try {
      const Verdict verdict = routine(number, kWalkConsent);
      // A document may go with one taken back before it (a conversion's return with its sale):
      // its ledger rows are gone, and it counts as taken back.
      if (verdict.isDone() || (verdict.outcome == Verdict::Outcome::Untouched && !hasLedgerRows(number)))
        ++outcome.undone;
      outcome.verdicts << verdict;
    } catch (...) {
      outcome.failure = std::current_exception();
      outcome.failedDocNo = number;
      break;
    }
  }
  return outcome;
}

}  // namespace posting
