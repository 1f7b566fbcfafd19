/*
 * Builds the SELECT texts and bound values for the document list, the per-goods summary, the
 * detail lines and the lines of one document. The three searched statements start from
 * periodParams(); small helpers then append conditions and put the values they name into the same
 * map, so text and map must change together. The document list filters a union of header selects
 * from outside, while summary and detail both filter jxc_goodslist through ledgerConditions().
 * Only ensureLedgerDateIndexes() runs SQL itself.
 */
#include "documents/unionquery.h"

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "documents/partyfilter.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace docs {

// Only a leading comma is added to ck_asn, so an entry is found when the stored list has a comma
// after it: in "3,12," operator 12 matches through ",12," while operator 2 does not. The text
// begins with " and ", so it must follow an open where clause.
QString warehouseScope(const QString& column, QVariantMap& params) {
  if (csCgyh != u"1"_s || curRoleSn == kAdministratorRole) return {};
  params.insert(u"op"_s, curOperatorSn);
  return u" and %1 in (select ck_sn from jxc_ckxx where instr(',' || ifnull(ck_asn, ''), ',' || :op || ',') > 0)"_s.arg(
      column);
}

namespace {

QVariantMap periodParams(const UnionSearch& s) { return {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}}; }

// The warehouse and operator of the advanced search.
QString advancedConditions(const UnionSearch& s, const QString& alias, QVariantMap& params) {
  // The alias lets one helper serve the list's outer select (d) and the ledger (l); either has to
  // offer ck_sn and a_name.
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

// The ledger rows of the query: kind, period, scope, the advanced search. Under "qk" the
// rows of the owing documents (comparing gl_flag with "qk" would find none).
QString ledgerConditions(const UnionQueryKind& kind, const UnionSearch& s, QVariantMap& params) {
  QString sql;
  if (s.kind == kind.first.flag || s.kind == kind.second.flag) {
    sql = u"l.gl_flag = :flag"_s;
    params.insert(u"flag"_s, s.kind);
  } else {
    // Both "" and "qk" come here, as neither is a part's flag; "qk" is narrowed further down by
    // document number.
    sql = u"l.gl_flag in (:flag1, :flag2)"_s;
    params.insert(u"flag1"_s, kind.first.flag);
    params.insert(u"flag2"_s, kind.second.flag);
  }
  const QString date = s.byAuditDate ? u"l.gl_chkrq"_s : u"l.gl_kdrq"_s;
  sql += u" and %1 >= :d1 and %1 <= :d2"_s.arg(date);
  if (s.kind == u"qk"_s)
    sql += u" and l.gl_djh in ("_s + kind.first.owing + u" union all "_s + kind.second.owing + u")"_s;
  sql += warehouseScope(u"l.ck_sn"_s, params);
  sql += advancedConditions(s, u"l"_s, params);
  return sql;
}

QString classCondition(const UnionSearch& s, const QString& goodsAlias, QVariantMap& params) {
  // Classes whose number begins with the prefix count too: "01" also finds "0102". Where goods are
  // left joined, a ledger row without goods has a null gc_sn and drops out once a class is given.
  if (s.classPrefix.isEmpty()) return {};
  params.insert(u"gc"_s, qdb::startsWithPattern(s.classPrefix));
  return u" and %1.gc_sn like :gc escape '\\'"_s.arg(goodsAlias);
}

// Needs the aliases l, g, c and k in the from clause.
const QString kLedgerColumns =
    u"l.id id, l.gl_flag gl_flag, l.gl_kdrq gl_kdrq, l.gl_djh gl_djh, l.g_sn g_sn, g.g_name g_name, l.gl_dj gl_dj, "
    "l.gl_dzl gl_dzl, l.gl_sl gl_sl, l.gl_je gl_je, l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, "
    "l.gl_zje gl_zje, g.dw_name dw_name, g.gg_name gg_name, g.color_name color_name, c.gc_name gc_name, "
    "k.ck_name ck_name, l.gl_djh2 gl_djh2, l.gl_checker gl_checker, l.gl_chkrq gl_chkrq, l.u_name u_name"_s;
// The party's name after the line: its current name, else the one the ledger row keeps.
QString ledgerParty(const PartyListKind& party) {
  return u"ifnull(h.[%1], l.ghs_name) ghs_name"_s.arg(plainName(party.name));
}

// A ledger row whose party has no record stays, with the columns of h null. ledgerParty() and
// ledgerKeyCondition() both rely on the alias h.
QString partyJoin(const PartyListKind& party) {
  return u"left join [%1] h on h.[%2] = l.ghs_sn"_s.arg(plainName(party.table), plainName(party.key));
}

// The key looked for in a ledger row: number, party name, short code and key, remark.
QString ledgerKeyCondition(const PartyListKind& party) {
  return u" and (l.gl_djh like :k escape '\\' or ifnull(h.[%1], l.ghs_name) like :k escape '\\' or "
         "h.[%2] like :k escape '\\' or l.ghs_sn like :k escape '\\' or l.gl_note like :k escape '\\')"_s.arg(
             plainName(party.name), plainName(party.shortCode));
}
const QString kLedgerNotes = u"l.gl_bz gl_bz, l.gl_note gl_note"_s;

}  // namespace

void ensureLedgerDateIndexes() {
  // Both date columns get an index because byAuditDate may choose either; "if not exists" lets
  // this run at each showing of the form.
  execSql(u"create index if not exists [jxc_goodslist_gl_kdrq] on [jxc_goodslist] ([gl_kdrq])"_s);
  execSql(u"create index if not exists [jxc_goodslist_gl_chkrq] on [jxc_goodslist] ([gl_chkrq])"_s);
}

UnionStatement unionDocumentStatement(const UnionQueryKind& kind, const UnionSearch& s) {
  UnionStatement st{{}, periodParams(s)};
  QString conditions;
  const QString date = s.byAuditDate ? u"chkrq"_s : u"rq"_s;
  conditions += u" where %1 >= :d1 and %1 <= :d2"_s.arg(date);
  const QString key = safeName(s.key);
  if (!key.isEmpty()) {
    QStringList matches;
    // The columns share one :k. keyColumns must not be empty when a key is given, or the brackets
    // would hold no condition.
    for (const QString& column : kind.keyColumns) matches << plainName(column) + u" like :k escape '\\'"_s;
    conditions += u" and ("_s + matches.join(u" or "_s) + u")"_s;
    st.params.insert(u"k"_s, qdb::containsPattern(key));
  }
  // The owed amount is rounded before the comparison, so a remainder below the money decimals, say
  // 0.004 at two places, does not count as owing.
  if (s.kind == u"qk"_s) {
    conditions += u" and "_s + roundedMoneySql(u"wfje"_s) + u" > 0"_s;
    bindMoneyDecimals(st.params);
  }
  conditions += advancedConditions(s, u"d"_s, st.params);
  QString rows;
  // "" and "qk" equal neither flag and take both parts; the first flag alone skips the second
  // part. The scope is appended straight to a part's rows, so that text has to end inside a where
  // clause on the header a.
  if (s.kind != kind.second.flag) rows = kind.first.rows + warehouseScope(u"a.ck_sn"_s, st.params);
  if (s.kind != kind.first.flag) {
    if (!rows.isEmpty()) rows += u" union all "_s;
    rows += kind.second.rows + warehouseScope(u"a.ck_sn"_s, st.params);
  }
  // dsort ascends in both directions, so for equal dates the first part stays ahead while dates
  // and numbers turn round. arg() works on the order clause alone; percent signs in rows or
  // conditions are left untouched.
  st.sql = u"select * from ("_s + rows + u") d"_s + conditions +
           (s.descending ? u" order by %1 desc, dsort, %2 desc"_s : u" order by %1, dsort, %2"_s)
               .arg(date, plainName(kind.numberColumn));
  return st;
}

UnionStatement unionSummaryStatement(const UnionQueryKind& kind, const UnionSearch& s) {
  const PartyListKind& party = *partyListKind(kind.party);
  UnionStatement st{{}, periodParams(s)};
  QString where = ledgerConditions(kind, s, st.params);
  const QString key = safeName(s.key);
  if (!key.isEmpty()) {
    where += ledgerKeyCondition(party);
    st.params.insert(u"k"_s, qdb::containsPattern(key));
  }
  // Sums first and joins the goods afterwards: quantities 3 and 5 of one goods give a single row
  // with sl 8. The inner join leaves out sums whose goods have no record, and "where 1 = 1" gives
  // classCondition() something to append to.
  st.sql =
      u"select g.g_sn g_sn, g.g_name g_name, g.dw_name dw_name, s.sl sl, s.je je, s.taxje taxje, s.zje zje, "
      "g.g_kc g_kc, g.gg_name gg_name, g.color_name color_name, c.gc_name gc_name, g.g_bz g_bz, "
      "g.g_sccs g_sccs from (select l.g_sn g_sn, sum(l.gl_sl) sl, sum(l.gl_je) je, sum(l.gl_taxje) taxje, "
      "sum(l.gl_zje) zje from jxc_goodslist l "_s +
      partyJoin(party) + u" where "_s + where +
      // Grouped as an expression: the month is read through the date index, not the
      // whole ledger in goods order.
      u" group by "_s + sqlDialect().withoutIndex(u"l.g_sn"_s) +
      u") s join jxc_goods g on g.g_sn = s.g_sn "
      "left join jxc_goodsclass c on c.gc_sn = g.gc_sn where 1 = 1"_s +
      classCondition(s, u"g"_s, st.params) + u" order by g.id"_s;
  return st;
}

UnionStatement unionDetailStatement(const UnionQueryKind& kind, const UnionSearch& s, const QString& goodsSn) {
  const PartyListKind& party = *partyListKind(kind.party);
  UnionStatement st{{}, periodParams(s)};
  QString where = ledgerConditions(kind, s, st.params);
  // The summary's lower list matches the key as typed.
  const QString key = goodsSn.isEmpty() ? safeName(s.key) : s.key;
  // The detail view skips ledger rows without a document number and looks for the key in number,
  // party name and remark. The movements of one goods keep those rows and also match the party's
  // short code and key.
  if (goodsSn.isEmpty()) {
    where += u" and ifnull(l.gl_djh, '') <> ''"_s;
    if (!key.isEmpty())
      where +=
          u" and (l.gl_djh like :k escape '\\' or ifnull(h.[%1], l.ghs_name) like :k escape '\\' or "
          "l.gl_note like :k escape '\\')"_s.arg(plainName(party.name));
  } else {
    where += u" and l.g_sn = :g"_s;
    st.params.insert(u"g"_s, goodsSn);
    if (!key.isEmpty()) where += ledgerKeyCondition(party);
  }
  if (!key.isEmpty()) st.params.insert(u"k"_s, qdb::containsPattern(key));
  const QString date = s.byAuditDate ? u"l.gl_chkrq"_s : u"l.gl_kdrq"_s;
  const QString order = s.descending ? u" order by %1 desc, l.gl_flag desc, l.gl_djh desc, l.id desc"_s
                                     : u" order by %1, l.gl_flag, l.gl_djh, l.id"_s;
  // The detail view names the party after the line; a goods' movements name it first.
  QString columns = goodsSn.isEmpty() ? kLedgerColumns + u", "_s + ledgerParty(party) + u", "_s + kLedgerNotes
                                      : ledgerParty(party) + u", "_s + kLedgerColumns + u", "_s + kLedgerNotes;
  if (!kind.detailColumns.isEmpty()) columns += u", "_s + kind.detailColumns;
  // Left joins keep a line whose goods, class, warehouse or party has no record, where the
  // summary's inner join on goods would drop it.
  st.sql = u"select "_s + columns +
           u" from jxc_goodslist l left join jxc_goods g on g.g_sn = l.g_sn "
           "left join jxc_goodsclass c on c.gc_sn = g.gc_sn left join jxc_ckxx k on k.ck_sn = l.ck_sn "_s +
           partyJoin(party) + u" where "_s + where + classCondition(s, u"g"_s, st.params) + order.arg(date);
  return st;
}

// Applies neither period nor warehouse scope; names and units come from the ledger rows
// themselves, not from the goods record.
UnionStatement ledgerLinesStatement(const QString& docNo) {
  return {
      u"select l.g_sn g_sn, l.g_name g_name, l.dw_name dw_name, l.gl_dj gl_dj, l.gl_dzl gl_dzl, l.gl_sl gl_sl, "
      "l.gl_je gl_je, l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, "
      "l.gg_name gg_name, l.color_name color_name, l.a_name a_name, l.gl_bz gl_bz "
      "from jxc_goodslist l where l.gl_djh = :no order by l.id"_s,
      {{u"no"_s, docNo}}};
}

}  // namespace docs
