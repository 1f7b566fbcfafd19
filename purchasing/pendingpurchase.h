#pragma once
// The pending tab of a purchase document kind as rules: its search, the lines of the selected
// document, the recomputed header amounts, and the deletions of a line or a document. The
// purchase return and the purchase order each describe theirs; the tab's widgets only call
// these. Every deletion runs in one transaction with what the kind releases with it.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "documents/documentservice.h"

namespace qdb {
class Query;
}

namespace purchasing {

struct PendingPurchaseKind {
  const docs::DocumentKind* kind;
  QString due;                 // header amount due: "th_yfje", "j_yfje"
  QString paid;                // header amount paid / received
  QString settleMode;          // "th_jsfs", "j_jsfs"
  QString lineTotal;           // "th_zje", "jh_zje"
  QString lineColumns;         // the line columns the grid shows (prefixed "s.")
  QList<std::pair<QString, QString>> listColumns;  // the list's shown columns and captions
  int sign = 1;                // -1: the header stores the negated line sum
  bool dueSkipsPriceDifference = false;  // the amount due leaves goods "00000000" out
  // Runs inside the deletion's transaction once the document went (a whole-return release).
  std::function<void(const QString& docNo)> released;
};

class PendingPurchaseList {
 public:
  PendingPurchaseList(PendingPurchaseKind kind, docs::DocumentService& service) : k_(std::move(kind)), service_(service) {}

  const PendingPurchaseKind& kind() const { return k_; }
  // Pending documents of the suppliers whose name, short code or number contains the
  // supplier text ("全部供货商" and "当前供货商" count as empty) and whose number, warehouse or
  // note contains the key, in warehouse scope, by date (descending when asked).
  void search(qdb::Query& list, const QString& supplier, const QString& key, bool descending) const;
  // Every operator's lines of the document, or only the current operator's (the document
  // being entered).
  void openLines(qdb::Query& lines, const QString& docNo, bool operatorsOwn = false) const;
  // The header amounts from the lines (csCgje keeps a typed paid amount of a "记入应付" document).
  void updateAmounts(const QString& docNo) const;
  // Deletes one line; the document goes with its last one (and releases what it held). True
  // when the document went.
  bool removeLine(const QString& docNo, qint64 lineId) const;
  // Deletes the pending document with its lines, logs it and releases what it held.
  void removeDocument(const QString& docNo) const;

 private:
  PendingPurchaseKind k_;
  docs::DocumentService& service_;
};

}  // namespace purchasing
