#include "platform/report/textexpand.h"

namespace qreport {

namespace {

// The value of one bracket's content, or nothing when it names nothing known.
std::optional<QString> lookup(const QString& inner, const ExpandContext& ctx) {
  const QString name = inner.trimmed();
  if (name == QLatin1String("Page#")) return QString::number(ctx.page);
  if (name == QLatin1String("TotalPages#")) return QString::number(ctx.totalPages);
  const int dot = name.indexOf(QLatin1String(".\""));
  if (dot > 0 && name.endsWith(QLatin1Char('"')) && name.size() > dot + 2) {
    if (!ctx.field) return std::nullopt;
    return ctx.field(name.left(dot).trimmed(), name.mid(dot + 2, name.size() - dot - 3));
  }
  if (ctx.variable) return ctx.variable(name);
  return std::nullopt;
}

}  // namespace

QString expandText(const QString& text, const ExpandContext& ctx) {
  QString out;
  out.reserve(text.size());
  int i = 0;
  while (i < text.size()) {
    const int open = text.indexOf(QLatin1Char('['), i);
    if (open < 0) {
      out += QStringView(text).mid(i);
      break;
    }
    out += QStringView(text).mid(i, open - i);
    // The closing bracket, skipping any inside a quoted field name.
    int close = -1;
    bool quoted = false;
    for (int j = open + 1; j < text.size(); ++j) {
      const QChar c = text.at(j);
      if (c == QLatin1Char('"')) quoted = !quoted;
      else if (c == QLatin1Char(']') && !quoted) {
        close = j;
        break;
      } else if (c == QLatin1Char('[') && !quoted) {
        break;  // a nested bracket: the first one is plain text
      }
    }
    if (close < 0) {
      out += QLatin1Char('[');
      i = open + 1;
      continue;
    }
    if (const auto v = lookup(text.mid(open + 1, close - open - 1), ctx))
      out += *v;
    else
      out += QStringView(text).mid(open, close - open + 1);
    i = close + 1;
  }
  return out;
}

}  // namespace qreport
