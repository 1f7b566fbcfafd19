#pragma once
// The statements of the exchange's query tab over audited exchanges (jxc_xshhd with status 1
// and their lines jxc_xshhsp): the documents, the sums per goods, every line, the lines of
// one exchange and the lines of one goods. A search is a period, a customer text contained in
// the customer's number, short code or name, and the warehouses the operator is bound to
// (csCgyh); every value is bound.
#include <QString>
#include <QVariantMap>

namespace sales::xshhcx {

struct Search {
  QString from;      // "yyyy-MM-dd"
  QString to;        // "yyyy-MM-dd 23:59:59"
  QString customer;  // contained in the customer's number, short code or name; empty: every customer
};

struct Statement {
  QString sql;
  QVariantMap params;
};

// "单据表": djh, rq, yfje, sfje, dnote … newest first.
Statement documentStatement(const Search& s);
// "汇总表": per goods the issued, taken-back quantity and total (sl, sl2, zje), by the goods' id.
Statement summaryStatement(const Search& s);
// "明细表": every line of the exchanges found, by line id; with a goods, that goods' lines (the
// summary's lower list).
Statement lineStatement(const Search& s, const QString& goodsSn = {});
// The lines of one exchange with the goods' name, unit, specification and colour.
Statement documentLinesStatement(const QString& docNo);

}  // namespace sales::xshhcx
