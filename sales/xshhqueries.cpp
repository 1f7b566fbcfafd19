/*
 * Builds the statements for looking up audited exchanges as documents, as sums per goods and line
 * by line, and for the lines of one document. The first three share one piece of text for tables
 * and conditions, so period, customer and warehouse limits agree between them. That piece ends
 * inside the where clause, which lets a caller add a further condition before grouping or
 * ordering.
 */
#include "sales/xshhqueries.h"

#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace sales::xshhcx {

namespace {

// The audited exchanges h of the period with their customer k, warehouse c and handler u, and
// the search's customer and warehouse scope; joined to the lines l when they come after them.
QString auditedExchanges(const Search& s, QVariantMap& params, bool toLines = false) {
  params.insert(u"d1"_s, s.from);
  params.insert(u"d2"_s, s.to);
  // The placeholder takes the join condition: after "from" it stays empty, after "join" it ties
  // each document to its lines.
  QString sql =
      u"jxc_xshhd h%1 left join jxc_khxx k on k.kh_sn = h.kh_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
      "left join jxc_user u on u.u_sn = h.u_sn where h.ls_status = 1 and h.ls_xsrq >= :d1 and h.ls_xsrq <= :d2"_s.arg(
          toLines ? u" on h.gl_djh = l.gl_djh"_s : QString());
  if (!s.customer.isEmpty())
    sql += u" and "_s + queries::containsAny({u"h.kh_sn"_s, u"k.kh_jm"_s, u"k.kh_name"_s}, u"kh"_s, s.customer, params);
  if (csCgyh == u"1"_s && curRoleSn != kAdministratorRole) {
    // The commas around the number stop partial matches: operator 2 is not found in "1,12,", while
    // 12 is. Each number in ck_asn has to be followed by a comma, the last one too. A warehouse
    // with an empty list, or none at all, hides the exchange.
    sql += u" and instr(',' || ifnull(c.ck_asn, ''), ',' || :op || ',') > 0"_s;
    params.insert(u"op"_s, curOperatorSn);
  }
  return sql;
}

}  // namespace

Statement documentStatement(const Search& s) {
  Statement st;
  st.sql =
      u"select k.kh_name, h.ls_xsrq as rq, h.gl_djh as djh, h.ls_yfje as yfje, h.ls_sfje as sfje, c.ck_name, "
      "u.u_name, h.a_name, h.ls_note as dnote, h.ls_checker, h.ls_chkrq, h.kh_sn, h.ck_sn, k.kh_jm, "
      "'1' as dsort from "_s +
      auditedExchanges(s, st.params) + u" order by rq desc, dsort, djh desc"_s;
  return st;
}

// The goods' texts stand under max() only because the rows are grouped; each group has one goods
// number. Lines without a goods record are left out here, while lineStatement() keeps them.
Statement summaryStatement(const Search& s) {
  Statement st;
  st.sql =
      u"select g.g_sn, max(g.g_name) as g_name, max(g.dw_name) as dw_name, sum(l.ls_sl) as sl, sum(l.ls_sl2) as sl2, "
      "sum(l.ls_zje) as zje, max(g.gg_name) as gg_name, max(g.color_name) as color_name, max(g.g_bz) as g_bz, "
      "max(g.g_kc) as g_kc, max(g.g_sccs) as g_sccs from jxc_xshhsp l join jxc_goods g on g.g_sn = l.g_sn join "_s +
      auditedExchanges(s, st.params, true) + u" group by g.g_sn order by min(g.id)"_s;
  return st;
}

Statement lineStatement(const Search& s, const QString& goodsSn) {
  Statement st;
  st.sql =
      u"select h.ls_xsrq, l.gl_djh, l.g_sn, g.g_name, l.ls_dj, l.ls_sl, l.ls_dj2, l.ls_sl2, l.ls_zje, "
      "g.dw_name, g.gg_name, g.color_name, k.kh_name, c.ck_name, u.u_name, h.ls_checker, h.ls_chkrq, l.ls_bz, "
      "l.id from jxc_xshhsp l left join jxc_goods g on g.g_sn = l.g_sn join "_s +
      auditedExchanges(s, st.params, true);
  // An empty number lists the lines of all goods.
  if (!goodsSn.isEmpty()) {
    st.sql += u" and l.g_sn = :g"_s;
    st.params.insert(u"g"_s, goodsSn);
  }
  st.sql += u" order by l.id"_s;
  return st;
}

// A line whose goods record is gone still shows, with its name and unit empty.
Statement documentLinesStatement(const QString& docNo) {
  return {
      u"select l.g_sn, g.g_name, g.dw_name, g.gg_name, l.ls_dj, l.ls_sl, l.ls_dj2, l.ls_sl2, l.ls_zje, l.ls_bz, "
      "g.color_name, l.gl_djh, l.id from jxc_xshhsp l left join jxc_goods g on g.g_sn = l.g_sn "
      "where l.gl_djh = :n order by l.id"_s,
      {{u"n"_s, docNo}}};
}

}  // namespace sales::xshhcx
