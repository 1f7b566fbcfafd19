#include "platform/db/textrules.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

// The words the triggers raise, read back by brokenTextRule.
constexpr auto kTooLong = u"text too long for its column: ";
constexpr auto kHasNul = u"text holds a NUL character: ";

QString triggerName(const QString& table, const QString& event) { return u"quarrow_text_%1_%2"_s.arg(table, event); }

// The tests of a value written: on an update only of a value that changes, so a text an older
// version stored keeps its row writable until that text itself is changed.
QString changed(const TextColumn& c, bool update, const QString& test) {
  return update ? u"(new.[%1] is not old.[%1] and %2)"_s.arg(c.name, test) : test;
}
QString nulTest(const TextColumn& c, bool update) {
  return changed(c, update, u"instr(new.[%1], char(0)) > 0"_s.arg(c.name));
}
QString widthTest(const TextColumn& c, bool update) {
  return changed(c, update, u"length(new.[%1]) > %2"_s.arg(c.name).arg(c.width));
}

// One trigger: its condition the union of every test, so a row that keeps the rules costs one
// expression, then one refusal per test, in the columns' order, the NUL before the width.
QString trigger(const QString& table, const QString& event, const QString& on, const QList<TextColumn>& columns) {
  const bool update = event == u"update";
  QStringList tests, refusals;
  for (const TextColumn& c : columns) {
    const QString field = table + u'.' + c.name;
    tests << nulTest(c, update);
    refusals << u"select raise(abort, '%1%2') where %3;"_s.arg(QString::fromUtf16(kHasNul), field,
                                                               nulTest(c, update));
    if (c.width <= 0) continue;
    tests << widthTest(c, update);
    refusals << u"select raise(abort, '%1%2') where %3;"_s.arg(QString::fromUtf16(kTooLong), field,
                                                               widthTest(c, update));
  }
  return u"create trigger [%1] before %2 on [%3] when %4 begin %5 end"_s.arg(triggerName(table, event), on, table,
                                                                           tests.join(u" or "_s), refusals.join(u' '));
}

}  // namespace

QStringList textRuleStatements(const QString& table, const QList<TextColumn>& columns) {
  if (columns.isEmpty()) return {};
  QStringList names;
  for (const TextColumn& c : columns) names << u"["_s + c.name + u"]"_s;
  return {trigger(table, u"insert"_s, u"insert"_s, columns),
          trigger(table, u"update"_s, u"update of "_s + names.join(u", "_s), columns)};
}

void setTextRules(Database& db, const QString& table, const QList<TextColumn>& columns) {
  if (db.engine() != Engine::Sqlite) return;
  const QStringList wanted = textRuleStatements(table, columns);
  const QStringList names{triggerName(table, u"insert"_s), triggerName(table, u"update"_s)};
  QStringList present;
  {
    Statement read(db, u"select name, sql from sqlite_master where type = 'trigger' and name in (?1, ?2)"_s);
    read.bindText(1, names[0]);
    read.bindText(2, names[1]);
    QHash<QString, QString> held;
    while (read.step()) held.insert(read.column(0).toString(), read.column(1).toString());
    bool same = held.size() == wanted.size();
    for (int i = 0; same && i < wanted.size(); ++i) same = held.value(names[i]) == wanted[i];
    if (same) return;
    present = held.keys();
  }
  for (const QString& name : present) db.exec(u"drop trigger [%1]"_s.arg(name));
  for (const QString& statement : wanted) db.exec(statement);
}

std::optional<BrokenTextRule> brokenTextRule(const QString& engineMessage) {
  static const QRegularExpression field(u"^(\\w+)\\.(\\w+)"_s);
  for (const auto& [words, cause] : {std::pair{kTooLong, DbError::Cause::TextTooLong},
                                     std::pair{kHasNul, DbError::Cause::TextHasNul}}) {
    const QString prefix = QString::fromUtf16(words);
    const qsizetype at = engineMessage.indexOf(prefix);
    if (at < 0) continue;
    const QRegularExpressionMatch m = field.match(engineMessage.mid(at + prefix.size()));
    if (!m.hasMatch()) continue;
    return BrokenTextRule{cause, m.captured(1), m.captured(2)};
  }
  return std::nullopt;
}

int textWidthOf(const QString& text) {
  int width = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++width)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return width;
}

QString cutToWidth(const QString& text, int width) {
  qsizetype i = 0;
  for (int n = 0; i < text.size() && n < width; ++i, ++n)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return i >= text.size() ? text : text.left(i);
}

}  // namespace qdb
