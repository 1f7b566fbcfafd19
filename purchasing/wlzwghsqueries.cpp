/*
 * Builds the SQL text and named parameters behind the supplier account tables, and looks up the
 * balance for the supplier statement. The statement functions run nothing themselves: each returns
 * a Statement whose conditions and bound values are collected side by side, so a placeholder and
 * its value must be added under the same test. Typed search text is bound through
 * qdb::containsPattern, which goes with the escape clause of each like. End dates get the last
 * second of the day appended, so callers pass plain dates without a time.
 */
#include "purchasing/wlzwghsqueries.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace wlzw {

namespace {

// With operators bound to warehouses, an operator outside the administrator role sees only
// the rows of warehouses whose operator list holds the operator as a whole entry.
bool scopedToOwnWarehouses() { return csCgyh == u"1"_s && curRoleSn != kAdministratorRole; }

// The list and the operator are both wrapped in commas before the search: in a list "1,12"
// operator 2 is looked for as ",2," and not found, while 12 is. A null list becomes ",," and so
// matches no operator number. The value :op is bound only when the condition is returned, and an
// unscoped operator gets an empty string that callers can append as it is.
QString warehouseCondition(const QString& column, QVariantMap& params) {
  if (!scopedToOwnWarehouses()) return {};
  params.insert(u"op"_s, curOperatorSn);
  return u" and %1 in (select ck_sn from jxc_ckxx where instr(',' || ifnull(ck_asn, ''), ',' || :op || ',') > 0)"_s.arg(
      column);
}

// The ledger columns the journals show.
const QString kLedgerColumns =
    u"l.id id, l.gl_kdrq gl_kdrq, l.gl_djh gl_djh, l.g_sn g_sn, l.g_name g_name, l.gg_name gg_name, "
    "l.color_name color_name, l.dw_name dw_name, l.gl_dj gl_dj, l.gl_sl gl_sl, l.gl_je gl_je, l.gl_tax gl_tax, "
    "l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, l.ghs_name ghs_name, l.ck_name ck_name, "
    "l.gl_note gl_note"_s;

// These conditions apply to the finished union, so they use its output names and open with their
// own where. Rounding to six places keeps floating point residue from counting as a debt: 0.1 +
// 0.2 - 0.3 leaves a tiny non-zero remainder that rounds to 0. The return half supplies a constant
// 0 for yhje, so Discounted lists receipts alone.
QString filterCondition(DocFilter filter) {
  switch (filter) {
    case DocFilter::Receipts:
      return u" where djh like '%CJ%'"_s;
    case DocFilter::Returns:
      return u" where djh like '%CT%'"_s;
    case DocFilter::Owing:
      return u" where round(wfje, 6) <> 0"_s;
    case DocFilter::Discounted:
      return u" where round(yhje, 6) <> 0"_s;
    case DocFilter::All:
      break;
  }
  return {};
}

// Conditions shared by the receipt and return halves of the document table.
QString documentConditions(const DocumentSearch& s, const QString& alias, const QString& numberColumn,
                           QVariantMap& params) {
  // Both halves of the union pass through here with the same parameter map. The second call
  // inserts the same keys with the same values, so one binding of :op, :ghs and :no serves both.
  QString sql = warehouseCondition(alias + u".ck_sn"_s, params);
  if (!s.supplierSn.isEmpty()) {
    sql += u" and %1.ghs_sn = :ghs"_s.arg(alias);
    params.insert(u"ghs"_s, s.supplierSn);
  }
  if (!s.number.isEmpty()) {
    sql += u" and %1.%2 like :no escape '\\'"_s.arg(alias, numberColumn);
    params.insert(u"no"_s, qdb::containsPattern(s.number));
  }
  return sql;
}

}  // namespace

Statement documentStatement(const DocumentSearch& s) {
  Statement st;
  st.params = {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}};
  const QString receipts = documentConditions(s, u"a"_s, u"j_sn"_s, st.params);
  const QString returns = documentConditions(s, u"t"_s, u"gl_djh"_s, st.params);
  // The first select names the union's columns, so the second must list its values in the same
  // order. On a receipt, j_yfje 100 less j_sfje 60, j_yhje 5 and j_hkje 10 gives wfje 25; a return
  // has no discount term. Left joins keep documents whose supplier, operator or warehouse row is
  // missing. For equal rq, dsort puts receipts before returns in both sort directions, since
  // descending reverses just rq and djh.
  st.sql =
      u"select * from ("
      "select a.j_sn djh, a.j_jhrq rq, ifnull(a.j_yfje, 0) yfje, ifnull(a.j_sfje, 0) sfje, "
      "ifnull(a.j_yfje, 0) - ifnull(a.j_sfje, 0) - ifnull(a.j_yhje, 0) - ifnull(a.j_hkje, 0) wfje, "
      "ifnull(a.j_yhje, 0) yhje, ifnull(a.j_hkje, 0) hkje, '进货支付' zflx, ifnull(a.j_yf, 0) j_yf, "
      "ifnull(a.j_bzf, 0) j_bzf, ifnull(a.j_yffs, '') j_yffs, a.j_checker checker, a.j_chkrq chkrq, "
      "u.u_name u_name, a.a_name a_name, a.j_note dnote, g.ghs_name ghs_name, '1' dsort, a.ghs_sn ghs_sn, "
      "a.ck_sn ck_sn, a.u_sn u_sn, c.ck_name ck_name, g.ghs_jm ghs_jm "
      "from jxc_jhd a left join jxc_ghsxx g on g.ghs_sn = a.ghs_sn left join jxc_user u on u.u_sn = a.u_sn "
      "left join jxc_ckxx c on c.ck_sn = a.ck_sn "
      "where a.j_status = 1 and a.j_jhrq >= :d1 and a.j_jhrq <= :d2"_s +
      receipts +
      u" union all "
      "select t.gl_djh, t.th_thrq, ifnull(t.th_yfje, 0), ifnull(t.th_sfje, 0), "
      "ifnull(t.th_yfje, 0) - ifnull(t.th_sfje, 0) - ifnull(t.th_hkje, 0), 0, ifnull(t.th_hkje, 0), '退货还款', "
      "0, 0, '', t.th_checker, t.th_chkrq, u.u_name, t.a_name, t.th_note, g.ghs_name, '2', t.ghs_sn, t.ck_sn, "
      "t.u_sn, c.ck_name, g.ghs_jm "
      "from jxc_thd t left join jxc_ghsxx g on g.ghs_sn = t.ghs_sn left join jxc_user u on u.u_sn = t.u_sn "
      "left join jxc_ckxx c on c.ck_sn = t.ck_sn "
      "where t.th_status = 1 and t.th_thrq >= :d1 and t.th_thrq <= :d2"_s +
      returns + u")"_s + filterCondition(s.filter) +
      (s.descending ? u" order by rq desc, dsort, djh desc"_s : u" order by rq, dsort, djh"_s);
  return st;
}

Statement expenseStatement(const DocumentSearch& s) {
  Statement st;
  st.params = {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}};
  QString conditions = warehouseCondition(u"a.ck_sn"_s, st.params);
  if (!s.supplierSn.isEmpty()) {
    conditions += u" and a.ghs_sn = :ghs"_s;
    st.params.insert(u"ghs"_s, s.supplierSn);
  }
  // Here the number field is searched as supplier text, against supplier number, short code and
  // name, not as a document number.
  if (!s.number.isEmpty()) {
    conditions +=
        u" and (a.ghs_sn like :p escape '\\' or g.ghs_jm like :p escape '\\' or "
        "g.ghs_name like :p escape '\\')"_s;
    st.params.insert(u"p"_s, qdb::containsPattern(s.number));
  }
  // Line quantities come from a subquery per receipt instead of a join, which would repeat the
  // receipt's amounts for each line: j_yf 20 on a receipt of three lines would add up to 60.
  // Grouping includes j_yffs, so a supplier has one row for each of its j_yffs values, with null
  // and empty taken together.
  st.sql =
      u"select a.ghs_sn ghs_sn, g.ghs_name ghs_name, ifnull(a.j_yffs, '') j_yffs, "
      "sum(ifnull((select sum(s.jh_sl) from jxc_jhsp s where s.j_sn = a.j_sn), 0)) xfsl, "
      "sum(ifnull(a.j_yfje, 0)) yfje, sum(ifnull(a.j_sfje, 0)) sfje, sum(ifnull(a.j_yhje, 0)) yhje, "
      "sum(ifnull(a.j_yf, 0)) j_yf, sum(ifnull(a.j_bzf, 0)) j_bzf "
      "from jxc_jhd a left join jxc_ghsxx g on g.ghs_sn = a.ghs_sn "
      "where a.j_status = 1 and a.j_jhrq >= :d1 and a.j_jhrq <= :d2 "
      "and (ifnull(a.j_yf, 0) > 0 or ifnull(a.j_bzf, 0) > 0)"_s +
      conditions + u" group by a.ghs_sn, g.ghs_name, ifnull(a.j_yffs, '') order by a.ghs_sn"_s;
  return st;
}

Statement documentLinesStatement(const QString& docNo) {
  return {
      u"select g_sn, g_name, dw_name, gl_dj, gl_dzl, gl_sl, gl_je, gl_tax, gl_taxdj, gl_taxje, gl_zje, "
      "gg_name, color_name from jxc_goodslist where gl_djh = :no order by id"_s,
      {{u"no"_s, docNo}}};
}

Statement supplyStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                          const QString& goodsKey) {
  Statement st;
  st.params = {{u"d1"_s, from}, {u"d2"_s, to + u" 23:59:59"_s}};
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params);
  if (!supplierText.isEmpty()) {
    conditions +=
        u" and (l.ghs_sn like :s escape '\\' or ifnull(s.ghs_jm, '') like :s escape '\\' or "
        "ifnull(s.ghs_name, l.ghs_name) like :s escape '\\')"_s;
    st.params.insert(u"s"_s, qdb::containsPattern(supplierText));
  }
  // The summary joins the goods table and matches the key against it; the journal has no such join
  // and matches the ledger's own goods columns. The single arg() call fills all three %1 places.
  const QString goods = summary ? u"g"_s : u"l"_s;
  if (!goodsKey.isEmpty()) {
    conditions +=
        u" and (%1.g_name like :k escape '\\' or %1.g_jm like :k escape '\\' or "
        "%1.g_sn like :k escape '\\')"_s.arg(goods);
    st.params.insert(u"k"_s, qdb::containsPattern(goodsKey));
  }
  const QString where = u" where l.gl_flag in ('cj', 'ct') and l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2"_s;
  // The summary leaves out goods with a non-zero g_jy and goods number 00000000, and needs a goods
  // row for each ledger row. The journal keeps all of these, so its lines can add up to more than
  // the summary shows.
  if (summary)
    st.sql =
        u"select l.g_sn g_sn, g.g_name g_name, g.g_jm g_jm, g.dw_name dw_name, g.gg_name gg_name, "
        "g.color_name color_name, g.g_sccs g_sccs, g.g_bz g_bz, g.g_kc g_kc, sum(l.gl_sl) sl, "
        "sum(l.gl_je) je, sum(l.gl_taxje) taxje, sum(l.gl_zje) zje, max(l.gl_kdrq) rq "
        "from jxc_goodslist l join jxc_goods g on g.g_sn = l.g_sn left join jxc_ghsxx s on s.ghs_sn = l.ghs_sn"_s +
        where + u" and ifnull(g.g_jy, 0) = 0 and g.g_sn <> '00000000'"_s + conditions +
        u" group by l.g_sn order by l.g_sn"_s;
  else
    st.sql = u"select "_s + kLedgerColumns + u" from jxc_goodslist l left join jxc_ghsxx s on s.ghs_sn = l.ghs_sn"_s +
             where + conditions + u" order by l.id"_s;
  return st;
}

Statement supplierSalesStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                                 const QString& goodsKey) {
  Statement st;
  st.params = {{u"d1"_s, from}, {u"d2"_s, to + u" 23:59:59"_s}, {u"s"_s, qdb::containsPattern(supplierText)}};
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params);
  // The summary also matches the supplier number, the journal just name and short code.
  conditions += summary ? u" and (s.ghs_name like :s escape '\\' or s.ghs_jm like :s escape '\\' or "
                          "s.ghs_sn like :s escape '\\')"_s
                        : u" and (s.ghs_name like :s escape '\\' or s.ghs_jm like :s escape '\\')"_s;
  if (!goodsKey.isEmpty()) {
    conditions += u" and (g.g_name like :k escape '\\' or g.g_jm like :k escape '\\' or g.g_sn like :k escape '\\')"_s;
    st.params.insert(u"k"_s, qdb::containsPattern(goodsKey));
  }
  // The supplier is the one on the goods record, not the one on the ledger row, so changing a
  // goods item's supplier moves its past sales too. Inner joins drop sales whose goods or supplier
  // row is missing.
  const QString from_ =
      u" from jxc_goodslist l join jxc_goods g on g.g_sn = l.g_sn join jxc_ghsxx s on s.ghs_sn = g.ghs_sn "
      "where l.gl_flag in ('xs', 'xt') and l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2"_s;
  // The rate lrl is taken from the summed amounts, not averaged over lines: gl_lr 30 on gl_je 120
  // gives 25. A zero or null gl_je yields 0 instead of a division by zero.
  if (summary)
    st.sql =
        u"select l.g_sn g_sn, l.g_name g_name, l.dw_name dw_name, l.gg_name gg_name, l.color_name color_name, "
        "sum(l.gl_sl) xssl, sum(l.gl_zje) xsje, sum(l.gl_lr) xslr, sum(l.gl_je) je, sum(l.gl_taxje) taxje, "
        "g.g_kc gkc, g.g_sccs g_sccs, g.g_bz g_bz, s.ghs_name ghs_name, s.ghs_jm ghs_jm, "
        "case when ifnull(sum(l.gl_je), 0) = 0 then 0 else round(sum(l.gl_lr) / sum(l.gl_je) * 100, 2) end lrl"_s +
        from_ + conditions + u" group by l.g_sn order by l.g_sn"_s;
  else
    st.sql =
        u"select "_s + kLedgerColumns +
        u", l.gl_lr gl_lr, case when ifnull(l.gl_je, 0) = 0 then 0 else round(l.gl_lr / l.gl_je * 100, 2) end lrl, "
        "s.ghs_jm ghs_jm"_s +
        from_ + conditions + u" order by l.gl_kdrq desc, l.id desc"_s;
  return st;
}

// k_ljje is read as a running balance, so one supplier's figure is its last row up to the end
// date, with the higher id deciding between equal dates. Without a supplier, one such row per
// supplier is summed: rows of 50 then 80 for one and 30 for another give 110. Suppliers with no
// row by that date add nothing.
QString statementBalance(const QString& supplierSn, const QString& endDate) {
  QString balance;
  if (!supplierSn.isEmpty())
    balance = queryValue(
        u"select k_ljje from jxc_ysyfk where k_type = 'ghs' and k_ghskh = :ghs and k_rq <= :d "
        "order by k_rq desc, id desc limit 1"_s,
        {{u"ghs"_s, supplierSn}, {u"d"_s, endDate + u" 23:59:59"_s}});
  else
    // Per supplier, the row with the highest id among its rows of its latest date.
    balance = queryValue(
        u"select sum(k.k_ljje) from jxc_ysyfk k where k.k_type = 'ghs' and k.id = (select k2.id from jxc_ysyfk k2 "
        u"where k2.k_type = 'ghs' "
        "and k2.k_ghskh = k.k_ghskh and k2.k_rq <= :d order by k2.k_rq desc, k2.id desc limit 1)"_s,
        {{u"d"_s, endDate + u" 23:59:59"_s}});
  // An empty result, as when no row qualifies, is returned as "0", so the caller always gets text
  // it can show.
  return balance.isEmpty() ? u"0"_s : balance;
}

}  // namespace wlzw
