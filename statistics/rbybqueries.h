#pragma once
// The statements of the daily and monthly in and out reports (入库日报月报, 出库日报月报): the
// movement ledger's rows of one side (purchase receipts and returns by supplier, or sales and
// customer returns by customer) summed per party, goods and date text or month, and the
// ledger rows behind one summed row. Returns are stored negated, so every sum is net. One
// statement each over the ledger's date index, every value bound.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "statistics/ledgersums.h"

namespace statistics {

// Which ledger rows a report sums: the kinds ("cj", "ct" or "xs", "xt") and whether they are
// purchases, whose amounts are cost figures; the sales side sums cost and gross profit too.
struct InOutLedger {
  QStringList kinds;
  bool purchases = false;
};
const InOutLedger& inboundLedger();
const InOutLedger& outboundLedger();

// The sums of a summary row: sl, je, taxje and zje (合计金额 daily, 总金额 monthly); the sales
// side adds zcb (销售成本) and lr (毛利).
LedgerSums inOutSums(const InOutLedger& side, bool monthly);

struct InOutTerms {
  // The period ("yyyy-MM-dd" … "yyyy-MM-dd 23:59:59"), or the months ("yyyy-MM" each).
  QString from, to;
  bool monthly = false;
  // The party box is not empty: only the partner picked for it (none picked: no row).
  bool partyNamed = false;
  QString partySn;
  QString goodsText;  // within the goods number, short code or name
};
// Per party name, goods and date text (daily: gl_kdrq) or month (tjrq), newest first, then by
// goods and party: the party, goods texts, sums, the remark (g_bz daily, gl_note monthly) and
// the party number ghs_sn.
QString inOutSummaryStatement(const InOutLedger& side, const InOutTerms& terms, QVariantMap& params);

// The ledger rows of a summary row: its party and goods dated its date text (daily) or within
// its month, newest first; the warehouses the operator is bound to only.
QString inOutDetailStatement(const InOutLedger& side, bool monthly, const QString& partySn, const QString& goodsSn,
                             const QString& dateOrMonth, QVariantMap& params);
// The columns of those rows, in their order.
QStringList inOutDetailColumns(const InOutLedger& side);

}  // namespace statistics
