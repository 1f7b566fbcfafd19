#include "core/posting/cascade.h"

#include "core/posting/postingdb.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

struct KindRoutine {
  const char* prefix;
  UncheckRoutine routine;
};

const KindRoutine kRoutines[] = {
    {"CJ", &unCheckPurchaseReceipt}, {"CT", &unCheckPurchaseReturn}, {"XS", &unCheckSale},
    {"XT", &unCheckSaleReturn},      {"XH", &unCheckExchange},       {"DB", &unCheckTransfer},
    {"CF", &unCheckSplit},           {"KB", &unCheckBundle},         {"BS", &unCheckLoss},
    {"BY", &unCheckOverflow},        {"JH", &unCheckCustomerLoan},   {"HH", &unCheckLoanReturn},
};

// The walk answers Yes for the operator: the confirmation of each document, and the negative
// stock a take-back leaves where the shop allows it (csKc; otherwise it is still refused).
constexpr Consent kWalkConsent{Question::Confirmation, Question::StockShortage};

}  // namespace

std::optional<StocktakeSheet> lastAuditedStocktake() {
  const Row r = firstRow(
      u"select gl_djh, pd_rq from jxc_kcpd where pd_status = 1 order by pd_rq desc, id desc limit 1"_s);
  if (r.isEmpty()) return std::nullopt;
  return StocktakeSheet{text(r[0]), text(r[1])};
}

QStringList documentsBookedAfter(const QString& date) {
  QStringList numbers;
  for (const Row& r : rows(u"select gl_djh from jxc_goodslist where gl_flag not in ('pd', 'qc') and gl_kdrq > :d and "
                           "ifnull(gl_djh, '') <> '' group by gl_djh order by max(id) desc"_s,
                           {{u"d"_s, date}}))
    numbers << text(r[0]);
  return numbers;
}

UncheckRoutine cascadeRoutineFor(const QString& docNo) {
  const QString prefix = docNo.left(2);
  for (const KindRoutine& k : kRoutines)
    if (prefix == QLatin1String(k.prefix)) return k.routine;
  return nullptr;
}

CascadeOutcome unauditBookedAfter(const QString& date) {
  CascadeOutcome outcome;
  const QStringList numbers = documentsBookedAfter(date);
  outcome.collected = static_cast<int>(numbers.size());
  for (const QString& number : numbers) {
    const UncheckRoutine routine = cascadeRoutineFor(number);
    if (!routine) {
      outcome.verdicts << Verdict::untouched(number);
      continue;
    }
    const Verdict verdict = routine(number, kWalkConsent);
    if (verdict.isDone()) ++outcome.undone;
    outcome.verdicts << verdict;
  }
  return outcome;
}

}  // namespace posting
