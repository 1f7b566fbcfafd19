#pragma once
// The un-audit of the money-bearing documents (purchase receipts and returns, sales, customer
// returns, exchanges): one runner, driven by what differs per kind.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/posting/verdict.h"

struct UncheckHeader {
  QString date;
  QString warehouse;
  QString partner;
  QString checker;
};

struct MoneyUncheckKind {
  QString module;  // rights module of the un-audit right and the checker's right
  int right = 0;
  QString noRightText;
  int checkerRight = 0;
  QString headerTable;
  QString numberColumn;  // j_sn or gl_djh
  QString statusColumn;
  QString dateColumn;
  QString partnerColumn;
  QString checkerColumn;
  QString partnerKind;   // "ghs" or "kh"
  QString logText;       // followed by the number
  QString shortageKind;  // empty: no stock check
  // A blocking link; returns the refusal text or empty.
  std::function<QString(const QString& docNo)> blockingLink;
  // Gives back the stock and goods counters the posting moved, before the ledger rows go;
  // returns the goods whose average is taken again after the walk, with the price that
  // stands in when the warehouses' book stock sums to 0.
  std::function<QMap<QString, double>(const QString& docNo, const UncheckHeader& header)> giveBackStock;
  // The header reset (statement with :n), then the kind's own removals.
  QString headerReset;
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
