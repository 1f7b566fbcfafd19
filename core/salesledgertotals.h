#pragma once
// The totals of the posted sales and customer returns in the movement ledger (kinds "xs" and
// "xt"; a return is stored negated, so every total is net): their cost, gross profit, amount
// before tax and total amount, over a period or all time, of one warehouse or all. The
// business analysis and the operating statement of the financial reports take the sales cost from here.
#include <QString>

struct SalesLedgerTotals {
  double cost = 0;    // Σ gl_zcb
  double profit = 0;  // Σ gl_lr
  double net = 0;     // Σ gl_je
  double total = 0;   // Σ gl_zje
};

// The period's rows, from "yyyy-MM-dd" to "yyyy-MM-dd 23:59:59" compared as text (both empty:
// every row); only the warehouse's rows unless it is empty or "-1".
SalesLedgerTotals salesLedgerTotals(const QString& from, const QString& to, const QString& warehouse = {});
