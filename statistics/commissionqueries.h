#pragma once
// The salesmen's commission of a period (业务员业绩统计). A salesman earns by his own rule (the
// staff's u_tcfs: a share u_tc of what his customers paid for his sales, returns,
// registrations and receipts, or of the gross profit per unit above u_zdlr of his ledger
// lines), except on goods with a commission class of their own (g_tclb: an amount per piece,
// a share of the line amount, a share of the line profit), whose lines earn that instead. The
// summary writes the operator's rows of jxc_jxchz, one per salesman and kind; the detail lists
// every receivable row and ledger line that earns. Both read the period's ledger through its
// date index; every value is bound.
#include <QString>
#include <QVariantMap>

namespace statistics {

// The mode list's kinds, in its order: every kind, or one alone.
enum class CommissionKind { All, SalesmanByAmount, SalesmanByProfit, GoodsPerPiece, GoodsByAmount, GoodsByProfit };

struct CommissionTerms {
  QString from, to;  // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  QString staffSn;   // empty: every staff member
  CommissionKind kind = CommissionKind::All;
};

// Replaces the operator's scratch rows by the summary rows of the kinds asked for, in one
// transaction: "1001" and "1002" (the share of what was paid, and of what stayed owed, under
// the amount rule), "2001" (the profit rule), "3001", "4001", "5001" (the goods' classes).
void collectCommissionSummary(const CommissionTerms& terms, const QString& operatorName);
// Those rows (Q_Xstj5) by salesman number, then row code.
QString commissionSummaryStatement(const QString& operatorName, QVariantMap& params);
// Every row that earns (Q_Ckjth1), by salesman number, row code, then newest first.
QString commissionDetailStatement(const CommissionTerms& terms, QVariantMap& params);

}  // namespace statistics
