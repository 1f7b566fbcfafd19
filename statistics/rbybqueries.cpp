#include "statistics/rbybqueries.h"

#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// Every date text of the months, as the ledger's date index reads them.
queries::PeriodBounds boundsOf(const QString& from, const QString& to, bool monthly) {
  return monthly ? queries::monthPeriod({from, to}) : queries::PeriodBounds{from, to};
}

LedgerGrouping summaryGrouping(bool monthly) {
  const QString date = monthly ? u"substr(a.gl_kdrq, 1, 7)"_s : u"a.gl_kdrq"_s;
  LedgerGrouping g;
  g.key = u"a.ghs_name, "_s + date + u", a.g_sn, a.ghs_sn"_s;
  g.shown = {u"a.ghs_name"_s,
             monthly ? date + u" as tjrq"_s : date,
             u"a.g_sn"_s,
             u"max(b.g_name) as g_name"_s,
             u"max(b.dw_name) as dw_name"_s,
             u"max(b.gg_name) as gg_name"_s,
             u"max(b.color_name) as color_name"_s};
  g.trailing = {monthly ? u"max(a.gl_note) as gl_note"_s : u"max(b.g_bz) as g_bz"_s, u"max(b.g_sptm) as g_sptm"_s,
                u"max(b.g_sccs) as g_sccs"_s, u"a.ghs_sn"_s};
  g.order = (monthly ? u"tjrq"_s : date) + u" desc, a.g_sn, a.ghs_name"_s;
  return g;
}

}  // namespace

const InOutLedger& inboundLedger() {
  static const InOutLedger side{{u"cj"_s, u"ct"_s}, true};
  return side;
}

const InOutLedger& outboundLedger() {
  static const InOutLedger side{{u"xs"_s, u"xt"_s}, false};
  return side;
}

LedgerSums inOutSums(const InOutLedger& side, bool monthly) {
  LedgerSums s = purchaseSums();
  s.purchases = side.purchases;
  s.qtyCaption = u"数量"_s;
  s.totalCaption = monthly ? u"总金额"_s : u"合计金额"_s;
  if (!side.purchases) {
    s.cost = u"zcb"_s;
    s.costCaption = u"销售成本"_s;
    s.profit = u"lr"_s;
  }
  return s;
}

QString inOutSummaryStatement(const InOutLedger& side, const InOutTerms& t, QVariantMap& params) {
  const queries::PeriodBounds b = boundsOf(t.from, t.to, t.monthly);
  LedgerRows rows(side.kinds, b.from, b.to);
  rows.inOwnWarehouses().containing({u"a.g_sn"_s, u"a.g_jm"_s, u"a.g_name"_s}, t.goodsText);
  if (t.partyNamed) rows.where(u"a.ghs_sn = "_s + rows.bind(t.partySn));
  params = rows.params();
  return groupedStatement(rows, summaryGrouping(t.monthly), inOutSums(side, t.monthly));
}

QStringList inOutDetailColumns(const InOutLedger& side) {
  QStringList columns{u"gl_djh"_s, u"gl_kdrq"_s, u"g_sn"_s,  u"g_name"_s, u"gg_name"_s,  u"dw_name"_s,  u"gl_dj"_s,
                      u"gl_dzl"_s, u"gl_sl"_s,   u"gl_je"_s, u"gl_tax"_s, u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s};
  if (!side.purchases) columns << u"gl_cbj"_s << u"gl_zcb"_s << u"gl_lr"_s;
  return columns << u"ck_name"_s;
}

QString inOutDetailStatement(const InOutLedger& side, bool monthly, const QString& partySn, const QString& goodsSn,
                             const QString& dateOrMonth, QVariantMap& params) {
  const queries::PeriodBounds b = boundsOf(dateOrMonth, dateOrMonth, monthly);
  LedgerRows rows(side.kinds, b.from, b.to);
  // A row without a party is the summary row of the rows without one.
  rows.where(u"ifnull(a.ghs_sn, '') = "_s + rows.bind(partySn)).where(u"a.g_sn = "_s + rows.bind(goodsSn));
  rows.inOwnWarehouses();
  params = rows.params();
  return listedStatement(rows, inOutDetailColumns(side));
}

}  // namespace statistics
