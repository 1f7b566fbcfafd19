/*
 * Reads and rewrites comma-terminated lists held in text columns, and takes one number with its
 * name out of two such lists in every row that has it. removeListedEntry selects the rows through
 * the shared QuerySelect, splits both lists with listEntries, drops the matching pieces, and
 * rebuilds the text with joinEntries. The new texts are gathered in memory first and written back
 * only after the query is closed. replaceEntry works on a single text and touches no database.
 */
#include "core/listedentries.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sqlnames.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

// Only one empty piece is dropped, and only at the end: "a,b," gives a and b, "a,,b," keeps its
// empty middle entry, and an empty text gives no entries. A list lacking the closing "," still
// yields its last entry.
QStringList listEntries(const QString& list) {
  QStringList entries = list.split(u',');
  if (!entries.isEmpty() && entries.last().isEmpty()) entries.removeLast();
  return entries;
}

// Reverses listEntries. No entries give an empty text, not a lone ",", so a list that loses its
// last entry becomes empty.
QString joinEntries(const QStringList& entries) {
  QString list;
  for (const QString& e : entries) list += e + u',';
  return list;
}

// Splits and joins without dropping the piece after the last ",", so the text keeps its ending:
// with b replaced by c, "a,b," becomes "a,c,". oldEntry must not be empty, since it would match
// that last piece.
QString replaceEntry(const QString& list, const QString& oldEntry, const QString& newEntry) {
  QStringList entries = list.split(u',');
  for (QString& e : entries)
    if (e == oldEntry) e = newEntry;
  return entries.join(u',');
}

// Entries are removed by position, not by name, because two people may share a name: with names
// "A,B,A," and numbers "1,2,3,", removing 3 leaves "A,B," and "1,2,", and the first A stays.
void removeListedEntry(const QString& table, const QString& nameColumn, const QString& numberColumn,
                       const QString& name, const QString& number) {
  // Table and column names can't be bound as parameters, so they go through plainName and into the
  // SQL text, while the number is bound.
  const QString t = plainName(table), names = plainName(nameColumn), numbers = plainName(numberColumn);
  // Both the list and the number are wrapped in "," so that only whole entries match: number 1 is
  // found in "1,2," but not in "12,".
  openSelect(u"select id, %2, %3 from %1 where instr(',' || %3, ',' || :sn || ',') > 0"_s.arg(t, names, numbers),
             {{u"sn"_s, number}});
  qdb::Query& q = F_DataModule->QuerySelect;
  struct Change {
    qint64 id;
    QString names, numbers;
  };
  // Holds the new texts until the select is finished, so no row is updated while the query is
  // still being walked.
  QList<Change> changes;
  for (q.first(); !q.eof(); q.next()) {
    QStringList nameEntries = listEntries(q.field(names).asText());
    QStringList numberEntries = listEntries(q.field(numbers).asText());
    // Compared before anything is removed. While the lists are in step each removal shortens both
    // by one, so the answer holds for the whole loop.
    const bool inStep = nameEntries.size() == numberEntries.size();
    // Runs from the end so that a removal doesn't shift the entries still to be looked at. A
    // number listed twice is taken out at both places.
    for (int i = int(numberEntries.size()) - 1; i >= 0; --i) {
      if (numberEntries[i] != number) continue;
      numberEntries.removeAt(i);
      // With lists of unequal length a position in one says nothing about the other, so the name
      // is searched for instead. If it isn't there, the names stay as they are and only the number
      // goes.
      if (inStep)
        nameEntries.removeAt(i);
      else if (const qsizetype at = nameEntries.indexOf(name); at >= 0)
        nameEntries.removeAt(at);
    }
    changes.append({q.field(u"id"_s).asInteger(), joinEntries(nameEntries), joinEntries(numberEntries)});
  }
  // Closed before the updates start; from here on only the collected changes are used.
  q.close();
  for (const Change& c : changes)
    execSql(u"update %1 set %2 = :names, %3 = :numbers where id = :id"_s.arg(t, names, numbers),
            {{u"names"_s, c.names}, {u"numbers"_s, c.numbers}, {u"id"_s, c.id}});
}
