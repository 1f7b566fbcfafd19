#include "purchasing/jthcxqueries.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace jthcx {

namespace {

// With purchase operators bound to warehouses, an operator outside the administrator role
// sees only the rows of warehouses whose operator list holds the operator as a whole entry.
QString warehouseScope(const QString& column, QVariantMap& params) {
  if (csCgyh != u"1"_s || curRoleSn == kAdministratorRole) return {};
  params.insert(u"op"_s, curOperatorSn);
  return u" and %1 in (select ck_sn from jxc_ckxx where instr(',' || ifnull(ck_asn, ''), ',' || :op || ',') > 0)"_s.arg(
      column);
}

QVariantMap periodParams(const Search& s) { return {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}}; }

// The warehouse and operator of the advanced search.
QString advancedConditions(const Search& s, const QString& alias, QVariantMap& params) {
  QString sql;
  if (!s.warehouseSn.isEmpty()) {
    sql += u" and %1.ck_sn = :ck"_s.arg(alias);
    params.insert(u"ck"_s, s.warehouseSn);
  }
  if (!s.operatorName.isEmpty()) {
    sql += u" and %1.a_name = :admin"_s.arg(alias);
    params.insert(u"admin"_s, s.operatorName);
  }
  return sql;
}

// The audited documents that still owe: receipts whose due exceeds what was paid, taken off
// and paid later, returns whose (negative) due exceeds what was paid back.
const QString kOwingDocuments =
    u"select j_sn from jxc_jhd where j_status = 1 and round(ifnull(j_yfje, 0) - ifnull(j_sfje, 0) - "
    "ifnull(j_yhje, 0) - ifnull(j_hkje, 0), 6) > 0 union all select gl_djh from jxc_thd where th_status = 1 and "
    "round(ifnull(th_yfje, 0) - ifnull(th_sfje, 0) - ifnull(th_hkje, 0), 6) > 0"_s;

// The ledger rows of the query: kind, period, scope, the advanced search. Under "qk" the
// rows of the owing documents (comparing gl_flag with "qk" would find none).
QString ledgerConditions(const Search& s, QVariantMap& params) {
  QString sql;
  if (s.kind == u"cj"_s || s.kind == u"ct"_s) {
    sql = u"l.gl_flag = :flag"_s;
    params.insert(u"flag"_s, s.kind);
  } else {
    sql = u"l.gl_flag in ('cj', 'ct')"_s;
  }
  const QString date = s.byAuditDate ? u"l.gl_chkrq"_s : u"l.gl_kdrq"_s;
  sql += u" and %1 >= :d1 and %1 <= :d2"_s.arg(date);
  if (s.kind == u"qk"_s) sql += u" and l.gl_djh in ("_s + kOwingDocuments + u")"_s;
  sql += warehouseScope(u"l.ck_sn"_s, params);
  sql += advancedConditions(s, u"l"_s, params);
  return sql;
}

QString classCondition(const Search& s, const QString& goodsAlias, QVariantMap& params) {
  if (s.classPrefix.isEmpty()) return {};
  params.insert(u"gc"_s, qdb::startsWithPattern(s.classPrefix));
  return u" and %1.gc_sn like :gc escape '\\'"_s.arg(goodsAlias);
}

const QString kReceiptRows =
    u"select a.j_sn djh, a.j_jhrq rq, '采购进货' gtype, g.ghs_name ghs_name, ifnull(a.j_yfje, 0) yfje, "
    "ifnull(a.j_sfje, 0) sfje, "
    "ifnull(a.j_yfje, 0) - ifnull(a.j_sfje, 0) - ifnull(a.j_yhje, 0) - ifnull(a.j_hkje, 0) wfje, "
    "ifnull(a.j_yhje, 0) yhje, ifnull(a.j_hkje, 0) hkje, c.ck_name ck_name, u.u_name u_name, a.a_name a_name, "
    "a.j_checker checker, a.j_chkrq chkrq, a.j_note dnote, ifnull(a.j_sn2, '') j_sn2, ifnull(a.ht_sn, '') ht_sn, "
    "ifnull(a.j_yf, 0) j_yf, ifnull(a.j_bzf, 0) j_bzf, ifnull(a.j_yffs, '') j_yffs, ifnull(a.j_th, 0) j_th, "
    "a.ghs_sn ghs_sn, g.ghs_jm ghs_jm, a.ck_sn ck_sn, a.u_sn u_sn, '1' dsort "
    "from jxc_jhd a left join jxc_ghsxx g on g.ghs_sn = a.ghs_sn left join jxc_user u on u.u_sn = a.u_sn "
    "left join jxc_ckxx c on c.ck_sn = a.ck_sn where a.j_status = 1"_s;

const QString kReturnRows =
    u"select a.gl_djh, a.th_thrq, '采购退货', g.ghs_name, ifnull(a.th_yfje, 0), ifnull(a.th_sfje, 0), "
    "ifnull(a.th_yfje, 0) - ifnull(a.th_sfje, 0) - ifnull(a.th_hkje, 0), 0, ifnull(a.th_hkje, 0), c.ck_name, "
    "u.u_name, a.a_name, a.th_checker, a.th_chkrq, a.th_note, '', '', 0, 0, '', '', a.ghs_sn, g.ghs_jm, a.ck_sn, "
    "a.u_sn, '2' "
    "from jxc_thd a left join jxc_ghsxx g on g.ghs_sn = a.ghs_sn left join jxc_user u on u.u_sn = a.u_sn "
    "left join jxc_ckxx c on c.ck_sn = a.ck_sn where a.th_status = 1"_s;

const QString kLedgerColumns =
    u"l.id id, l.gl_flag gl_flag, l.gl_kdrq gl_kdrq, l.gl_djh gl_djh, l.g_sn g_sn, g.g_name g_name, l.gl_dj gl_dj, "
    "l.gl_dzl gl_dzl, l.gl_sl gl_sl, l.gl_je gl_je, l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, "
    "l.gl_zje gl_zje, g.dw_name dw_name, g.gg_name gg_name, g.color_name color_name, c.gc_name gc_name, "
    "k.ck_name ck_name, l.gl_djh2 gl_djh2, l.gl_checker gl_checker, l.gl_chkrq gl_chkrq, l.u_name u_name"_s;
const QString kLedgerSupplier = u"ifnull(h.ghs_name, l.ghs_name) ghs_name"_s;
const QString kLedgerNotes = u"l.gl_bz gl_bz, l.gl_note gl_note"_s;

}  // namespace

void ensureLedgerDateIndexes() {
  execSql(u"create index if not exists [jxc_goodslist_gl_kdrq] on [jxc_goodslist] ([gl_kdrq])"_s);
  execSql(u"create index if not exists [jxc_goodslist_gl_chkrq] on [jxc_goodslist] ([gl_chkrq])"_s);
}

Statement documentStatement(const Search& s) {
  Statement st{{}, periodParams(s)};
  QString conditions;
  const QString date = s.byAuditDate ? u"chkrq"_s : u"rq"_s;
  conditions += u" where %1 >= :d1 and %1 <= :d2"_s.arg(date);
  const QString key = safeText(s.key);
  if (!key.isEmpty()) {
    conditions +=
        u" and (ghs_sn like :k escape '\\' or ghs_name like :k escape '\\' or ghs_jm like :k escape '\\' "
        "or djh like :k escape '\\' or j_sn2 like :k escape '\\' or dnote like :k escape '\\')"_s;
    st.params.insert(u"k"_s, qdb::containsPattern(key));
  }
  if (s.kind == u"qk"_s) conditions += u" and round(wfje, 6) > 0"_s;
  conditions += advancedConditions(s, u"d"_s, st.params);
  QString rows;
  if (s.kind != u"ct"_s) rows = kReceiptRows + warehouseScope(u"a.ck_sn"_s, st.params);
  if (s.kind != u"cj"_s) {
    if (!rows.isEmpty()) rows += u" union all "_s;
    rows += kReturnRows + warehouseScope(u"a.ck_sn"_s, st.params);
  }
  st.sql = u"select * from ("_s + rows + u") d"_s + conditions +
           (s.descending ? u" order by %1 desc, dsort, djh desc"_s : u" order by %1, dsort, djh"_s).arg(date);
  return st;
}

Statement summaryStatement(const Search& s) {
  Statement st{{}, periodParams(s)};
  QString where = ledgerConditions(s, st.params);
  const QString key = safeText(s.key);
  if (!key.isEmpty()) {
    where +=
        u" and (l.gl_djh like :k escape '\\' or ifnull(h.ghs_name, l.ghs_name) like :k escape '\\' or "
        "h.ghs_jm like :k escape '\\' or l.ghs_sn like :k escape '\\' or l.gl_note like :k escape '\\')"_s;
    st.params.insert(u"k"_s, qdb::containsPattern(key));
  }
  st.sql =
      u"select g.g_sn g_sn, g.g_name g_name, g.dw_name dw_name, s.sl sl, s.je je, s.taxje taxje, s.zje zje, "
      "g.g_kc g_kc, g.gg_name gg_name, g.color_name color_name, c.gc_name gc_name, g.g_bz g_bz, "
      "g.g_sccs g_sccs from (select l.g_sn g_sn, sum(l.gl_sl) sl, sum(l.gl_je) je, sum(l.gl_taxje) taxje, "
      "sum(l.gl_zje) zje from jxc_goodslist l left join jxc_ghsxx h on h.ghs_sn = l.ghs_sn where "_s +
      where +
      // Grouped as an expression: the month is read through the date index, not the
      // whole ledger in goods order.
      u" group by +l.g_sn) s join jxc_goods g on g.g_sn = s.g_sn "
      "left join jxc_goodsclass c on c.gc_sn = g.gc_sn where 1 = 1"_s +
      classCondition(s, u"g"_s, st.params) + u" order by g.id"_s;
  return st;
}

Statement detailStatement(const Search& s, const QString& goodsSn) {
  Statement st{{}, periodParams(s)};
  QString where = ledgerConditions(s, st.params);
  // The summary's lower list matches the key as typed (without the shaping of safeText).
  const QString key = goodsSn.isEmpty() ? safeText(s.key) : s.key;
  if (goodsSn.isEmpty()) {
    where += u" and ifnull(l.gl_djh, '') <> ''"_s;
    if (!key.isEmpty())
      where +=
          u" and (l.gl_djh like :k escape '\\' or ifnull(h.ghs_name, l.ghs_name) like :k escape '\\' or "
          "l.gl_note like :k escape '\\')"_s;
  } else {
    where += u" and l.g_sn = :g"_s;
    st.params.insert(u"g"_s, goodsSn);
    if (!key.isEmpty())
      where +=
          u" and (l.gl_djh like :k escape '\\' or ifnull(h.ghs_name, l.ghs_name) like :k escape '\\' or "
          "h.ghs_jm like :k escape '\\' or l.ghs_sn like :k escape '\\' or l.gl_note like :k escape '\\')"_s;
  }
  if (!key.isEmpty()) st.params.insert(u"k"_s, qdb::containsPattern(key));
  const QString date = s.byAuditDate ? u"l.gl_chkrq"_s : u"l.gl_kdrq"_s;
  const QString order = s.descending ? u" order by %1 desc, l.gl_flag desc, l.gl_djh desc, l.id desc"_s
                                     : u" order by %1, l.gl_flag, l.gl_djh, l.id"_s;
  // The detail view names the supplier after the line; a goods' movements name it first.
  const QString columns = goodsSn.isEmpty() ? kLedgerColumns + u", "_s + kLedgerSupplier + u", "_s + kLedgerNotes
                                            : kLedgerSupplier + u", "_s + kLedgerColumns + u", "_s + kLedgerNotes;
  st.sql = u"select "_s + columns +
           u" from jxc_goodslist l left join jxc_goods g on g.g_sn = l.g_sn "
           "left join jxc_goodsclass c on c.gc_sn = g.gc_sn left join jxc_ckxx k on k.ck_sn = l.ck_sn "
           "left join jxc_ghsxx h on h.ghs_sn = l.ghs_sn where "_s +
           where + classCondition(s, u"g"_s, st.params) + order.arg(date);
  return st;
}

Statement documentLinesStatement(const QString& docNo) {
  return {
      u"select l.g_sn g_sn, l.g_name g_name, l.dw_name dw_name, l.gl_dj gl_dj, l.gl_dzl gl_dzl, l.gl_sl gl_sl, "
      "l.gl_je gl_je, l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, "
      "l.gg_name gg_name, l.color_name color_name, l.a_name a_name, l.gl_bz gl_bz "
      "from jxc_goodslist l where l.gl_djh = :no order by l.id"_s,
      {{u"no"_s, docNo}}};
}

}  // namespace jthcx
