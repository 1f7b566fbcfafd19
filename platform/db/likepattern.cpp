/*
 * Builds LIKE patterns by escaping the typed text, adding the wildcards and then measuring the
 * finished pattern.
 */
#include "platform/db/likepattern.h"

namespace qdb {

using namespace Qt::StringLiterals;

namespace {
QString checked(const QString& pattern) {
  // Counts bytes after escaping: 16666 Chinese characters of 3 bytes plus two "%" make exactly
  // 50000 and pass.
  if (pattern.toUtf8().size() > kMaxLikePatternBytes) throw SearchTooLong();
  return pattern;
}
}  // namespace

SearchTooLong::SearchTooLong() : std::runtime_error("查询内容太长，请缩短后再查询！") {}

QString escapeLike(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'%' || c == u'_' || c == u'\\') escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

QString containsPattern(const QString& text) { return checked(u"%"_s + escapeLike(text) + u"%"_s); }

QString startsWithPattern(const QString& text) { return checked(escapeLike(text) + u"%"_s); }

}  // namespace qdb
