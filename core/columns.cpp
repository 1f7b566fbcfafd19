/*
 * Decides whether a price column may be shown, and rewrites a list's statement to sort by a chosen
 * column. The order clause is found by a case-sensitive text search, so statements must spell it
 * in lower case.
 */
#include "core/columns.h"

#include "core/sysparams.h"

bool canShowPrice(const QString& flag, const QString& kind) {
  const bool on = flag != u"0" && flag != u"False";
  if (kind == u"cj") return on && canSeeCost;
  if (kind == u"xs") return on && canSeePrice;
  if (kind == u"all") return on && canSeeCost && canSeePrice;
  return on;
}

// Each hit adds its offset in the remaining text plus 1, and the search resumes one character past
// the hit's start: for "order" in "order by order" the second hit adds 8 + 1 to 1, giving 10.
int nthPos(const QString& word, const QString& text, int n) {
  if (word.isEmpty()) return 0;
  int position = 0;
  QString rest = text;
  for (int i = 0; i < n; ++i) {
    const qsizetype found = rest.indexOf(word);
    if (found < 0) break;
    position += static_cast<int>(found) + 1;
    rest = rest.mid(found + 1);
  }
  return position;
}

QString sortedStatement(const QString& sql, const QString& field, bool descending, const QStringList& sortableFields) {
  if (!sortableFields.contains(field)) return sql;
  const int position = nthPos(QStringLiteral("order"), sql, 4);
  // A statement without an order clause keeps all of its text.
  const QString head = position > 0 ? sql.left(position - 1) : sql + u' ';
  return head + QStringLiteral("order by ") + field + (descending ? QStringLiteral(" desc") : QString());
}
