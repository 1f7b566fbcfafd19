#pragma once
// Patterns for LIKE searches of what an operator typed. The text's own "%", "_" and "\" are
// escaped with "\", so the statement must say `like :p escape '\'`; a text whose pattern the
// engine could not take is refused with SearchTooLong before any statement runs.
#include <QString>
#include <stdexcept>

namespace qdb {

// The longest pattern, in UTF-8 bytes, the engine accepts (its LIKE pattern limit).
inline constexpr int kMaxLikePatternBytes = 50000;

// A search text too long for the engine; its message is the operator's refusal.
class SearchTooLong : public std::runtime_error {
 public:
  SearchTooLong();
};

// The text with "%", "_" and "\" escaped by "\".
QString escapeLike(const QString& text);
// "%" + escaped text + "%": rows whose column contains the text.
QString containsPattern(const QString& text);
// escaped text + "%": rows whose column starts with the text.
QString startsWithPattern(const QString& text);

}  // namespace qdb
