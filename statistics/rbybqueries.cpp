#include "statistics/rbybqueries.h"

#include <QList>
#include <utility>

#include "core/dbo.h"
#include "platform/db/dialect.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// Every date text of the months, as the ledger's date index reads them.
queries::PeriodBounds boundsOf(const QString& from, const QString& to, bool monthly) {
  return monthly ? queries::monthPeriod({from, to}) : queries::PeriodBounds{from, to};
}

// The summed ledger rows' columns and what the goods add, in the grid's order.
struct SummaryColumn {
  QString ledger;  // a sum or key of the ledger's rows ("total(a.gl_sl) as sl"), or empty
  QString shown;   // what the statement shows of it ("s.sl", "b.g_name")
};

QList<SummaryColumn> summaryColumns(const InOutLedger& side, bool monthly) {
  const QString date = monthly ? u"substr(a.gl_kdrq, 1, 7) as tjrq"_s : u"a.gl_kdrq"_s;
  QList<SummaryColumn> columns{{u"a.ghs_name"_s, u"s.ghs_name"_s},
                               {date, monthly ? u"s.tjrq"_s : u"s.gl_kdrq"_s},
                               {u"a.g_sn"_s, u"s.g_sn"_s},
                               {{}, u"b.g_name"_s},
                               {{}, u"b.dw_name"_s},
                               {{}, u"b.gg_name"_s},
                               {{}, u"b.color_name"_s}};
  const LedgerSums sums = inOutSums(side, monthly);
  const std::pair<QString, const char*> summed[] = {{sums.qty, "gl_sl"},    {sums.net, "gl_je"},
                                                    {sums.tax, "gl_taxje"}, {sums.cost, "gl_zcb"},
                                                    {sums.total, "gl_zje"}, {sums.profit, "gl_lr"}};
  for (const auto& [name, column] : summed)
    if (!name.isEmpty()) columns.append({u"total(a.%1) as %2"_s.arg(QLatin1String(column), name), u"s."_s + name});
  columns.append(monthly ? SummaryColumn{u"max(a.gl_note) as gl_note"_s, u"s.gl_note"_s}
                         : SummaryColumn{{}, u"b.g_bz"_s});
  columns.append({{}, u"b.g_sptm"_s});
  columns.append({{}, u"b.g_sccs"_s});
  columns.append({u"a.ghs_sn"_s, u"s.ghs_sn"_s});
  return columns;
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
  const QList<SummaryColumn> columns = summaryColumns(side, t.monthly);
  // The groups stand by date text or month, newest first, then goods, party name and party
  // number, a row without a party before the others of its date and goods on every engine.
  // The case-blind texts are ordered in lower case, which orders them as their columns do,
  // each text folded once and not at every comparison; the month is a plain text.
  const QString date = t.monthly ? u"substr(a.gl_kdrq, 1, 7)"_s : u"a.gl_kdrq"_s;
  const auto keys = [&t](const QString& at, const QString& month, const QString& direction) {
    const QString first = t.monthly ? month : u"lower(%1gl_kdrq)"_s.arg(at);
    return first + direction +
           u", lower(%1g_sn), %1ghs_name is not null, lower(%1ghs_name), %1ghs_sn is not null, lower(%1ghs_sn)"_s.arg(
               at);
  };
  if (!sqlDialect().sortsKeysApart()) {
    // Where wide rows sort as cheaply as keys, one sort groups the rows with their goods texts
    // and orders the groups: the terms it orders by lead the group's key, and the texts
    // themselves keep the groups apart as their columns do.
    QStringList shown;
    for (const SummaryColumn& c : columns)
      shown << (c.ledger.isEmpty() ? u"max(%1) as %2"_s.arg(c.shown, c.shown.section(u'.', 1)) : c.ledger);
    return u"select "_s + shown.join(u", "_s) + u" from "_s + rows.source() + u" group by "_s +
           keys(u"a."_s, date, {}) + u", "_s + date + u", a.g_sn, a.ghs_name, a.ghs_sn order by "_s +
           keys(u"a."_s, date, u" desc"_s);
  }
  // Where the sort copies every column, the ledger's rows are summed on their own, from the
  // ledger's columns alone, and only the sums meet the goods and go through the sort that
  // orders them: a goods text is read and sorted once a sum, not once a ledger row.
  QStringList summed, shown;
  for (const SummaryColumn& c : columns) {
    if (!c.ledger.isEmpty()) summed << c.ledger;
    shown << c.shown;
  }
  return u"select "_s + shown.join(u", "_s) + u" from (select "_s + summed.join(u", "_s) + u" from "_s +
         rows.ledgerSource() + u" group by "_s + date +
         u", a.g_sn, a.ghs_name, a.ghs_sn) s join jxc_goods b on b.g_sn = s.g_sn order by "_s +
         keys(u"s."_s, u"s.tjrq"_s, u" desc"_s);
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
