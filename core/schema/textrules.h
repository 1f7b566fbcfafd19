#pragma once
// The schema's text rules: a text column holds at most its declared width (nvarchar (64): 64
// characters) and no text holds a NUL, on both engines. A server's text columns check their
// widths themselves; the file keeps both rules through its triggers (platform/db/textrules),
// made with each table and given to every table an older file holds when it is brought up to
// date.
#include <QList>
#include <QString>

#include "core/schema/tabledef.h"
#include "platform/db/textrules.h"

namespace qdb {
class Database;
}

// The declared width of a column's type ("nvarchar (64)" -> 64); 0 for a type without one.
int declaredWidth(const QString& type);
// The width of a column of the schema; 0 when the table or the column is not the schema's or
// its type has no width.
int columnWidth(const QString& table, const QString& column);

// The table's text columns with their widths, of those the table of the database holds.
QList<qdb::TextColumn> textColumnsOf(qdb::Database& db, const TableDef& def);
// Gives the file's table the rules of its text columns (nothing on a server).
void setTableTextRules(qdb::Database& db, const TableDef& def);
// The same for every table of the schema the file holds.
void setTextRulesOfAllTables(qdb::Database& db);

// A text cut to the width of its column (code points, as the engines count them).
QString cutToColumn(const QString& text, const QString& table, const QString& column);
