/*
 * One table of replacements drives both functions, and safeName skips the entries whose inNames is
 * false: "a.b,c" keeps its dot there and changes only the comma, while safeText changes both. No
 * replacement contains a character that the table looks for, so the order does not affect the
 * result and shaping a text twice changes nothing more.
 */
#include "core/textsafety.h"

namespace {

struct Replacement {
  char16_t from;
  const char16_t* to;  // empty: removed
  bool inNames;        // safeName applies it too
};

// In the order they are applied.
constexpr Replacement kReplacements[] = {
    {u'\'', u"\u2018", true}, {u'?', u"\uFF1F", true},  {u'.', u"\uFF0E", false}, {u'%', u"\uFF05", true},
    {u'!', u"\uFF01", true},  {u'$', u"\uFFE5", true},  {u'&', u"\uFF06", true},  {u',', u"\uFF0C", true},
    {u'(', u"\uFF08", false}, {u')', u"\uFF09", false}, {u'+', u"\uFF0B", false}, {u'-', u"\uFF0D", false},
    {u'/', u"\uFF0F", false}, {u'@', u"\uFF20", true},  {u'^', u"", true},        {u'~', u"\uFF5E", true},
    {u'`', u"", true},        {u'"', u"\u201C", true},
};

QString replaceAll(QString text, bool names) {
  for (const Replacement& r : kReplacements)
    if (!names || r.inNames) text.replace(QChar(r.from), QString::fromUtf16(r.to));
  return text;
}

}  // namespace

QString safeText(const QString& text) { return replaceAll(text, false); }

QString safeName(const QString& text) { return replaceAll(text, true); }
