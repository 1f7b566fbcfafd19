#pragma once
// The rules a server's database keeps for every text, kept by the file too: a text no longer
// than its column's width, and no NUL in any text. The file's engine stores a text of any
// length whatever its column declares, and a NUL like any other character; a file that holds
// such a text could not move onto a server.
//
// A NUL can only come in through a value the program binds, and no statement text holds one:
// the statement refuses a bound text holding a NUL on either engine (platform/db/statement),
// naming the column it was for. A width is kept by triggers of the file, which refuse a text
// too long before a row is written, whatever the statement (an insert of values or of a
// select, an update of any expression), naming the table and the column; a shop's tables need
// no rebuilding for them. An update is refused only for a text it changes: a row an older
// version stored with a text too long stays writable until that text is changed (a restore
// onto a server cuts it). On a server the text columns' own checks keep the widths.
//
// A refusal stops the statement at the row that breaks the rule and keeps the rows it wrote
// before: undoing the statement alone would have the engine keep a copy of every page a
// statement of these tables changes inside a transaction, which costs a posting a third more.
// The transaction undoes them instead, as on a server: one a refusal broke can only be rolled
// back (its commit throws: platform/db/statement), and a change outside a transaction runs in
// one of its own (platform/db/sqlitebackend).
#include <QList>
#include <QString>
#include <optional>

#include "platform/db/dberror.h"

namespace qdb {

class Database;

struct TextColumn {
  QString name;
  int width = 0;  // characters; 0: no width, nothing to keep
};

// Gives the table of the file its rules for these columns, replacing rules made before for
// other columns or widths; does nothing when they are in place already, and nothing on a
// server. The names are the program's own, never data's.
void setTextRules(Database& db, const QString& table, const QList<TextColumn>& columns);
// The same for many tables at once.
struct TableTextColumns {
  QString table;
  QList<TextColumn> columns;
};
void setTextRules(Database& db, const QList<TableTextColumns>& tables);

// The statements that make the rules of a table on the file (the triggers of an insert and
// of an update of those columns with a width); none when no column has one.
QStringList textRuleStatements(const QString& table, const QList<TextColumn>& columns);

// A rule of these that a write broke, read from the engine's message of the failure.
struct BrokenTextRule {
  DbError::Cause cause;  // TextTooLong
  QString table, column;
};
std::optional<BrokenTextRule> brokenTextRule(const QString& engineMessage);

// How many characters a text has as the databases count them (code points, a pair of
// surrogates being one), and the text cut to at most that many.
int textWidthOf(const QString& text);
QString cutToWidth(const QString& text, int width);

}  // namespace qdb
