#pragma once
// The statements of the accounts forms' documents tab, for either side: the audited
// documents and returns of a period with what is owed on each and the party's running
// balance after each, the freight and packing summary per party, the lines of one document,
// and the balance a statement closes with. Every typed text is a bound LIKE pattern; table
// and column names come from the side's descriptor, and the only other text that varies is
// chosen from fixed fragments here.
#include <QString>
#include <QVariantMap>

namespace accounts {

struct PartyAccountsSide;

struct Statement {
  QString sql;
  QVariantMap params;
};

// The grid filters of the document table.
enum class DocFilter { All, Documents, Returns, Owing, Discounted };

struct DocumentSearch {
  QString from;     // "yyyy-MM-dd"
  QString to;       // "yyyy-MM-dd"; the day is included whole
  QString partySn;  // empty: every party
  QString number;   // part of the document number; empty: any
  bool descending = false;
  DocFilter filter = DocFilter::All;
};

// With operators bound to warehouses, an operator outside the administrator role sees only
// the rows of warehouses whose operator list holds the operator as a whole entry: the
// condition (" and <column> in …", empty when not bound) and its parameter.
QString warehouseCondition(const QString& column, QVariantMap& params);

// One row per audited document (dsort "1") and return (dsort "2") of the period, with the
// columns djh, rq, yfje, sfje, wfje, yhje, hkje, the payment type, <c>_yf, <c>_bzf, <c>_yffs
// (c the documents' column prefix), checker, chkrq, u_name, a_name, dnote, the party's name,
// dsort, the party's number, ck_sn, u_sn, ck_name, the party's short code and ljje, the
// party's running balance after the document (its row in jxc_ysyfk).
Statement documentStatement(const PartyAccountsSide& side, const DocumentSearch& search);
// Per party and freight payment method over the audited documents of the period that carry
// freight or packing: the party's number and name, <c>_yffs, xfsl (line quantities), yfje,
// sfje, yhje, <c>_yf, <c>_bzf. The number text matches the party's number, short code or
// name. Scoped by the documents' warehouses.
Statement expenseStatement(const PartyAccountsSide& side, const DocumentSearch& search);
// The ledger lines of a document, in entry order.
Statement documentLinesStatement(const PartyAccountsSide& side, const QString& docNo);

// The party's running balance at the end of the day (its last ledger row dated on or before
// it, the highest id among that date's); with no party, the sum of every party's such
// balance. "0" when none.
QString statementBalance(const PartyAccountsSide& side, const QString& partySn, const QString& endDate);

// The number of the party of exactly this name, empty when there is none.
QString partyNamed(const PartyAccountsSide& side, const QString& name);

}  // namespace accounts
