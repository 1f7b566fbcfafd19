/*
 * Composes the queries on till tickets (h), their lines (s) and the ledger rows posted under
 * ticket numbers. A statement grows from left to right: columns, joins, the period condition
 * straight after "where", then further conditions that bring their own "and", last the grouping or
 * order. Values are put into the caller's map under fixed names such as :a or :k, so a map should
 * serve one statement. Whether suspended tickets count is decided per statement by appending
 * kSoldTicketsOnly.
 */
#include "statistics/posticketqueries.h"

#include "core/dbo.h"

#include <QStringList>

#include "statistics/tillterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// A ticket the till put aside is no sale until it is recalled and paid.
const QString kSoldTicketsOnly = u" and ifnull(h.pos_note, '') <> 'gd'"_s;

// The lines (s) of the period's tickets (h) with their warehouse (w), goods (g) and the joins
// given.
QString periodLines(const queries::PeriodBounds& period, QVariantMap& params, const QString& joins = {}) {
  // The joins are inner, so a line drops out when its ticket, warehouse or goods row is missing.
  // The caller's joins must come before "where". The text ends inside the conditions, so a caller
  // can go on with " and …" or with the grouping or order.
  return u" from jxc_posxssp s join jxc_posxsd h on h.gl_djh = s.gl_djh join jxc_ckxx w on w.ck_sn = h.ck_sn"
         " join jxc_goods g on g.g_sn = s.g_sn"_s +
         joins + u" where "_s + periodCondition(u"h.pos_xsrq"_s, period, params) +
         ownWarehousesOnly(u"w.ck_sn"_s, params);
}

// An empty value yields no text and binds nothing, which is how an optional filter disappears.
// With "h.u_sn", "u" and "07" the result is " and h.u_sn = :u" with u bound to "07". Column and
// parameter name enter the text as they stand and must be fixed texts.
QString equalTo(const QString& column, const QString& param, const QString& value, QVariantMap& params) {
  if (value.isEmpty()) return {};
  params.insert(param, value);
  return u" and "_s + column + u" = :"_s + param;
}

// The member (m), level (l) and kind conditions of the members' views, on the ticket (h).
QString memberConditions(const MemberTerms& terms, QVariantMap& params) {
  // The kind is compared with the first two characters of the ticket number, so "XT" takes a
  // number such as XT0001. The level is tested on the member's own row, not on the left-joined
  // level table.
  QString where = equalTo(u"m.hl_sn"_s, u"lv"_s, terms.levelSn, params) +
                  equalTo(u"substr(h.gl_djh, 1, 2)"_s, u"kind"_s, terms.kind, params);
  if (!terms.key.isEmpty())
    where += u" and "_s + queries::containsAny({u"m.hy_bh"_s, u"m.hy_name"_s, u"m.hy_jm"_s, u"m.hy_mobile"_s}, u"k"_s,
                                               terms.key, params);
  return where;
}

// Needs a ticket aliased h earlier in the from clause. The inner join drops tickets without a
// member; the left join keeps members whose level has no row, and the statements show their level
// name as empty.
const QString kMemberJoins =
    u" join jxc_hyxx m on m.hy_sn = h.hy_sn left join jxc_hyfl l on l.hl_sn = m.hl_sn"
    " join jxc_ckxx w on w.ck_sn = h.ck_sn"_s;

}  // namespace

QString ticketJournalStatement(const TicketJournalTerms& terms, QVariantMap& params) {
  // kSoldTicketsOnly is left out on purpose of the listing: suspended tickets appear here with
  // their pos_note. The id settles the order of tickets with the same time.
  return u"select h.pos_xsrq, h.gl_djh, h.pos_sfje, h.pos_xj, h.pos_czk, h.pos_yhk, h.pos_djq, h.pos_mlje, "
         "h.pos_yhzkje, h.pos_wxje, h.pos_zfbje, h.pos_zlje, h.a_name, ifnull(u.u_name, '') as u_name, h.pos_note, "
         "h.id, h.hy_sn, h.pos_yfje, h.u_sn, h.pos_zffs, h.pos_yhje, h.pos_bcjf, h.pos_zjf, w.ck_name "
         "from jxc_posxsd h join jxc_ckxx w on w.ck_sn = h.ck_sn left join jxc_user u on u.u_sn = h.u_sn where "_s +
         periodCondition(u"h.pos_xsrq"_s, terms.period, params) +
         equalTo(u"h.u_sn"_s, u"u"_s, terms.handlerSn, params) + equalTo(u"h.a_name"_s, u"a"_s, terms.cashier, params) +
         ownWarehousesOnly(u"w.ck_sn"_s, params) + u" order by h.pos_xsrq desc, h.id desc"_s;
}

QString ticketLineJournalStatement(const queries::PeriodBounds& period, const QString& key, QVariantMap& params) {
  // A null t_zp would turn the whole joined name into null, hence the ifnull. Lines of suspended
  // tickets are listed as well, since no condition on pos_note is added.
  QString sql =
      u"select h.pos_xsrq, s.gl_djh, s.g_sn, g.g_name || ifnull(s.t_zp, '') as g_name, s.pos_dj, s.pos_dzl, s.pos_sl, "
      "s.pos_zje, g.dw_name, g.gg_name, s.id, s.a_name, g.color_name, s.g_xlh, s.pos_lsj, s.pos_zhje, s.pos_cbj, "
      "s.pos_zcb, h.kh_sn, k.kh_name"_s +
      periodLines(period, params, u" join jxc_khxx k on k.kh_sn = h.kh_sn"_s);
  if (!key.isEmpty())
    sql += u" and "_s +
           queries::containsAny({u"h.gl_djh"_s, u"h.kh_sn"_s, u"k.kh_name"_s, u"k.kh_jm"_s}, u"k"_s, key, params);
  return sql + u" order by h.pos_xsrq desc, h.id desc, s.id"_s;
}

QString tillGoodsTotalsStatement(const queries::PeriodBounds& period, const QString& goodsText, QVariantMap& params) {
  // Returns count negatively: 3 pieces sold and 1 returned give sl 2. The name needs max() only
  // because the rows are grouped by the code; the text filter works on the lines before they are
  // summed.
  QString sql = u"select s.g_sn, max(g.g_name) as gname, sum(s.pos_sl) as sl, sum(s.pos_zje) as zje"_s +
                periodLines(period, params) + kSoldTicketsOnly;
  if (!goodsText.isEmpty())
    sql += u" and "_s + queries::containsAny({u"g.g_name"_s, u"g.g_jm"_s, u"s.g_sn"_s}, u"k"_s, goodsText, params);
  return sql + u" group by s.g_sn order by s.g_sn"_s;
}

QString tillGoodsLinesStatement(const queries::PeriodBounds& period, const QString& goodsSn, const QString& cashier,
                                QVariantMap& params) {
  // The goods code is bound unconditionally, so an empty code does not mean every goods; it
  // matches only lines whose code is empty. The cashier, in contrast, is optional and is compared
  // with the name on the line, not the one on the ticket.
  params.insert(u"g"_s, goodsSn);
  return u"select h.pos_xsrq, s.gl_djh, s.pos_dj, s.pos_dzl, s.pos_sl, s.pos_zje, s.a_name, g.dw_name, s.g_xlh, "
         "s.g_sn, s.id"_s +
         periodLines(period, params) + kSoldTicketsOnly + u" and s.g_sn = :g"_s +
         equalTo(u"s.a_name"_s, u"a"_s, cashier, params) + u" order by h.pos_xsrq desc, h.id desc, s.id"_s;
}

QString cashierLinesStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params) {
  // Profit is taken per line as amount less cost: 100 sold at a cost of 80 gives lr 20. The
  // handler is left-joined, so lines of a ticket without one stay in. The arg() at the end applies
  // to the order text alone, not to the text before it.
  return u"select h.pos_xsrq, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, s.pos_dj, s.pos_cbj, s.pos_dzl, "
         "s.pos_sl, s.pos_zcb, s.pos_zje, s.pos_zje - s.pos_zcb as lr, s.a_name, ifnull(u.u_name, '') as u_name, "
         "s.id, g.g_bz, g.g_sccs"_s +
         periodLines(period, params, u" left join jxc_user u on u.u_sn = h.u_sn"_s) + kSoldTicketsOnly +
         equalTo(u"s.a_name"_s, u"a"_s, cashier, params) +
         // Ordered by the number as an expression: the line index would otherwise serve the
         // order and every line be read, not the period's tickets by time.
         u" order by %1 desc, s.id"_s.arg(sqlDialect().withoutIndex(u"s.gl_djh"_s));
}

// A cashier name without an operator row is left out by the exists test. If a name has operator
// rows 03 and 07, sn shows 07 and a ticket of 50 still adds 50 once. Grouping is by name, so
// operators sharing a name share one row.
QString cashierTotalsStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params) {
  // The operator's number is looked up, not joined: two operator rows of one name must not
  // count a ticket twice.
  return u"select (select max(a.a_sn) from jxc_admin a where a.a_name = h.a_name) as sn, h.a_name, "
         "sum(h.pos_yfje) as yfje, sum(h.pos_sfje) as sfje from jxc_posxsd h join jxc_ckxx w on w.ck_sn = h.ck_sn "
         "where "_s +
         periodCondition(u"h.pos_xsrq"_s, period, params) + kSoldTicketsOnly +
         u" and exists (select 1 from jxc_admin a where a.a_name = h.a_name)"_s +
         equalTo(u"h.a_name"_s, u"a"_s, cashier, params) + ownWarehousesOnly(u"w.ck_sn"_s, params) +
         u" group by h.a_name order by sn"_s;
}

QString cashierTicketsStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params) {
  // No operator row is required here, so tickets of a name that cashierTotalsStatement leaves out
  // are still listed. An empty cashier lists the tickets of all cashiers.
  return u"select h.gl_djh, h.pos_xsrq, h.pos_yfje, h.pos_sfje, h.pos_mlje, h.pos_xj, h.pos_czk, h.pos_yhk, "
         "h.pos_djq, h.pos_wxje, h.pos_zfbje, h.pos_zlje, h.pos_note, h.a_name, h.id "
         "from jxc_posxsd h join jxc_ckxx w on w.ck_sn = h.ck_sn where "_s +
         periodCondition(u"h.pos_xsrq"_s, period, params) + kSoldTicketsOnly +
         equalTo(u"h.a_name"_s, u"a"_s, cashier, params) + ownWarehousesOnly(u"w.ck_sn"_s, params) +
         u" order by h.pos_xsrq desc, h.id desc"_s;
}

QString memberTicketsStatement(const MemberTerms& terms, QVariantMap& params) {
  // Only numbers beginning with XT are labelled as returns; every other number gets the sale text.
  // The member joins are placed directly after h because they refer to it, and memberConditions
  // can only follow once m is joined.
  return u"select h.gl_djh, h.pos_xsrq, case when h.gl_djh like 'XT%' then '销售退货单' else '商品销售单' end as dlx, "
         "m.hy_bh, m.hy_name, m.hy_mobile, ifnull(l.hl_name, '') as hl_name, h.pos_yfje, h.pos_sfje, h.pos_mlje, "
         "h.pos_xj, h.pos_czk, h.pos_yhk, h.pos_djq, h.pos_wxje, h.pos_zfbje, h.pos_zlje, h.pos_bcjf, h.a_name, "
         "h.hy_sn, m.hy_zhje, h.id from jxc_posxsd h"_s +
         kMemberJoins + u" where "_s + periodCondition(u"h.pos_xsrq"_s, terms.period, params) + kSoldTicketsOnly +
         ownWarehousesOnly(u"w.ck_sn"_s, params) + memberConditions(terms, params) +
         u" order by h.pos_xsrq desc, h.id desc"_s;
}

QString memberTicketLinesStatement(const QString& ticketNo, QVariantMap& params) {
  // One ticket is read by its number alone, with no period, warehouse or suspension condition. The
  // goods are left-joined, so a line whose goods row is gone remains, its name reduced to the t_zp
  // text.
  params.insert(u"no"_s, ticketNo);
  return u"select s.g_sn, ifnull(g.g_name, '') || ifnull(s.t_zp, '') as g_name, g.gg_name, g.dw_name, s.pos_dj, "
         "s.pos_dzl, s.pos_sl, s.pos_zje, g.color_name, s.id from jxc_posxssp s "
         "left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :no order by s.id"_s;
}

QString memberLedgerStatement(const MemberTerms& terms, QVariantMap& params) {
  // The period applies to the ledger date, not the ticket time. Joining by number keeps only
  // ledger rows that have a ticket, and relies on a number belonging to one ticket, or rows would
  // repeat. A profit of 30 on 120 gives lrl 25; a zero amount gives 0 instead of a division by
  // zero.
  return u"select gl.gl_djh, gl.gl_kdrq, gl.g_sn, gl.g_name, gl.gg_name, gl.dw_name, gl.gl_dj, gl.gl_sl, gl.gl_zje, "
         "gl.gl_lr, case when gl.gl_zje <> 0 then round(gl.gl_lr * 100.0 / gl.gl_zje, 2) else 0 end as lrl, "
         "m.hy_bh, m.hy_name, ifnull(l.hl_name, '') as hl_name, gl.u_name, gl.ck_name, m.hy_mobile, gl.gl_flag, "
         "gl.id from jxc_goodslist gl join jxc_posxsd h on h.gl_djh = gl.gl_djh"_s +
         kMemberJoins + u" where "_s + periodCondition(u"gl.gl_kdrq"_s, terms.period, params) +
         ownWarehousesOnly(u"w.ck_sn"_s, params) + memberConditions(terms, params) +
         u" order by gl.gl_kdrq desc, h.id desc, gl.id"_s;
}

}  // namespace statistics
