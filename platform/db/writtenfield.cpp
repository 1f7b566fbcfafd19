/*
 * Finds the table and column that a parameter's value goes into by cutting the SQL text into
 * tokens and matching them against the shapes of an insert and an update. Each token carries its
 * parenthesis depth, so the helpers can tell a comma of the list at hand from one inside a nested
 * call. The table is filled in first, and the column only where the parameter stands alone as the
 * value; a statement of another shape leaves the fields empty.
 */
#include "platform/db/writtenfield.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

struct Token {
  enum class Kind { Word, Parameter, Text, Mark } kind;
  QString text;   // a word or name without its quotes, lower case; a mark's character
  int depth = 0;  // parentheses around it
};

// The statement's words, parameters (each by its name, or "?n" by its number), quoted texts
// and marks, with the parentheses each stands in.
QList<Token> tokens(const QString& sql) {
  QList<Token> out;
  int depth = 0;
  int unnamed = 0;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'\'') {
      qsizetype end = i + 1;
      // A doubled quote is stepped over as a pair, so 'it''s' stays one token; an unclosed text
      // runs to the end of the statement.
      while (end < sql.size() && !(sql[end] == u'\'' && (end + 1 >= sql.size() || sql[end + 1] != u'\'')))
        end += sql[end] == u'\'' ? 2 : 1;
      out.append({Token::Kind::Text, {}, depth});
      i = end + 1;
    } else if (c == u'[' || c == u'"') {
      const qsizetype end = sql.indexOf(c == u'[' ? u']' : u'"', i + 1);
      out.append({Token::Kind::Word, sql.mid(i + 1, (end < 0 ? sql.size() : end) - i - 1).toLower(), depth});
      i = end < 0 ? sql.size() : end + 1;
    } else if (c == u':' || c == u'?' || c == u'@' || c == u'$') {
      qsizetype end = i + 1;
      while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_')) ++end;
      QString name = sql.mid(i + 1, end - i - 1);
      // Bare marks are counted from 1: in "(?, ?)" the second becomes "?2".
      if (c == u'?') name = u"?"_s + (name.isEmpty() ? QString::number(++unnamed) : name);
      out.append({Token::Kind::Parameter, name, depth});
      i = end;
    } else if (c.isLetterOrNumber() || c == u'_') {
      qsizetype end = i;
      while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_' || sql[end] == u'.')) ++end;
      out.append({Token::Kind::Word, sql.mid(i, end - i).toLower(), depth});
      i = end;
    } else {
      // Both parentheses of a pair get the depth outside them, and what they enclose gets one
      // more: in "f(a)" the marks have 0 and "a" has 1. closing() relies on this.
      if (c == u')') --depth;
      out.append({Token::Kind::Mark, QString(c), depth});
      if (c == u'(') ++depth;
      ++i;
    }
  }
  return out;
}

bool isWord(const QList<Token>& t, qsizetype i, const QString& word) {
  return i < t.size() && t[i].kind == Token::Kind::Word && t[i].text == word;
}
bool isMark(const QList<Token>& t, qsizetype i, QChar mark, int depth) {
  return i < t.size() && t[i].kind == Token::Kind::Mark && t[i].text == mark && t[i].depth == depth;
}

// The pieces between commas at `depth`, from `from` up to the token `to` (not included).
QList<std::pair<qsizetype, qsizetype>> listItems(const QList<Token>& t, qsizetype from, qsizetype to, int depth) {
  QList<std::pair<qsizetype, qsizetype>> items;
  qsizetype start = from;
  // Running up to `to` itself ends the last piece, which no comma follows; an empty range gives
  // one empty piece.
  for (qsizetype i = from; i <= to; ++i)
    if (i == to || isMark(t, i, u',', depth)) {
      items.append({start, i});
      start = i + 1;
    }
  return items;
}

// The token closing the parenthesis opened at `open`.
qsizetype closing(const QList<Token>& t, qsizetype open) {
  for (qsizetype i = open + 1; i < t.size(); ++i)
    if (isMark(t, i, u')', t[open].depth)) return i;
  return t.size();
}

}  // namespace

WrittenField writtenField(const QString& sql, const QString& parameterName, int parameterNumber) {
  // A numbered parameter "?3" is named "3" by the file's engine, and not at all by a server's.
  bool numbered = false;
  parameterName.toInt(&numbered);
  const QString wanted = parameterName.isEmpty() ? u"?"_s + QString::number(parameterNumber)
                         : numbered              ? u"?"_s + parameterName
                                                 : parameterName;
  const QList<Token> t = tokens(sql);
  // The item must be the bare parameter: upper(:name) makes four tokens and does not match. The
  // length test comes first, so an empty item is never read.
  const auto isWanted = [&](qsizetype from, qsizetype to) {
    return to - from == 1 && t[from].kind == Token::Kind::Parameter &&
           (t[from].text.compare(wanted, Qt::CaseInsensitive) == 0);
  };
  WrittenField field;
  if (isWord(t, 0, u"insert"_s) && isWord(t, 1, u"into"_s) && t.size() > 2) {
    field.table = t[2].text;
    if (!isMark(t, 3, u'(', 0)) return field;
    const qsizetype columnsEnd = closing(t, 3);
    QStringList columns;
    // An empty item keeps its place as an empty name, because values are paired with columns by
    // position.
    for (const auto& [from, to] : listItems(t, 4, columnsEnd, 1)) columns << (to > from ? t[from].text : QString());
    for (qsizetype i = columnsEnd + 1; i < t.size(); ++i) {
      if (!isMark(t, i, u'(', 0) || !isWord(t, i - 1, u"values"_s)) continue;
      const qsizetype end = closing(t, i);
      const auto values = listItems(t, i + 1, end, 1);
      for (qsizetype v = 0; v < values.size() && v < columns.size(); ++v)
        if (isWanted(values[v].first, values[v].second)) field.column = columns[v];
      break;
    }
  } else if (isWord(t, 0, u"update"_s) && t.size() > 1 && isWord(t, 2, u"set"_s)) {
    field.table = t[1].text;
    // A where or from inside a subquery stands at a greater depth and does not end the
    // assignments.
    qsizetype end = 3;
    while (end < t.size() && !(t[end].depth == 0 && (isWord(t, end, u"where"_s) || isWord(t, end, u"from"_s)))) ++end;
    // "qty = :qty" is three tokens and gives the column qty; "qty = qty + :n" is five, so no
    // column is named.
    for (const auto& [from, to] : listItems(t, 3, end, 0))
      if (to - from >= 3 && isMark(t, from + 1, u'=', 0) && isWanted(from + 2, to)) field.column = t[from].text;
  }
  return field;
}

}  // namespace qdb
