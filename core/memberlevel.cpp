/*
 * Finds a member's level by asking the database for the points range that holds the given points,
 * with a fixed level to fall back on.
 */
#include "core/memberlevel.h"

#include "core/dbo.h"

// Points arrive as text, and text that is no number counts as 0, so a blank gets the level whose
// range holds 0.
QString memberLevelForPoints(const QString& points) {
  // Where ranges overlap, the row with the lowest id wins. Points between two ranges match
  // neither: 99.5 with ranges 0 to 99 and 100 to 199 gets the built-in level.
  const QString level = queryValue(
      QStringLiteral("select hl_sn from jxc_hyfl where hl_jfxx <= :p and hl_jfsx >= :p order by id limit 1"),
      {{QStringLiteral("p"), points.trimmed().toDouble()}});
  // A matching row whose hl_sn is empty ends here too, just as when no row matches.
  return level.isEmpty() ? QStringLiteral("100001") : level;
}
