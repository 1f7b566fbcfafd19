#pragma once
// The indexes that keep the posting engine, the pickers and the lists fast on a large shop:
// the business keys of the master tables, the document number of every document table, and
// the movement ledger, stock and running balances by their keys in the order they are read.
// None is unique and none changes what a statement returns; each is named after its table
// and columns ("jxc_goods_g_sn"), or, where those would make too long a name, as it is given. A few hold only the rows
// of a condition (`where`): the rows few statements look for among many that no statement looks for by those columns,
// so the writes of the many pass them by.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/schema/tabledef.h"

struct IndexDef {
  QString table;
  QStringList columns;
  QString where = {};      // the condition of the rows it holds; empty: every row
  QString fixedName = {};  // its name where table and columns would make too long a one

  QString name() const;
  QString createStatement() const;
  // The same, doing nothing when the index is there: an older file gains it.
  QString createIfMissingStatement() const;
};

// The indexes of a table.
QList<IndexDef> indexesOf(const TableDef& table);

// The name of the ledger's index of dates that holds what the statistics sum of each row, for
// a statement that must read a period through it.
QString ledgerDateIndex();

// Creates the indexes of a table that was just created (on the main connection).
void createIndexes(const TableDef& table);
// Creates the indexes missing from a table that exists, and drops those of earlier versions
// that one of its indexes took over.
void createMissingIndexes(const TableDef& table);
