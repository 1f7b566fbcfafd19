/*
 * Matches names and order clauses against identifier patterns and hands them back unchanged, so a
 * caller can place the result straight into statement text.
 */
#include "core/sqlnames.h"

#include <QRegularExpression>
#include <QStringList>

QString plainName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch()) throw SqlNameError(name);
  return name;
}

QString orderColumns(const QString& order) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\s+(asc|desc))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  // An empty clause or a trailing comma ("id,") leaves an empty part, which fails the match and
  // throws.
  const QStringList parts = order.split(u',');
  for (const QString& part : parts)
    if (!pattern.match(part.trimmed()).hasMatch()) throw SqlNameError(order);
  return order;
}
