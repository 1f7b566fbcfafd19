#pragma once
// The statements of the back office's views on the till's tickets (jxc_posxsd) and their
// lines (jxc_posxssp): the sales journal, the goods totals with a goods' lines, the
// cashiers' takings and the members' consumption. A return ticket is stored negated, so sums
// net sales against returns. A suspended ticket (pos_note "gd") is listed in the journal but
// is no sale: the totals, takings and members' consumption leave it out. Cashiers are matched
// by their whole name, the warehouse binding of csCgyh by whole entries of the operator list;
// every value is bound.
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace statistics {

// 单据流水表: the tickets of the period, newest first. A ticket whose handler is unknown (a
// sale without a salesman) is listed with an empty handler.
struct TicketJournalTerms {
  queries::PeriodBounds period;
  QString handlerSn;  // u_sn; empty: every handler
  QString cashier;    // a_name; empty: every cashier
};
QString ticketJournalStatement(const TicketJournalTerms& terms, QVariantMap& params);

// 商品明细表: the lines of the period's tickets whose number, customer number, name or short
// code contains the key; lines of a ticket without a customer are not listed.
QString ticketLineJournalStatement(const queries::PeriodBounds& period, const QString& key, QVariantMap& params);

// Quantity and amount sold at the till per goods whose code, name or short code contains the
// text, in goods order.
QString tillGoodsTotalsStatement(const queries::PeriodBounds& period, const QString& goodsText, QVariantMap& params);
// The goods' ticket lines of the period, of the cashier when one is given, newest first.
QString tillGoodsLinesStatement(const queries::PeriodBounds& period, const QString& goodsSn, const QString& cashier,
                                QVariantMap& params);

// The cashiers' takings between two times ("yyyy-MM-dd HH:mm:ss"): each line with its cost
// and gross profit (lr), by ticket number from the newest; the amounts due and received per
// cashier who is an operator; one cashier's tickets, newest first.
QString cashierLinesStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params);
QString cashierTotalsStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params);
QString cashierTicketsStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params);

// The members' tickets and the ledger rows posted under their numbers.
struct MemberTerms {
  queries::PeriodBounds period;
  QString key;      // member number, name, short code or mobile containing it; empty: any
  QString levelSn;  // hl_sn; empty: every level
  QString kind;     // "XS", "XT"; empty: both
};
// Each ticket with its member, level and kind text (dlx), newest first.
QString memberTicketsStatement(const MemberTerms& terms, QVariantMap& params);
// The lines of one ticket in line order.
QString memberTicketLinesStatement(const QString& ticketNo, QVariantMap& params);
// The ledger rows of the members' tickets with their margin rate (lrl), by document date from
// the newest.
QString memberLedgerStatement(const MemberTerms& terms, QVariantMap& params);

}  // namespace statistics
