#include "platform/excel/numberformat.h"

namespace qexcel {

bool isDateFormatCode(const QString& code) {
  // Only the first section counts (the one for positive numbers); quoted texts, escaped and
  // padding characters and bracketed colours or locales do not make a date.
  bool quoted = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code.at(i);
    if (quoted) {
      if (c == u'"') quoted = false;
      continue;
    }
    switch (c.unicode()) {
      case u'"':
        quoted = true;
        break;
      case u'\\':
      case u'_':
      case u'*':
        ++i;
        break;
      case u';':
        return false;
      case u'[': {
        const qsizetype close = code.indexOf(u']', i);
        if (close < 0) return false;
        const QString inside = code.mid(i + 1, close - i - 1).toLower();
        // Elapsed-time brackets such as [h] or [mm] are times; colours and locales are not.
        if (!inside.isEmpty() && (inside.count(u'h') == inside.size() || inside.count(u'm') == inside.size() ||
                                  inside.count(u's') == inside.size()))
          return true;
        i = close;
        break;
      }
      default: {
        const char16_t lower = c.toLower().unicode();
        if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u's') return true;
      }
    }
  }
  return false;
}

bool isBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58) ||
         (id >= 71 && id <= 81);
}

}  // namespace qexcel
