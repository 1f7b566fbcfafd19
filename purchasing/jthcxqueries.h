#pragma once
// The statements of the purchase query "进退货查询": the audited receipts and returns of a
// period as documents, per goods (summary) and line by line (detail) from the movement
// ledger, the ledger rows of one document and of one goods. Typed text is a bound LIKE
// pattern; the only statement text that varies is chosen from fixed fragments here.
#include <QString>
#include <QVariantMap>

namespace jthcx {

struct Statement {
  QString sql;
  QVariantMap params;
};

// What the three views are narrowed by.
struct Search {
  QString from;  // "yyyy-MM-dd"
  QString to;    // "yyyy-MM-dd"; the day is included whole
  QString key;   // contained in the supplier, number or remark; empty: any
  bool byAuditDate = false;
  bool descending = true;
  // "" every document, "cj" receipts, "ct" returns, "qk" documents still owing.
  QString kind;
  // Of the advanced search; empty: none.
  QString warehouseSn;
  QString operatorName;
  QString classPrefix;
};

// Creates the ledger's date indexes on a database made before the schema had them, so a
// month is read through them and not by a scan of the whole ledger.
void ensureLedgerDateIndexes();

// One row per audited receipt (dsort "1") and return (dsort "2"): djh, rq, gtype, ghs_name,
// yfje, sfje, wfje, yhje, hkje, ck_name, u_name, a_name, checker, chkrq, dnote, j_sn2, ht_sn,
// j_yf, j_bzf, j_yffs, j_th, ghs_sn, ghs_jm, ck_sn, u_sn, dsort.
Statement documentStatement(const Search& search);
// Per goods over the ledger rows of the documents: g_sn, g_name, dw_name, sl, je, taxje,
// zje, g_kc, gg_name, color_name, gc_name, g_bz, g_sccs, in the goods' order.
Statement summaryStatement(const Search& search);
// The ledger rows of the documents (detail view), or with `goodsSn` those of one goods (the
// summary's lower list).
Statement detailStatement(const Search& search, const QString& goodsSn = {});
// The ledger rows of one document, in entry order.
Statement documentLinesStatement(const QString& docNo);

}  // namespace jthcx
