#pragma once
// Which price columns a document form shows, and the sort clause of a list's query when
// the user sorts one of its grid columns.
#include <QString>
#include <QStringList>

// Whether the tax or discount columns are shown: the flag is on unless it is "0" or
// "False" (empty counts as on); kind "cj" also needs the right to see cost prices, "xs"
// the right to see sale prices, "all" both; any other kind the flag alone.
bool canShowPrice(const QString& flag, const QString& kind);
// The 1-based position in the text of the n-th occurrence of the word; the last one when
// the text holds fewer than n; 0 when none.
int nthPos(const QString& word, const QString& text, int n);
// The list's statement with its order clause (from the 4th "order" on, at most) replaced by
// "order by" + the field and " desc" when descending. The field must be one of the list's
// sortable fields, given by the form from its own column list; any other field leaves the
// statement unchanged, so nothing chosen in a grid reaches the statement text unchecked.
QString sortedStatement(const QString& sql, const QString& field, bool descending, const QStringList& sortableFields);
