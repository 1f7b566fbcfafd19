/*
 * Rewrites a statement from the file's SQL into PostgreSQL's in one pass from left to right,
 * without parsing its grammar. The loop in run() looks at the next character or two and either
 * handles the piece itself or hands it to a helper, which appends to the output and moves the read
 * position past what it took. The last word seen is shared between them, so that two-word forms
 * are recognised across blanks; the first word tells whether the statement is an insert.
 */
#include "platform/db/postgrestext.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The functions the server knows under another name.
const QHash<QString, QString>& renamedFunctions() {
  static const QHash<QString, QString> names{{u"ifnull"_s, u"coalesce"_s},
                                             {u"round"_s, QString::fromUtf16(kServerRoundFunction)}};
  return names;
}

// Serves one run() only, since the read position and the collected parameters are not reset. It
// refers to the caller's text without copying it, so that text must outlive it.
class Translator {
 public:
  explicit Translator(const QString& sql) : in_(sql) {}

  PostgresText run() {
    while (i_ < in_.size()) {
      const QChar c = in_[i_];
      if (c == u'\'') {
        lastWord_.clear();
        copyQuoted(u'\'');
      } else if (c == u'$' && peek(1) == u'$') {
        // A dollar-quoted text (a function's body) is the server's own: copied as it stands.
        lastWord_.clear();
        copyUntil(u"$$"_s, true);
      } else if (c == u'"' || c == u'`') {
        identifier(c == u'`' ? u'`' : u'"');
      } else if (c == u'[') {
        identifier(u']');
      } else if (c == u'-' && peek(1) == u'-') {
        copyUntil(u"\n"_s, false);
      } else if (c == u'/' && peek(1) == u'*') {
        copyUntil(u"*/"_s, true);
      } else if (c == u':' && peek(1) == u':') {
        // Both colons are taken at once: were only the first copied, the second one in "x::text"
        // would start a parameter named text.
        out_ += u"::"_s;
        i_ += 2;
      } else if ((c == u':' && isWordStart(peek(1))) || c == u'?') {
        parameter();
      } else if (c == u'=' && peek(1) == u'=') {
        out_ += u'=';
        i_ += 2;
      } else if (c.isDigit()) {
        lastWord_.clear();
        while (i_ < in_.size() && (isWordPart(in_[i_]) || in_[i_] == u'.')) out_ += in_[i_++];
      } else if (isWordStart(c)) {
        word();
      } else {
        // Blanks leave the last word standing, so "as   real" is still a pair; another character
        // ends it.
        if (!c.isSpace()) lastWord_.clear();
        out_ += c;
        ++i_;
      }
    }
    PostgresText result;
    // Only word() sets the first word, so a comment ahead of the insert does not hide it.
    result.returnsId = firstWord_ == u"insert";
    if (result.returnsId) {
      QString text = out_.trimmed();
      // The clause has to stand inside the statement: "insert into t values (1);" becomes "insert
      // into t values (1) returning id".
      if (text.endsWith(u';')) text.chop(1);
      result.text = text + u" returning id"_s;
    } else {
      result.text = out_;
    }
    result.parameters = parameters_;
    return result;
  }

 private:
  QChar peek(qsizetype ahead) const { return i_ + ahead < in_.size() ? in_[i_ + ahead] : QChar(); }

  void copyQuoted(QChar quote) {
    out_ += in_[i_++];
    while (i_ < in_.size()) {
      const QChar c = in_[i_++];
      out_ += c;
      if (c == quote) {
        // A doubled quote belongs to the literal: 'it''s' is copied as one text and does not end
        // after "it".
        if (i_ < in_.size() && in_[i_] == quote) {
          out_ += in_[i_++];
          continue;
        }
        return;
      }
    }
  }

  void copyUntil(const QString& end, bool includeEnd) {
    const qsizetype at = in_.indexOf(end, i_ + 2);
    const qsizetype stop = at < 0 ? in_.size() : at + (includeEnd ? end.size() : 0);
    out_ += QStringView(in_).mid(i_, stop - i_);
    i_ = stop;
  }

  void identifier(QChar close) {
    const qsizetype end = in_.indexOf(close, i_ + 1);
    const qsizetype stop = end < 0 ? in_.size() : end;
    // A double quote within the name is doubled: [Unit "A"] becomes "unit ""a""".
    out_ += u'"' + QStringView(in_).mid(i_ + 1, stop - i_ - 1).toString().toLower().replace(u'"', u"\"\""_s) + u'"';
    i_ = stop + 1;
    lastWord_.clear();
  }

  // Parameters are numbered as the file's engine numbers them: "?NNN" is number NNN, a bare
  // "?" the next after the largest so far, and a name the next one at its first use.
  void parameter() {
    // ":a, :b, :a" gives $1, $2, $1 with the names a and b. A "?3" met first fills the list with
    // three empty names, so a bare "?" after it is $4.
    qsizetype number = 0;
    if (in_[i_] == u'?') {
      const qsizetype start = ++i_;
      while (i_ < in_.size() && in_[i_].isDigit()) ++i_;
      number = start == i_ ? parameters_.size() + 1 : in_.mid(start, i_ - start).toLongLong();
    } else {
      const qsizetype start = ++i_;
      while (i_ < in_.size() && isWordPart(in_[i_])) ++i_;
      const QString name = in_.mid(start, i_ - start);
      number = parameters_.indexOf(name) + 1;
      if (number == 0) {
        parameters_ << name;
        number = parameters_.size();
      }
    }
    while (parameters_.size() < number) parameters_ << QString();
    out_ += u'$' + QString::number(number);
    lastWord_.clear();
  }

  // Whether the next character past blanks opens a bracket.
  bool callFollows() const {
    qsizetype j = i_;
    while (j < in_.size() && in_[j].isSpace()) ++j;
    return j < in_.size() && in_[j] == u'(';
  }

  // In "begin immediate;" the second word is dropped with the blanks before it, leaving "begin;".
  void word() {
    const qsizetype start = i_;
    while (i_ < in_.size() && isWordPart(in_[i_])) ++i_;
    const QString text = in_.mid(start, i_ - start);
    const QString lower = text.toLower();
    if (firstWord_.isEmpty()) firstWord_ = lower;
    if (lower == u"like") {
      out_ += u"ilike"_s;
    } else if ((lower == u"immediate" || lower == u"deferred" || lower == u"exclusive") && lastWord_ == u"begin") {
      // The server has one kind of transaction; the writers take their turn by a lock of their own.
      while (out_.endsWith(u' ') || out_.endsWith(u'\n') || out_.endsWith(u'\t')) out_.chop(1);
    } else if (lower == u"real" && lastWord_ == u"as") {
      out_ += u"double precision"_s;
    } else if (auto it = renamedFunctions().constFind(lower); it != renamedFunctions().constEnd() && callFollows()) {
      // Renamed only before a bracket, so a column called round keeps its name.
      out_ += *it;
    } else {
      out_ += text;
    }
    lastWord_ = lower;
  }

  const QString& in_;
  qsizetype i_ = 0;
  QString out_;
  QStringList parameters_;
  QString firstWord_;
  QString lastWord_;
};

}  // namespace

PostgresText postgresText(const QString& sql) { return Translator(sql).run(); }

}  // namespace qdb
