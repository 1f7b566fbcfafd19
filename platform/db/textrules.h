#pragma once
// The rules a server's database keeps for every text, kept by the file too: a text no longer
// than its column's width, and no NUL in any text. The file's engine stores a text of any
// length whatever its column declares, and a NUL like any other character; a file that holds
// such a text could not move onto a server. Triggers of the file refuse it when a row is
// written, whatever the statement (an insert of values or of a select, an update of any
// expression), naming the table and the column; a shop's tables need no rebuilding for them.
// An update is refused only for a text it changes: a row an older version stored with a text
// too long stays writable until that text is changed (a restore onto a server cuts it).
// On a server the text columns' own checks keep the widths, and no text can hold a NUL.
#include <QList>
#include <QString>
#include <optional>

#include "platform/db/dberror.h"

namespace qdb {

class Database;

struct TextColumn {
  QString name;
  int width = 0;  // characters; 0: no width (a NUL is refused all the same)
};

// Gives the table of the file its rules for these columns, replacing rules made before for
// other columns or widths; does nothing when they are in place already, and nothing on a
// server. The names are the program's own, never data's.
void setTextRules(Database& db, const QString& table, const QList<TextColumn>& columns);

// The statements that make the rules of a table on the file (the triggers of an insert and
// of an update of those columns).
QStringList textRuleStatements(const QString& table, const QList<TextColumn>& columns);

// A rule of these that a write broke, read from the engine's message of the failure.
struct BrokenTextRule {
  DbError::Cause cause;  // TextTooLong or TextHasNul
  QString table, column;
};
std::optional<BrokenTextRule> brokenTextRule(const QString& engineMessage);

// How many characters a text has as the databases count them (code points, a pair of
// surrogates being one), and the text cut to at most that many.
int textWidthOf(const QString& text);
QString cutToWidth(const QString& text, int width);

}  // namespace qdb
