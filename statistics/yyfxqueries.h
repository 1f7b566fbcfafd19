#pragma once
// The figures and statements of the business analysis 营业分析 (TF_Yyfx): a period's audited
// purchases, returns, sales, customer returns, transfers, losses and overflows with their
// lines' quantities and amounts, the current stock, what the partner ledgers owe and paid,
// and the sales cost and margin of the movement ledger (综合分析); the ledger's purchases and
// sales per day (按日分析). Every value bound.
#include <QString>
#include <QVariantMap>

#include "core/salesledgertotals.h"

namespace statistics {

// The audited documents of one kind dated in the period: their number and the sums of their
// lines' quantities and amounts.
struct DocumentTotals {
  double count = 0;
  double qty = 0;
  double amount = 0;
};

// A side of the partner ledger in the period (partners not forbidden): the payments or
// receipts registered ("FK" to suppliers, "SK" from customers), what was due and what was paid.
struct PartnerLedgerTotals {
  double payments = 0;
  double due = 0;
  double paid = 0;
};

struct BusinessFigures {
  DocumentTotals purchases, purchaseReturns, sales, saleReturns, transfers, losses, overflows;
  // The stock now of the goods in use but the price-difference goods, and its value at cost to
  // 2 decimals.
  double stockQty = 0;
  double stockValue = 0;
  PartnerLedgerTotals suppliers, customers;
  SalesLedgerTotals salesLedger;
};

// The figures of the period (from "yyyy-MM-dd" to "yyyy-MM-dd 23:59:59") in the warehouse
// (key "-1": every one; a transfer counts in the warehouse it leaves); the partner ledgers
// are never narrowed by warehouse.
BusinessFigures businessFigures(const QString& from, const QString& to, const QString& warehouse);
// The gross profit as a share of the total in percent, to 2 decimals; 0 on a zero total.
double marginPercent(double profit, double total);

// One row per date text of the ledger in the period, in date order: gl_kdrq; the purchases'
// cgsl, cgje (before tax), cgtaxje, cgzje (total); the sales' xssl, xsje (before tax),
// xstaxje, xszje (total), xscb (before tax less profit), xslr and lrl (profit × 100 / the
// amount before tax, to 2 decimals, 0 on a zero base). Every warehouse.
QString dailyAnalysisStatement(const QString& from, const QString& to, QVariantMap& params);

}  // namespace statistics
