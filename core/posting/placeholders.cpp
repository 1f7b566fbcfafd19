/*
 * Fills brace templates in one pass from left to right, so text returned by textOf is not searched
 * for braces again.
 */
#include "core/posting/placeholders.h"

namespace posting {

QString withPlaceholders(const QString& templateText, const std::function<QString(QStringView name)>& textOf) {
  QString text;
  text.reserve(templateText.size() + 32);
  for (qsizetype at = 0; at < templateText.size();) {
    const qsizetype open = templateText.indexOf(u'{', at);
    const qsizetype close = open < 0 ? -1 : templateText.indexOf(u'}', open);
    // Without a closing brace the rest is copied unchanged: "a{b" stays "a{b".
    if (close < 0) {
      text += QStringView(templateText).mid(at);
      break;
    }
    text += QStringView(templateText).mid(at, open - at);
    text += textOf(QStringView(templateText).mid(open + 1, close - open - 1));
    at = close + 1;
  }
  return text;
}

}  // namespace posting
