#pragma once
// The statements of the sales query "销售退货查询": the frame's union query
// (documents/unionquery) over the audited sales (dsort "1", exchanges among them under their
// "XH" numbers) and customer returns ("2"), the lines of one document, and the chart's days.
// The document list's columns: gl_djh, rq, gtype, kh_name, yfje, sfje, wfje, yhje, hkje,
// ck_name, u_name, a_name, checker, chkrq, dnote, gl_djh2, ht_sn, ls_yf, ls_bzf, ls_yffs, ls_th,
// kh_sn, kh_jm, ck_sn, u_sn, dsort.
#include "documents/unionquery.h"

namespace xsdjcx {

using Statement = docs::UnionStatement;
// The kind filter: "" every document, "xs" sales, "xt" returns, "qk" documents still owing.
using Search = docs::UnionSearch;
using docs::ensureLedgerDateIndexes;

const docs::UnionQueryKind& salesQuery();

Statement documentStatement(const Search& search);
Statement summaryStatement(const Search& search);
Statement detailStatement(const Search& search, const QString& goodsSn = {});
// The ledger rows of one document with their cost, retail price and profit, in entry order.
Statement documentLinesStatement(const QString& docNo);

// Per day of the period (its date as ls_xsrq): the quantity xssl, amount xsje and profit xslr
// of the sales and returns' ledger rows (returns net against sales), the largest goods number
// gsn; narrowed by the key (number, customer) and the warehouse binding only.
Statement dailyChartStatement(const Search& search);
// Creates the ledger's index that holds every column the daily chart reads, so that a year
// is read from the index alone.
void ensureDailyIndex();
// The same sums per day for one goods, from the lines of its audited sales (returns left
// out), the profit against the goods' reference purchase price.
Statement goodsChartStatement(const Search& search, const QString& goodsSn);
// The goods the chart can be drawn for (not disabled), whose short code, name or number
// contains the key (every goods for an empty one), ordered by one of the panel's columns.
Statement chartGoodsStatement(const QString& key, const QString& sortColumn = {}, bool descending = false);
// The panel's columns, the only ones chartGoodsStatement sorts by.
const QStringList& chartGoodsColumns();

}  // namespace xsdjcx
