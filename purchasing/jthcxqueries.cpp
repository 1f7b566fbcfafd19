/*
 * Defines which purchase documents the query form lists and which of them still owe money. One
 * descriptor holds a select over audited receipts and one over audited returns, each with a second
 * select giving the numbers still owing. The document, summary and detail statements pass that
 * same descriptor with the operator's search to the builders in docs, so a change to it reaches
 * all three. The lines of a single document are fetched by number alone.
 */
#include "purchasing/jthcxqueries.h"

using namespace Qt::StringLiterals;

namespace jthcx {

// The audited documents that still owe: receipts whose due exceeds what was paid, taken off
// and paid later, returns whose (negative) due exceeds what was paid back.
const docs::UnionQueryKind& purchaseQuery() {
  // The two rows selects must keep the same columns in the same order, because a union matches
  // them by position; returns fill what they lack with 0 or ''. Left joins keep a document whose
  // supplier, warehouse or user record is missing. In the owing select a receipt due 100 with 60
  // paid, 5 taken off and 30 paid later leaves 5 and is listed; with 35 paid later it leaves 0 and
  // is not. ifnull matters there, since one null amount would make the difference null, and
  // rounding to six places drops tiny remainders.
  static const docs::UnionQueryKind kind{
      .party = docs::PartyKind::Supplier,
      .first = {.flag = u"cj"_s,
                .rows =
                    u"select a.j_sn djh, a.j_jhrq rq, '采购进货' gtype, g.ghs_name ghs_name, ifnull(a.j_yfje, 0) yfje, "
                    "ifnull(a.j_sfje, 0) sfje, "
                    "ifnull(a.j_yfje, 0) - ifnull(a.j_sfje, 0) - ifnull(a.j_yhje, 0) - ifnull(a.j_hkje, 0) wfje, "
                    "ifnull(a.j_yhje, 0) yhje, ifnull(a.j_hkje, 0) hkje, c.ck_name ck_name, u.u_name u_name, "
                    "a.a_name a_name, a.j_checker checker, a.j_chkrq chkrq, a.j_note dnote, "
                    "ifnull(a.j_sn2, '') j_sn2, ifnull(a.ht_sn, '') ht_sn, ifnull(a.j_yf, 0) j_yf, "
                    "ifnull(a.j_bzf, 0) j_bzf, ifnull(a.j_yffs, '') j_yffs, ifnull(a.j_th, 0) j_th, "
                    "a.ghs_sn ghs_sn, g.ghs_jm ghs_jm, a.ck_sn ck_sn, a.u_sn u_sn, '1' dsort "
                    "from jxc_jhd a left join jxc_ghsxx g on g.ghs_sn = a.ghs_sn "
                    "left join jxc_user u on u.u_sn = a.u_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
                    "where a.j_status = 1"_s,
                .owing = u"select j_sn from jxc_jhd where j_status = 1 and round(ifnull(j_yfje, 0) - "
                         "ifnull(j_sfje, 0) - ifnull(j_yhje, 0) - ifnull(j_hkje, 0), 6) > 0"_s},
      .second = {.flag = u"ct"_s,
                 .rows = u"select a.gl_djh djh, a.th_thrq rq, '采购退货' gtype, g.ghs_name ghs_name, "
                         "ifnull(a.th_yfje, 0) yfje, ifnull(a.th_sfje, 0) sfje, "
                         "ifnull(a.th_yfje, 0) - ifnull(a.th_sfje, 0) - ifnull(a.th_hkje, 0) wfje, 0 yhje, "
                         "ifnull(a.th_hkje, 0) hkje, c.ck_name ck_name, u.u_name u_name, a.a_name a_name, "
                         "a.th_checker checker, a.th_chkrq chkrq, a.th_note dnote, '' j_sn2, '' ht_sn, 0 j_yf, "
                         "0 j_bzf, '' j_yffs, 0 j_th, a.ghs_sn ghs_sn, g.ghs_jm ghs_jm, a.ck_sn ck_sn, a.u_sn u_sn, "
                         "'2' dsort "
                         "from jxc_thd a left join jxc_ghsxx g on g.ghs_sn = a.ghs_sn "
                         "left join jxc_user u on u.u_sn = a.u_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
                         "where a.th_status = 1"_s,
                 .owing = u"select gl_djh from jxc_thd where th_status = 1 and round(ifnull(th_yfje, 0) - "
                          "ifnull(th_sfje, 0) - ifnull(th_hkje, 0), 6) > 0"_s},
      .numberColumn = u"djh"_s,
      .keyColumns = {u"ghs_sn"_s, u"ghs_name"_s, u"ghs_jm"_s, u"djh"_s, u"j_sn2"_s, u"dnote"_s}};
  return kind;
}

Statement documentStatement(const Search& search) { return docs::unionDocumentStatement(purchaseQuery(), search); }

Statement summaryStatement(const Search& search) { return docs::unionSummaryStatement(purchaseQuery(), search); }

Statement detailStatement(const Search& search, const QString& goodsSn) {
  return docs::unionDetailStatement(purchaseQuery(), search, goodsSn);
}

// Takes no Search, so the filters that narrowed the list do not cut lines from the document being
// shown.
Statement documentLinesStatement(const QString& docNo) { return docs::ledgerLinesStatement(docNo); }

}  // namespace jthcx
