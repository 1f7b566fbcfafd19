#include "platform/report/textexpand.h"

namespace qreport {

namespace {

// Where the bracket opened at `open` closes, skipping brackets inside a quoted field name; -1
// when it does not close or another opens first.
int closingBracket(const QString& text, int open) {
  bool quoted = false;
  for (int j = open + 1; j < text.size(); ++j) {
    const QChar c = text.at(j);
    if (c == QLatin1Char('"'))
      quoted = !quoted;
    else if (c == QLatin1Char(']') && !quoted)
      return j;
    else if (c == QLatin1Char('[') && !quoted)
      return -1;
  }
  return -1;
}

// `ds."field"`, with or without the angle brackets around it.
bool splitField(QString ref, QString& dataset, QString& field) {
  ref = ref.trimmed();
  if (ref.startsWith(QLatin1Char('<')) && ref.endsWith(QLatin1Char('>'))) ref = ref.mid(1, ref.size() - 2).trimmed();
  const int dot = ref.indexOf(QLatin1String(".\""));
  if (dot <= 0 || !ref.endsWith(QLatin1Char('"')) || ref.size() < dot + 3) return false;
  dataset = ref.left(dot).trimmed();
  field = ref.mid(dot + 2, ref.size() - dot - 3);
  return true;
}

// The value of one bracket's content, or nothing when it names nothing known.
std::optional<QString> lookup(const QString& inner, const ExpandContext& ctx) {
  const QString name = inner.trimmed();
  if (name == QLatin1String("Page#")) return QString::number(ctx.page);
  if (name == QLatin1String("TotalPages#")) return QString::number(ctx.totalPages);
  if (name == QLatin1String("Line#")) return ctx.line > 0 ? QString::number(ctx.line) : QString();
  if (name == QLatin1String("Date")) return ctx.printedAt.date().toString(QStringLiteral("yyyy-MM-dd"));
  if (name == QLatin1String("Time")) return ctx.printedAt.time().toString(QStringLiteral("HH:mm:ss"));
  if (const auto call = parseAggregate(name)) return ctx.aggregate ? ctx.aggregate(*call) : std::nullopt;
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
    const int close = closingBracket(text, open);  // a nested bracket: the first one is plain text
    if (close < 0) {
      out += QLatin1Char('[');
      i = open + 1;
      continue;
    }
    // What cannot be evaluated (a total over a band that is gone, a field of a dataset not
    // bound, a variable not set) prints nothing rather than its formula.
    if (const auto v = lookup(text.mid(open + 1, close - open - 1), ctx)) out += *v;
    i = close + 1;
  }
  return out;
}

QStringList bracketContents(const QString& text) {
  QStringList out;
  for (int open = text.indexOf(QLatin1Char('[')); open >= 0; open = text.indexOf(QLatin1Char('['), open + 1)) {
    const int close = closingBracket(text, open);
    if (close < 0) continue;
    out.append(text.mid(open + 1, close - open - 1));
    open = close;
  }
  return out;
}

bool isSingleBracket(const QString& text) {
  const QString t = text.trimmed();
  return t.startsWith(QLatin1Char('[')) && closingBracket(t, 0) == t.size() - 1;
}

std::optional<AggregateCall> parseAggregate(const QString& inner) {
  const QString s = inner.trimmed();
  const int paren = s.indexOf(QLatin1Char('('));
  if (paren < 0 || !s.endsWith(QLatin1Char(')'))) return std::nullopt;
  const QString fn = s.left(paren).trimmed().toUpper();
  if (fn != QLatin1String("SUM") && fn != QLatin1String("COUNT")) return std::nullopt;
  // Arguments split at commas outside quotes.
  QStringList args;
  QString cur;
  bool quoted = false;
  for (const QChar c : QStringView(s).mid(paren + 1, s.size() - paren - 2)) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    if (c == QLatin1Char(',') && !quoted) {
      args.append(cur.trimmed());
      cur.clear();
    } else {
      cur += c;
    }
  }
  args.append(cur.trimmed());
  AggregateCall call;
  if (fn == QLatin1String("COUNT")) {
    call.kind = AggregateCall::Count;
    call.band = args.value(0);
    return call;
  }
  if (!splitField(args.value(0), call.dataset, call.field)) return std::nullopt;
  call.band = args.value(1);
  return call;
}

}  // namespace qreport
