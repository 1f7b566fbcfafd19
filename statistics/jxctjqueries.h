#pragma once
// The statements of the purchase-sales-stock statistics: every movement of the ledger in a
// period as a detail list with its inbound, outbound and balance columns, and the summary of
// each goods (opening balance, in, out, closing balance) built through the operator's scratch
// rows of jxc_jxchz. Each list is one statement over the ledger's indexes (the date, and
// goods, warehouse, date and id); every value the operator chose is bound.
#include <QString>
#include <QVariantMap>

namespace statistics {

struct MovementTerms {
  QString from;                // "yyyy-MM-dd"
  QString to;                  // "yyyy-MM-dd 23:59:59"
  QString warehouse;           // a warehouse key; empty or "-1": every warehouse
  QString classSn;             // goods filed directly under the class; empty: every class
  QString goodsText;           // trimmed and through safeText; empty: every goods
  bool exact = false;          // the text equals the goods number, short code, name or specification
  bool atCost = false;         // sales and customer returns valued at cost
  bool periodBalances = true;  // summary: balances and goods of the period only (统计本期)
};

// The detail list (明细表) over Q_Jxcmx: one row per ledger row of a listed kind, by the
// ledger's warehouse name, goods number, date and id.
QString movementDetailStatement(const MovementTerms& terms, QVariantMap& params);

// Replaces the operator's scratch rows by the period's inbound and outbound sums per goods,
// then each goods and warehouse's closing and opening balance, in one transaction.
void collectMovementSummary(const MovementTerms& terms, const QString& operatorName);
// The summary (汇总表) over those rows, one line per goods by goods number.
QString movementSummaryStatement(const MovementTerms& terms, const QString& operatorName, QVariantMap& params);

}  // namespace statistics
