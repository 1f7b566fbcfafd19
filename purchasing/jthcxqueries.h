#pragma once
// The statements of the purchase query "进退货查询": the frame's union query
// (documents/unionquery) over the audited purchase receipts (dsort "1") and returns ("2").
// The document list's columns: djh, rq, gtype, ghs_name, yfje, sfje, wfje, yhje, hkje, ck_name,
// u_name, a_name, checker, chkrq, dnote, j_sn2, ht_sn, j_yf, j_bzf, j_yffs, j_th, ghs_sn, ghs_jm,
// ck_sn, u_sn, dsort.
#include "documents/unionquery.h"

namespace jthcx {

using Statement = docs::UnionStatement;
// The kind filter: "" every document, "cj" receipts, "ct" returns, "qk" documents still owing.
using Search = docs::UnionSearch;
using docs::ensureLedgerDateIndexes;

const docs::UnionQueryKind& purchaseQuery();

Statement documentStatement(const Search& search);
Statement summaryStatement(const Search& search);
Statement detailStatement(const Search& search, const QString& goodsSn = {});
Statement documentLinesStatement(const QString& docNo);

}  // namespace jthcx
