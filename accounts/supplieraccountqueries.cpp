/*
 * Builds the select statements and parameters for two supplier views over the goods ledger
 * jxc_goodslist; running them is left to the caller. Each function has two shapes: a summary
 * grouped by goods number, and a journal of single lines based on kLedgerColumns. Conditions are
 * collected as text while their values go into the same Statement, so the two must change
 * together.
 */
#include "accounts/supplieraccountqueries.h"

#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace accounts {

namespace {

// The ledger columns the journals show.
const QString kLedgerColumns =
    u"l.id id, l.gl_kdrq gl_kdrq, l.gl_djh gl_djh, l.g_sn g_sn, l.g_name g_name, l.gg_name gg_name, "
    "l.color_name color_name, l.dw_name dw_name, l.gl_dj gl_dj, l.gl_sl gl_sl, l.gl_je gl_je, l.gl_tax gl_tax, "
    "l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, l.ghs_name ghs_name, l.ck_name ck_name, "
    "l.gl_note gl_note"_s;

}  // namespace

Statement supplyStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                          const QString& goodsKey) {
  Statement st;
  // The time is added so that the whole last day counts: a line stamped 15:20 that day sorts after
  // the bare date and would otherwise be left out.
  st.params = {{u"d1"_s, from}, {u"d2"_s, to + u" 23:59:59"_s}};
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params);
  // An empty text means all suppliers. Since the supplier row is left joined and may be missing,
  // its short code falls back to an empty string and its name to the one stored on the line.
  if (!supplierText.isEmpty()) {
    conditions +=
        u" and (l.ghs_sn like :s escape '\\' or ifnull(s.ghs_jm, '') like :s escape '\\' or "
        "ifnull(s.ghs_name, l.ghs_name) like :s escape '\\')"_s;
    st.params.insert(u"s"_s, qdb::containsPattern(supplierText));
  }
  // Only the summary joins jxc_goods; the journal has no alias g and must search the goods fields
  // of the line itself.
  const QString goods = summary ? u"g"_s : u"l"_s;
  if (!goodsKey.isEmpty()) {
    conditions +=
        u" and (%1.g_name like :k escape '\\' or %1.g_jm like :k escape '\\' or "
        "%1.g_sn like :k escape '\\')"_s.arg(goods);
    st.params.insert(u"k"_s, qdb::containsPattern(goodsKey));
  }
  const QString where = u" where l.gl_flag in ('cj', 'ct') and l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2"_s;
  // The summary drops lines whose goods row is missing, has a nonzero g_jy or carries the number
  // 00000000, while the journal keeps them, so their totals can differ. The max() calls just
  // satisfy the grouping, as all lines of a group share one goods row.
  if (summary)
    st.sql =
        u"select l.g_sn g_sn, max(g.g_name) g_name, max(g.g_jm) g_jm, max(g.dw_name) dw_name, max(g.gg_name) gg_name, "
        "max(g.color_name) color_name, max(g.g_sccs) g_sccs, max(g.g_bz) g_bz, max(g.g_kc) g_kc, sum(l.gl_sl) sl, "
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
  // The supplier pattern is bound and applied every time, unlike in supplyStatement.
  st.params = {{u"d1"_s, from}, {u"d2"_s, to + u" 23:59:59"_s}, {u"s"_s, qdb::containsPattern(supplierText)}};
  QString conditions = warehouseCondition(u"l.ck_sn"_s, st.params);
  conditions += summary ? u" and (s.ghs_name like :s escape '\\' or s.ghs_jm like :s escape '\\' or "
                          "s.ghs_sn like :s escape '\\')"_s
                        : u" and (s.ghs_name like :s escape '\\' or s.ghs_jm like :s escape '\\')"_s;
  if (!goodsKey.isEmpty()) {
    conditions += u" and (g.g_name like :k escape '\\' or g.g_jm like :k escape '\\' or g.g_sn like :k escape '\\')"_s;
    st.params.insert(u"k"_s, qdb::containsPattern(goodsKey));
  }
  // Shared by both shapes. The supplier is the one on the goods record, not the one on the line,
  // and the inner joins leave out goods without a supplier row.
  const QString from_ =
      u" from jxc_goodslist l join jxc_goods g on g.g_sn = l.g_sn join jxc_ghsxx s on s.ghs_sn = g.ghs_sn "
      "where l.gl_flag in ('xs', 'xt') and l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2"_s;
  // The margin is total profit over total amount, not an average of line margins: 50 on 200 gives
  // 25. A zero or null amount gives 0, which avoids the division. Here max() runs over names
  // stored on the lines, so goods renamed over time show the greatest of them in sort order.
  if (summary)
    st.sql =
        u"select l.g_sn g_sn, max(l.g_name) g_name, max(l.dw_name) dw_name, max(l.gg_name) gg_name, "
        "max(l.color_name) color_name, sum(l.gl_sl) xssl, sum(l.gl_zje) xsje, sum(l.gl_lr) xslr, sum(l.gl_je) je, "
        "sum(l.gl_taxje) taxje, max(g.g_kc) gkc, max(g.g_sccs) g_sccs, max(g.g_bz) g_bz, max(s.ghs_name) ghs_name, "
        "max(s.ghs_jm) ghs_jm, "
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

}  // namespace accounts
