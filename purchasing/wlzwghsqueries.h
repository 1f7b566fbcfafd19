#pragma once
// The statements of the supplier accounts form: the audited purchase receipts and returns of
// a period with what is owed on each, the freight and packing summary per supplier, the
// lines of one document, the supply history and the sales of a supplier's goods, and the
// balance a supplier statement closes with. Every typed text is a bound LIKE pattern; the
// only statement text that varies is chosen from fixed fragments here.
#include <QString>
#include <QVariantMap>

namespace wlzw {

struct Statement {
  QString sql;
  QVariantMap params;
};

// The grid filters of the document table.
enum class DocFilter { All, Receipts, Returns, Owing, Discounted };

struct DocumentSearch {
  QString from;        // "yyyy-MM-dd"
  QString to;          // "yyyy-MM-dd"; the day is included whole
  QString supplierSn;  // empty: every supplier
  QString number;      // part of the document number; empty: any
  bool descending = false;
  DocFilter filter = DocFilter::All;
};

// One row per audited receipt (dsort "1") and return (dsort "2") of the period, with the
// columns djh, rq, yfje, sfje, wfje, yhje, hkje, zflx, j_yf, j_bzf, j_yffs, checker, chkrq,
// u_name, a_name, dnote, ghs_name, dsort, ghs_sn, ck_sn, u_sn, ck_name, ghs_jm.
Statement documentStatement(const DocumentSearch& search);
// Per supplier and freight payment method over the audited receipts that carry freight or
// packing: ghs_sn, ghs_name, j_yffs, xfsl (line quantities), yfje, sfje, yhje, j_yf, j_bzf.
// The number text matches the supplier's number, short code or name.
Statement expenseStatement(const DocumentSearch& search);
// The ledger lines of a document, in entry order.
Statement documentLinesStatement(const QString& docNo);

// The second tab: purchase receipt and return lines of suppliers whose number, short code
// or name contains the text; per goods (summary) or the lines themselves (journal).
Statement supplyStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                          const QString& goodsKey);
// The third tab: sales and customer-return lines of goods whose supplier matches the text
// (the journal by name or short code only), per goods with profit and margin or line by line.
Statement supplierSalesStatement(bool summary, const QString& from, const QString& to, const QString& supplierText,
                                 const QString& goodsKey);

// What the shop owes the supplier at the end of the day (its last ledger balance dated on or
// before it); with no supplier, the sum of every supplier's such balance. "0" when none.
QString statementBalance(const QString& supplierSn, const QString& endDate);

}  // namespace wlzw
