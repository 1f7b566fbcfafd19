#pragma once
// The statements of a query over two kinds of audited documents made with one party (the
// purchase receipts and returns, the sales and customer returns): the documents of a period
// as one list, per goods (summary) and line by line (detail) from the movement ledger, the
// ledger rows of one document and of one goods. What differs between the two queries is a
// UnionQueryKind; typed text is a bound LIKE pattern, the only statement text that varies is
// taken from the descriptor and fixed fragments here.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "documents/documentkind.h"

namespace docs {

struct UnionStatement {
  QString sql;
  QVariantMap params;
};

// What the three views are narrowed by.
struct UnionSearch {
  QString from;  // "yyyy-MM-dd"
  QString to;    // "yyyy-MM-dd"; the day is included whole
  QString key;   // contained in the party, number or remark; empty: any
  bool byAuditDate = false;
  bool descending = true;
  // "" every document, a part's flag ("cj", "ct"), "qk" documents still owing.
  QString kind;
  // Of the advanced search; empty: none.
  QString warehouseSn;
  QString operatorName;
  QString classPrefix;
};

// One of the two kinds of the query.
struct UnionPart {
  QString flag{};  // the ledger's gl_flag and the kind filter: "cj"
  // The part's rows of the document list: a select over the audited headers a whose columns
  // are the list's, named and in the same order in both parts, since the kind filter lists a
  // part alone (the scope condition is appended).
  QString rows{};
  // The numbers of the part's audited documents that still owe.
  QString owing{};
};

struct UnionQueryKind {
  PartyKind party = PartyKind::Supplier;
  UnionPart first{};   // the documents listed first on a day (dsort "1")
  UnionPart second{};  // dsort "2"
  // The list's number column and the columns the typed key is looked for in.
  QString numberColumn{};  // "djh"
  QStringList keyColumns{};
  // Further columns of the ledger rows' lists (detail and a goods' rows), written in code over
  // the ledger l, its goods g and party h: "l.gl_lr lr" …; empty: none.
  QString detailColumns{};
};

// With operators bound to warehouses, an operator outside the administrator role sees only
// the rows of warehouses whose operator list holds the operator as a whole entry: the
// condition " and <column> in (…)" on the plain column written in code, its value in params;
// empty when nothing is narrowed.
QString warehouseScope(const QString& column, QVariantMap& params);

// Creates the ledger's date indexes on a database made before the schema had them, so a
// month is read through them and not by a scan of the whole ledger.
void ensureLedgerDateIndexes();

// One row per audited document of either part, with the columns of its rows (rq and chkrq
// the dates, wfje what is owed, dsort the part, ck_sn and a_name for the advanced search).
UnionStatement unionDocumentStatement(const UnionQueryKind& kind, const UnionSearch& search);
// Per goods over the ledger rows of the documents: g_sn, g_name, dw_name, sl, je, taxje,
// zje, g_kc, gg_name, color_name, gc_name, g_bz, g_sccs, in the goods' order.
UnionStatement unionSummaryStatement(const UnionQueryKind& kind, const UnionSearch& search);
// The ledger rows of the documents (detail view), or with `goodsSn` those of one goods (the
// summary's lower list).
UnionStatement unionDetailStatement(const UnionQueryKind& kind, const UnionSearch& search, const QString& goodsSn = {});
// The ledger rows of one document, in entry order.
UnionStatement ledgerLinesStatement(const QString& docNo);

}  // namespace docs
