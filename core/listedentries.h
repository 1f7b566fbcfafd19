#pragma once
// Lists kept in one text column, every entry followed by ",", two of them in step: a
// warehouse's operators (names ck_aname, numbers ck_asn), a customer's salesmen (kh_uname,
// kh_usn). An operator or staff member who is deleted leaves every such list.
#include <QString>
#include <QStringList>

// The entries of the list; the empty piece after the last "," is no entry.
QStringList listEntries(const QString& list);
// Each entry followed by ",".
QString joinEntries(const QStringList& entries);
// The list with every entry equal to oldEntry replaced; entries that only contain it stay.
QString replaceEntry(const QString& list, const QString& oldEntry, const QString& newEntry);

// Takes the number out of every row's list of numbers, and the name standing at its place out
// of the list of names (where the lists are out of step, the first entry of that name), one
// update per row changed. Table and column names are the program's own; the values are bound.
void removeListedEntry(const QString& table, const QString& nameColumn, const QString& numberColumn,
                       const QString& name, const QString& number);
