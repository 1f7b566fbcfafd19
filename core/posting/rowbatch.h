#pragma once
// The same write made for many rows, sent in batches: on the server each statement costs as much
// again whatever the rows it writes, so a posting that moves the stock rows of fifty goods
// writes them by one statement over a list of fifty rows of values ("update … from (values …)
// as batch(c1, …)"), as many rows a statement as the engine writes at once (rowsPerWrite). The
// file runs each row's plain statement as it is added. Two rows that name the same row of the
// table never share a statement: the second waits for the next one, so each sees the write
// before it, as row by row.
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include "platform/db/dialect.h"

namespace posting {

struct RowWrite {
  // The statements run for each row, in their order. "{1}" to "{n}" stand for the row's values
  // and "{from}" for the FROM clause of the list of rows (before the WHERE of an update or of an
  // insert's select; nothing in a row's own statement). Over a list, each statement must write
  // for each row what it writes for that row alone.
  QStringList statements;
  QList<qdb::ValueType> types;  // of "{1}" to "{n}"
  // The values (from 1) that together name the row of the table written.
  QList<int> keys;
};

class RowBatch {
 public:
  explicit RowBatch(const RowWrite& write);

  // Adds a row of values, of the write's types (a null value is bound as null); it may be
  // written at once, and is at the latest by send().
  void add(const QVariantList& values);
  // Writes every row held: call it before anything reads what the rows write.
  void send();

 private:
  void write(int first, int count);

  const RowWrite& write_;
  // Each statement's own text for one row, and the values (from 1) its parameters bind, in order.
  QStringList singleTexts_;
  QList<QList<int>> singleValues_;
  QList<QVariantList> rows_;
  QSet<QString> heldKeys_;
};

}  // namespace posting
