#pragma once
// Running balances of the receivables and payables ledger (jxc_ysyfk.k_ljje, per partner),
// the invoice register (jxc_fpdjb.fp_ljje, per partner) and the cash and bank journal
// (jxc_xjyh.xj_ljje, per account), and the cost lookups of outgoing lines.
//
// A row's balance is the balance of the row before it (by date, then id) plus the row's own
// movement, stored rounded to the money decimals (core/amounts.h). Rows are inserted with a
// provisional balance; the rebalance routines rewrite every row of the partner or account from
// a date on. The balances read here come rounded to the money decimals too, so a residue of
// an older file reads as 0.
#include <QString>

// k_ljje of the partner's last row of the kind ("kh" customer, "ghs" supplier) dated on or
// before the date (and with id below rowBound unless it is "0" or empty); "0" when none.
QString balanceAsOf(const QString& partnerSn, const QString& kind, const QString& rowBound, const QString& date);
// The partner's last k_ljje, rounded to 2 decimals; "0" when none.
QString currentBalance(const QString& partnerSn, const QString& kind);
// Recomputes k_ljje from the date on and stores the final balance as kh_lwje / ghs_lwje.
void rebalanceAccount(const QString& partnerSn, const QString& kind, const QString& fromDate);

// fp_ljje of the partner's last checked invoice row dated on or before the date; "0" when none.
QString invoiceBalanceAsOf(const QString& partnerSn, const QString& kind, const QString& rowBound, const QString& date);
// Recomputes fp_ljje of the partner's checked invoice rows from the date on.
void rebalanceInvoices(const QString& partnerSn, const QString& kind, const QString& fromDate);

// xj_ljje of the account's last audited row, whatever its date; "0" when none.
QString cashBalance(const QString& account);
// Recomputes xj_ljje of the account's audited rows from the date on.
void rebalanceCash(const QString& account, const QString& fromDate);

// The warehouse cost kc_cbj, else the goods' g_pjjj, else 0 (money decimals).
double currentCostPrice(const QString& goodsSn, const QString& warehouseSn);
// The moving-average cost of the goods in the warehouse as of the date: the ledger's average
// (unless csCs009 fixes the cost), else the warehouse cost, else the goods' average, else 0.
double costPriceAt(const QString& goodsSn, const QString& warehouseSn, const QString& date);
// As costPriceAt, always looking in the ledger first.
double costPriceAtLedger(const QString& goodsSn, const QString& warehouseSn, const QString& date);
