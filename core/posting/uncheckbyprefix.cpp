#include "core/posting/uncheck.h"

namespace {

struct KindRoutine {
  const char* prefix;
  UncheckRoutine routine;
};

const KindRoutine kRoutines[] = {
    {"CJ", &unCheckPurchaseReceipt},
    {"CT", &unCheckPurchaseReturn},
    {"XS", &unCheckSale},
    {"XT", &unCheckSaleReturn},
    {"XH", &unCheckExchange},
    {"DB", &unCheckTransfer},
    {"PD", &unCheckStocktake},
    {"CF", &unCheckSplit},
    {"KB", &unCheckBundle},
    {"BS", &unCheckLoss},
    {"BY", &unCheckOverflow},
    {"JH", &unCheckCustomerLoan},
    {"HH", &unCheckLoanReturn},
};

}  // namespace

UncheckRoutine uncheckRoutineFor(const QString& docNo) {
  const QString prefix = docNo.left(2);
  for (const KindRoutine& k : kRoutines)
    if (prefix == QLatin1String(k.prefix)) return k.routine;
  return nullptr;
}
