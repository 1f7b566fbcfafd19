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

QString triggerName(const QString& table, const QString& event) { return u"quarrow_text_%1_%2"_s.arg(table, event); }

// The test of a value written: on an update only of a value that changes, so a text an older
// version stored keeps its row writable until that text itself is changed.
QString widthTest(const TextColumn& c, bool update) {
  const QString test = u"length(new.[%1]) > %2"_s.arg(c.name).arg(c.width);
  return update ? u"(new.[%1] is not old.[%1] and %2)"_s.arg(c.name, test) : test;
}

// One trigger: its condition the union of every column's test, so a row that keeps the rules
// costs one expression, then one refusal per column, in the columns' order.
QString trigger(const QString& table, const QString& event, const QString& on, const QList<TextColumn>& columns) {
  const bool update = event == u"update";
  QStringList tests, refusals;
  for (const TextColumn& c : columns) {
    tests << widthTest(c, update);
    refusals << u"select raise(fail, '%1%2.%3') where %4;"_s.arg(QString::fromUtf16(kTooLong), table, c.name,
                                                                 widthTest(c, update));
  }
  // Written as the engine keeps it (its first words in capitals), so that a rule in place
  // compares equal to the one wanted and is left alone.
  return u"CREATE TRIGGER [%1] before %2 on [%3] when %4 begin %5 end"_s.arg(
      triggerName(table, event), on, table, tests.join(u" or "_s), refusals.join(u' '));
}

}  // namespace

QStringList textRuleStatements(const QString& table, const QList<TextColumn>& columns) {
  QList<TextColumn> widths;
  QStringList names;
  for (const TextColumn& c : columns)
    if (c.width > 0) {
      widths << c;
      names << u"["_s + c.name + u"]"_s;
    }
  if (widths.isEmpty()) return {};
  return {trigger(table, u"insert"_s, u"insert"_s, widths),
          trigger(table, u"update"_s, u"update of "_s + names.join(u", "_s), widths)};
}

void setTextRules(Database& db, const QList<TableTextColumns>& tables) {
  if (db.engine() != Engine::Sqlite || tables.isEmpty()) return;
  // One read of the rules in place, however many tables.
  QHash<QString, QString> held;
  {
    Statement read(db, u"select name, sql from sqlite_master where type = 'trigger' and name like 'quarrow_text_%'"_s);
    while (read.step()) held.insert(read.column(0).toString(), read.column(1).toString());
  }
  for (const TableTextColumns& t : tables) {
    const QStringList wanted = textRuleStatements(t.table, t.columns);
    const QStringList names{triggerName(t.table, u"insert"_s), triggerName(t.table, u"update"_s)};
    QStringList present;
    for (const QString& name : names)
      if (held.contains(name)) present << name;
    bool same = present.size() == wanted.size();
    for (qsizetype i = 0; same && i < wanted.size(); ++i) same = held.value(names[i]) == wanted[i];
    if (same) continue;
    for (const QString& name : present) db.exec(u"drop trigger [%1]"_s.arg(name));
    for (const QString& statement : wanted) db.exec(statement);
  }
}

void setTextRules(Database& db, const QString& table, const QList<TextColumn>& columns) {
  setTextRules(db, {TableTextColumns{table, columns}});
}

std::optional<BrokenTextRule> brokenTextRule(const QString& engineMessage) {
  static const QRegularExpression field(u"^(\\w+)\\.(\\w+)"_s);
  const QString prefix = QString::fromUtf16(kTooLong);
  const qsizetype at = engineMessage.indexOf(prefix);
  if (at < 0) return std::nullopt;
  const QRegularExpressionMatch m = field.match(engineMessage.mid(at + prefix.size()));
  if (!m.hasMatch()) return std::nullopt;
  return BrokenTextRule{DbError::Cause::TextTooLong, m.captured(1), m.captured(2)};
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
