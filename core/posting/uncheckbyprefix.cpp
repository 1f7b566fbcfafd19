/*
 * Finds the un-audit routine for a document number by comparing its first two characters with the
 * prefix that kindFacts gives for each kind in a table. The table is searched from the top and the
 * first match wins; a kind without a row there gets null.
 */
#include "core/kindfacts.h"
#include "core/posting/uncheck.h"

namespace {

struct KindRoutine {
  DocKind kind;
  UncheckRoutine routine;
};

const KindRoutine kRoutines[] = {
    {DocKind::Receipt, &unCheckPurchaseReceipt},
    {DocKind::PurchaseReturn, &unCheckPurchaseReturn},
    {DocKind::Sale, &unCheckSale},
    {DocKind::SaleReturn, &unCheckSaleReturn},
    {DocKind::Exchange, &unCheckExchange},
    {DocKind::Transfer, &unCheckTransfer},
    {DocKind::Stocktake, &unCheckStocktake},
    {DocKind::Split, &unCheckSplit},
    {DocKind::Bundle, &unCheckBundle},
    {DocKind::Loss, &unCheckLoss},
    {DocKind::Overflow, &unCheckOverflow},
    {DocKind::Loan, &unCheckCustomerLoan},
    {DocKind::LoanReturn, &unCheckLoanReturn},
};

}  // namespace

UncheckRoutine uncheckRoutineFor(const QString& docNo) {
  const QString prefix = docNo.left(2);
  for (const KindRoutine& k : kRoutines)
    if (prefix == kindFacts(k.kind).prefix) return k.routine;
  return nullptr;
}
