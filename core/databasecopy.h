#pragma once
// A shop's whole database copied into another database, of the same engine or the other: a
// server's backup written as the file a backup is, a backup restored onto a server, a shop
// with one computer moved onto a server. The target gets the schema of today's table
// definitions in its engine's terms (its text columns compare without case, its indexes) and
// every row of every table the source holds, ids and auto-number counters kept.
#include <QList>
#include <QString>

#include "platform/os/progress.h"

namespace qdb {
class Database;
}

namespace core {

// Makes every table of the schema with its indexes, and no row, in the empty target
// (on a server the text columns' extension and the program's functions first), in the
// transaction the caller holds on it.
void createShopSchema(qdb::Database& target);

// The texts a copy changed to keep the rules of the target's columns (core/schema/textrules),
// by table and column in the schema's order: an older version's file may hold texts longer
// than their columns and NULs, which a server's database cannot hold.
struct CleanedTexts {
  struct Column {
    QString table, column;
    int width = 0;
    int values = 0;       // texts changed
    int cut = 0;          // of them, cut to the width
    int withoutNuls = 0;  // of them, without their NULs
  };
  QList<Column> columns;
  int count() const;  // the values changed
};

// Copies the rows of every table of the schema that the source holds into the target made by
// createShopSchema, the columns both have (a source of an earlier version lacks some: they
// stay null or at their default), in one read of the source that sees one state of it
// throughout, inside the transaction the caller holds on the target. A text that breaks its
// column's rules goes in without its NULs and cut to the column's width; what was changed is
// returned. The file's text rules (core/schema/textrules) are made once the rows are in.
// `progress` hears the rows copied out of the source's rows.
CleanedTexts copyShopRows(qdb::Database& source, qdb::Database& target, const qos::Progress& progress = {});

}  // namespace core
