#pragma once
// The un-audit of the money-bearing documents (purchase receipts and returns, sales, customer
// returns, exchanges): one runner, driven by what differs per kind.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/kindfacts.h"
#include "core/posting/verdict.h"

struct UncheckHeader {
  QString date;
  QString warehouse;
  QString partner;
  QString checker;
};

struct MoneyUncheckKind {
  explicit MoneyUncheckKind(DocKind of) : kind(of) {}
  DocKind kind;  // its tables and columns, the un-audit right, its refusal and the log text
  // The right in the kind's module whose holder takes back another operator's audit.
  int checkerRight = 0;
  QString partnerColumn;
  QString partnerKind;      // "ghs" or "kh"
  bool stockCheck = false;  // the stock check of the goods going out, under the kind's prefix
  // A blocking link; returns the refusal text or empty.
  std::function<QString(const QString& docNo)> blockingLink;
  // Gives back the stock and goods counters the posting moved, before the ledger rows go;
  // returns the goods whose average is taken again after the walk, with the price that
  // stands in when the warehouses' book stock sums to 0.
  std::function<QMap<QString, double>(const QString& docNo, const UncheckHeader& header)> giveBackStock;
  // What the header's reset sets besides its status, checker and check date ("j_hkje = 0"),
  // then the kind's own removals.
  QString resetAlso;
  std::function<void(const QString& docNo, const UncheckHeader& header)> afterHeaderReset;
  // Which rows go: the expense rows the posting wrote (by number, and older rows by the notes
  // the posting composes, "%1" the number), invoices and receipt/payment documents with their
  // cash rows, month rows.
  bool expenseRows = false;
  QStringList expenseNotes;
  bool fullMoneyRows = true;  // false for exchanges: only gl_djh ledger and cash rows
  bool monthRows = true;
};

posting::Verdict runMoneyUncheck(const QString& docNo, const MoneyUncheckKind& kind, const posting::Consent& consent);

// The return a cancel step wrote over the document's open remainder: the first ledger row
// under `flag` ("ct", "xt") whose goods and id2 are those of a line of the document in
// `lineTable` (its number column `lineNumber`); empty when there is none.
QString cancelReturnOver(const QString& lineTable, const QString& lineNumber, const QString& flag,
                         const QString& docNo);
