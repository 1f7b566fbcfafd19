#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qreport {

// A total a memo asks for: SUM(<dataset."field">[,Band]) or COUNT([Band]), where Band names the
// master data band whose rows it runs over (none given: the master band of the dataset, for a
// count the first master band).
struct AggregateCall {
  enum Kind { Sum, Count };
  Kind kind = Sum;
  QString dataset, field;  // Sum only
  QString band;
};

// What a memo's brackets can name. A lookup returns nothing for a name it does not know, and
// the bracket then prints nothing.
struct ExpandContext {
  std::function<std::optional<QString>(const QString& name)> variable;
  std::function<std::optional<QString>(const QString& dataset, const QString& field)> field;
  std::function<std::optional<QString>(const AggregateCall& call)> aggregate;
  int page = 1;
  int totalPages = 1;
  int line = 0;         // the row's number in its master band, from 1; 0 outside one
  QDateTime printedAt;  // [Date] and [Time]
};

// Replaces [variable], [dataset."field"], [Page#], [TotalPages#], [Line#], [Date] and [Time]
// in one pass: the values put
// in are never scanned again, so a value holding brackets or quotes prints exactly as given.
QString expandText(const QString& text, const ExpandContext& ctx);

// The content of each bracket of the text, in order.
QStringList bracketContents(const QString& text);

// True when the text, spaces around it aside, is exactly one bracket: a field, variable or
// total whose value a display format can apply to.
bool isSingleBracket(const QString& text);

// The total a bracket's content names, or nothing when it is no SUM or COUNT.
std::optional<AggregateCall> parseAggregate(const QString& inner);

}  // namespace qreport
