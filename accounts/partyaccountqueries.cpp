/*
 * Builds the SQL behind the account views of customers or suppliers: the list of documents and
 * returns, the freight totals per party, the goods lines of one document and the closing balance.
 * A PartyAccountsSide supplies table names, column names and prefixes, which are spliced into the
 * text, while search values are bound as named parameters. Each condition helper returns a
 * fragment starting with " and " or " where " and adds its parameters to the caller's map, so
 * fragment and map must be used together. The balance functions run their query at once, the
 * others return a Statement for the caller to open.
 */
#include "accounts/partyaccountqueries.h"

#include "accounts/partyaccountsside.h"
#include "core/amounts.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace accounts {

namespace {

// Both must hold: the setting is on and the user's role is not the administrator's.
bool scopedToOwnWarehouses() { return csCgyh == u"1"_s && curRoleSn != kAdministratorRole; }

// Works on the result columns djh, wfje and yhje, so it belongs on the select around the union,
// where those aliases exist. Discounted leaves out all returns, because their half selects a
// constant 0 as yhje.
QString filterCondition(const PartyAccountsSide& side, DocFilter filter, QVariantMap& params) {
  // Bound just for the two filters whose condition compares money, so the other statements get no
  // parameter they do not mention.
  if (filter == DocFilter::Owing || filter == DocFilter::Discounted) bindMoneyDecimals(params);
  switch (filter) {
    case DocFilter::Documents:
      return u" where djh like '%"_s + side.documents.prefix + u"%'"_s;
    case DocFilter::Returns:
      return u" where djh like '%"_s + side.returns.prefix + u"%'"_s;
    case DocFilter::Owing:
      return u" where "_s + moneyNotZeroSql(u"wfje"_s);
    case DocFilter::Discounted:
      return u" where "_s + moneyNotZeroSql(u"yhje"_s);
    case DocFilter::All:
      break;
  }
  // Without a filter the fragment is empty and the order clause follows the union directly.
  return {};
}

// Conditions shared by the two halves of the document table.
QString documentConditions(const PartyAccountsSide& side, const DocumentSearch& s, const QString& alias,
                           const QString& numberColumn, QVariantMap& params) {
  // Called once per half with the same map. The second call writes the same names with the same
  // values, so the halves share their parameters.
  QString sql = warehouseCondition(alias + u".ck_sn"_s, params);
  if (!s.partySn.isEmpty()) {
    sql += u" and %1.%2 = :party"_s.arg(alias, side.partySn());
    params.insert(u"party"_s, s.partySn);
  }
  if (!s.number.isEmpty()) {
    // The escape clause must name the character containsPattern escapes with, or a typed % or _
    // would act as a wildcard.
    sql += u" and %1.%2 like :no escape '\\'"_s.arg(alias, numberColumn);
    params.insert(u"no"_s, qdb::containsPattern(s.number));
  }
  return sql;
}

// One half of the document table: documents (with discount and freight) or returns.
QString documentHalf(const PartyAccountsSide& side, const AccountDocuments& d, bool withDiscount, const QString& sort,
                     const QString& conditions) {
  // The halves are joined by position in a union, so a column added here must appear in both and
  // at the same place. For that reason returns select constants for the discount and freight they
  // do not have. The open amount is due less paid, discount and hkje: 1000 - 300 - 50 - 100 = 550.
  const QString& c = d.columns;
  const QString discount = withDiscount ? u"ifnull(a.%1_yhje, 0)"_s.arg(c) : u"0"_s;
  // Both halves name the freight columns after the documents' (the union takes the first's).
  const QString f = side.documents.columns;
  const QString freight =
      withDiscount ? u"ifnull(a.%1_yf, 0) %2_yf, ifnull(a.%1_bzf, 0) %2_bzf, ifnull(a.%1_yffs, '') %2_yffs"_s.arg(c, f)
                   : u"0 %1_yf, 0 %1_bzf, '' %1_yffs"_s.arg(f);
  // Placeholder numbers start again in the second string below: %3 is the document's column prefix
  // in the select list but the party prefix in the joins. Only documents with status 1 are taken.
  // ljje is the balance on the document's ledger row with the highest id, and null when it has
  // none.
  const QString p = side.partyPrefix;
  // The party stands beside the number, so the list's count under it is in view.
  return u"select a.%1 djh, g.%8_name %8_name, a.%2 rq, ifnull(a.%3_yfje, 0) yfje, ifnull(a.%3_sfje, 0) sfje, "
         "ifnull(a.%3_yfje, 0) - ifnull(a.%3_sfje, 0) - %4 - ifnull(a.%3_hkje, 0) wfje, %4 yhje, "
         "ifnull(a.%3_hkje, 0) hkje, '%5' %6, %7, a.%3_checker checker, a.%3_chkrq chkrq, u.u_name u_name, "
         "a.a_name a_name, a.%3_note dnote, '%9' dsort, a.%8_sn %8_sn, a.ck_sn ck_sn, "
         "a.u_sn u_sn, c.ck_name ck_name, g.%8_jm %8_jm, "
         "(select k.k_ljje from jxc_ysyfk k where k.k_ghskh = a.%8_sn and k.k_type = :kind and k.gl_djh = a.%1 "
         "order by k.id desc limit 1) ljje "_s.arg(d.number, d.date, c, discount, d.payType, side.payTypeColumn,
                                                   freight, p, sort) +
         u"from %1 a left join %2 g on g.%3_sn = a.%3_sn left join jxc_user u on u.u_sn = a.u_sn "
         "left join jxc_ckxx c on c.ck_sn = a.ck_sn where a.%4_status = 1 and a.%5 >= :d1 and a.%5 <= :d2"_s.arg(
             d.table, side.partyTable, p, c, d.date) +
         conditions;
}

}  // namespace

// Returns nothing and binds nothing for users who are not restricted. Otherwise the operator
// number is searched for with a comma on each side, so that 12 is not found in a list such as
// "112,15,".
QString warehouseCondition(const QString& column, QVariantMap& params) {
  if (!scopedToOwnWarehouses()) return {};
  params.insert(u"op"_s, curOperatorSn);
  return u" and %1 in (select ck_sn from jxc_ckxx where instr(',' || ifnull(ck_asn, ''), ',' || :op || ',') > 0)"_s.arg(
      column);
}

Statement documentStatement(const PartyAccountsSide& side, const DocumentSearch& s) {
  Statement st;
  // The end bound gets a time because the dates compare as text: a document entered at 14:20 on
  // the last day sorts after the bare date and would drop out.
  st.params = {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}, {u"kind"_s, side.ledgerKind}};
  const QString documents = documentConditions(side, s, u"a"_s, side.documents.number, st.params);
  const QString returns = documentConditions(side, s, u"a"_s, side.returns.number, st.params);
  // dsort is ascending in both directions, so at the same date and time documents stand before
  // returns whichever way the list runs.
  st.sql = u"select * from ("_s + documentHalf(side, side.documents, true, u"1"_s, documents) + u" union all "_s +
           documentHalf(side, side.returns, false, u"2"_s, returns) + u") d"_s +
           filterCondition(side, s.filter, st.params) +
           (s.descending ? u" order by rq desc, dsort, djh desc"_s : u" order by rq, dsort, djh"_s);
  return st;
}

Statement expenseStatement(const PartyAccountsSide& side, const DocumentSearch& s) {
  Statement st;
  st.params = {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}};
  const AccountDocuments& d = side.documents;
  const QString& c = d.columns;
  const QString p = side.partyPrefix;
  QString conditions = warehouseCondition(u"a.ck_sn"_s, st.params);
  if (!s.partySn.isEmpty()) {
    conditions += u" and a.%1_sn = :party"_s.arg(p);
    st.params.insert(u"party"_s, s.partySn);
  }
  if (!s.number.isEmpty()) {
    conditions +=
        u" and (a.%1_sn like :p escape '\\' or g.%1_jm like :p escape '\\' or "
        "g.%1_name like :p escape '\\')"_s.arg(p);
    st.params.insert(u"p"_s, qdb::containsPattern(s.number));
  }
  // The quantity comes from a subquery per document, not from a join with the lines. A join would
  // repeat the header for each line: a freight of 50 on a document with three lines would add up
  // to 150.
  st.sql =
      u"select a.%1_sn %1_sn, g.%1_name %1_name, ifnull(a.%2_yffs, '') %2_yffs, "
      "sum(ifnull((select sum(s.%3) from %4 s where s.%5 = a.%6), 0)) xfsl, "
      "sum(ifnull(a.%2_yfje, 0)) yfje, sum(ifnull(a.%2_sfje, 0)) sfje, sum(ifnull(a.%2_yhje, 0)) yhje, "
      "sum(ifnull(a.%2_yf, 0)) %2_yf, sum(ifnull(a.%2_bzf, 0)) %2_bzf "_s.arg(p, c, side.lineQuantity, side.lineTable,
                                                                              side.lineNumber, d.number) +
      u"from %1 a left join %2 g on g.%3_sn = a.%3_sn "
      "where a.%4_status = 1 and a.%5 >= :d1 and a.%5 <= :d2 "
      "and (ifnull(a.%4_yf, 0) > 0 or ifnull(a.%4_bzf, 0) > 0)"_s.arg(d.table, side.partyTable, p, c, d.date) +
      conditions + u" group by a.%1_sn, g.%1_name, ifnull(a.%2_yffs, '') order by a.%1_sn"_s.arg(p, c);
  return st;
}

// The side's lineColumns have to refer to the goods table by the alias l.
Statement documentLinesStatement(const PartyAccountsSide& side, const QString& docNo) {
  return {u"select "_s + side.lineColumns + u" from jxc_goodslist l where l.gl_djh = :no order by l.id"_s,
          {{u"no"_s, docNo}}};
}

// Takes the balance after the last ledger row up to the end of endDate, where last means latest
// date and then highest id, so a row entered late with an earlier date does not win. Without a
// party it adds up that one row of each party: closing balances of 300 and -50 give 250.
QString statementBalance(const PartyAccountsSide& side, const QString& partySn, const QString& endDate) {
  QString balance;
  if (!partySn.isEmpty())
    balance = queryValue(
        u"select k_ljje from jxc_ysyfk where k_type = :kind and k_ghskh = :party and k_rq <= :d "
        "order by k_rq desc, id desc limit 1"_s,
        {{u"kind"_s, side.ledgerKind}, {u"party"_s, partySn}, {u"d"_s, endDate + u" 23:59:59"_s}});
  else
    // Per party, the row with the highest id among its rows of its latest date.
    balance = queryValue(
        u"select sum(k.k_ljje) from jxc_ysyfk k where k.k_type = :kind and k.id = (select k2.id from jxc_ysyfk k2 "
        "where k2.k_type = :kind and k2.k_ghskh = k.k_ghskh and k2.k_rq <= :d order by k2.k_rq desc, k2.id desc "
        "limit 1)"_s,
        {{u"kind"_s, side.ledgerKind}, {u"d"_s, endDate + u" 23:59:59"_s}});
  // An empty result, as for a party with no rows by that date, is returned as "0" so the caller
  // has a number to show.
  return balance.isEmpty() ? u"0"_s : balance;
}

// Matches the whole name exactly. When several parties share a name, the one with the lowest id is
// returned; an empty name gives an empty result without a query.
QString partyNamed(const PartyAccountsSide& side, const QString& name) {
  if (name.isEmpty()) return {};
  return queryValue(
      u"select %1_sn from %2 where %1_name = :name order by id limit 1"_s.arg(side.partyPrefix, side.partyTable),
      {{u"name"_s, name}});
}

}  // namespace accounts
