/*
 * Builds the pieces of statement text that SQLite and PostgreSQL spell differently, with one class
 * for each engine. A caller asks dialectOf() for the object of its engine and puts the returned
 * fragments into its own statement; nothing is run here. The two engine classes hold no state, so
 * one object of each serves every caller. While the statement log is on, a third class answers for
 * SQLite: it returns the SQLite text unchanged and notes the PostgreSQL text beside it.
 */
#include "platform/db/dialect.h"

#include "platform/db/statementlog.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

QString columnList(int count) {
  QStringList names;
  for (int c = 1; c <= count; ++c) names << u"c"_s + QString::number(c);
  return names.join(u", "_s);
}

class SqliteDialect final : public Dialect {
 public:
  Engine engine() const override { return Engine::Sqlite; }
  QString nullSafeEqual(const QString& a, const QString& b) const override { return u"(%1 is %2)"_s.arg(a, b); }
  QString nullSafeDiffer(const QString& a, const QString& b) const override { return u"(%1 is not %2)"_s.arg(a, b); }
  QString isDigits(const QString& expr, int digits) const override {
    // Glob has to match the whole value, so the repeated class fixes the length too: 3 digits give
    // '[0-9][0-9][0-9]', which both 12 and 1234 fail.
    return u"(%1 glob '%2')"_s.arg(expr, u"[0-9]"_s.repeated(digits));
  }
  QString withoutIndex(const QString& column) const override { return u"+"_s + column; }
  // SQLite refuses to prepare a statement whose named index is missing or can't be used, so
  // dropping or renaming an index breaks the statements that name it.
  QString indexedBy(const QString& tableAndAlias, const QString& index) const override {
    return u"%1 indexed by [%2]"_s.arg(tableAndAlias, index);
  }
  QString joinInOrder() const override { return u"cross join"_s; }
  // A negative limit is no limit in SQLite, so no row is lost. The leading space lets the text
  // follow directly on the subquery's last word.
  QString subqueryFence() const override { return u" limit -1"_s; }
  // The inner select gives one id, or null when no row meets `where`; null equals no id, so the
  // row joined before it drops out. The table needs an id column.
  QString firstRowJoin(const QString& table, const QString& alias, const QString& inner, const QString& where,
                       const QString& order) const override {
    return u"cross join %1 %2 on %2.id = (select %3.id from %1 %3 where %4 order by %5 limit 1)"_s.arg(
        table, alias, inner, where, order);
  }
  QString inOrder(const QString& argument, const QString&) const override { return argument; }
  // Inside the inner select `alias` hides the outer table of that name, so `condition` tests the
  // candidate rows. The text ends in a WHERE condition: more conditions follow with "and", which
  // also fits after the server's "on true", while a second "where" would not parse here.
  QString firstRowEach(const QString& rows, const QString& table, const QString& alias, const QString& key,
                       const QString&, const QString& condition, const QString& order) const override {
    return u"%2 %3 where %3.%4 in (select (select %3.%4 from %2 %3 where %5 order by %6 limit 1) from %1)"_s.arg(
        rows, table, alias, key, condition, order);
  }
  int keysPerRead() const override { return 1; }
  int rowsPerWrite() const override { return 1; }
  bool sortsKeysApart() const override { return true; }
  // Named columns by a select per row: the file's values list names its columns column1...
  QString rowsOfValues(const QList<ValueType>& types, int rows, int firstParam, const QString& alias) const override {
    // Parameters are numbered row by row: 2 types, 2 rows, firstParam 5 and alias v give (select
    // ?5 as c1, ?6 as c2 union all select ?7, ?8) as v. At least one row and one type are needed
    // to form a select.
    QStringList selects;
    for (int r = 0; r < rows; ++r) {
      QStringList values;
      for (int c = 0; c < types.size(); ++c) {
        QString value = u"?"_s + QString::number(firstParam + r * int(types.size()) + c);
        // A compound select takes its column names from its first select, so the later rows go
        // without.
        if (r == 0) value += u" as c"_s + QString::number(c + 1);
        values << value;
      }
      selects << u"select "_s + values.join(u", "_s);
    }
    return u"("_s + selects.join(u" union all "_s) + u") as "_s + alias;
  }
  QString exactEqual(const QString& column, const QString& value) const override {
    return u"(%1 = %2 collate binary)"_s.arg(column, value);
  }
  QString equalIgnoringCase(const QString& a, const QString& b) const override {
    return u"(%1 = %2 collate nocase)"_s.arg(a, b);
  }
  QString zeroPadded(const QString& expr, int width) const override {
    // With width 4, 42 becomes '000042' and its last 4 characters '0042'; 12345 loses its first
    // digit and gives '2345'. The width is filled in by a second arg() call, so expr must not
    // contain a "%" followed by a digit.
    return u"substr('%1' || (%2), -%3)"_s.arg(QString(width, u'0'), expr).arg(width);
  }
  QString truncated(const QString& expr) const override { return u"cast(%1 as integer)"_s.arg(expr); }
};

class PostgresDialect final : public Dialect {
 public:
  Engine engine() const override { return Engine::Postgres; }
  QString nullSafeEqual(const QString& a, const QString& b) const override {
    return u"(%1 is not distinct from %2)"_s.arg(a, b);
  }
  QString nullSafeDiffer(const QString& a, const QString& b) const override {
    return u"(%1 is distinct from %2)"_s.arg(a, b);
  }
  QString isDigits(const QString& expr, int digits) const override {
    // The ~ operator finds a match anywhere in the text; ^ and $ make the digits the whole of it.
    // The cast lets expr be a number as well.
    return u"((%1)::text ~ '^[0-9]{%2}$')"_s.arg(expr).arg(digits);
  }
  QString withoutIndex(const QString& column) const override { return column; }
  QString indexedBy(const QString& tableAndAlias, const QString&) const override { return tableAndAlias; }
  QString joinInOrder() const override { return u"join"_s; }
  // The server pulls a plain subquery up into the statement around it; an offset keeps it apart.
  QString subqueryFence() const override { return u" offset 0"_s; }
  // Lateral is what lets `where` and `order` name the tables joined before. Within the subquery
  // the table goes by `inner`; outside, the row found goes by `alias`, with all its columns.
  QString firstRowJoin(const QString& table, const QString& alias, const QString& inner, const QString& where,
                       const QString& order) const override {
    // "join … on true", not "cross join": the file's "cross join" of a written join order is
    // the server's plain join, and a check that reads both spellings must not take this for one.
    return u"join lateral (select * from %1 %3 where %4 order by %5 limit 1) %2 on true"_s.arg(table, alias, inner,
                                                                                               where, order);
  }
  // Belongs inside the aggregate's parentheses: "x" and "k" give sum(x order by k). Order matters
  // for floating numbers, as each addition rounds and another order can end in another sum.
  QString inOrder(const QString& argument, const QString& order) const override {
    return u"%1 order by %2"_s.arg(argument, order);
  }
  // Outside the subquery the row has just the listed `columns`: one left out of the list still
  // reads on SQLite, where the table itself stands in FROM, but fails here. `alias` serves inside
  // and outside, so "l.g_sn" can be written in both places.
  QString firstRowEach(const QString& rows, const QString& table, const QString& alias, const QString&,
                       const QString& columns, const QString& condition, const QString& order) const override {
    return u"%1 join lateral (select %4 from %2 %3 where %5 order by %6 limit 1) %3 on true"_s.arg(
        rows, table, alias, columns, condition, order);
  }
  int keysPerRead() const override { return 50; }
  int rowsPerWrite() const override { return 50; }
  bool sortsKeysApart() const override { return false; }
  // Every value typed: a text compares as the shop's text columns do, a null takes its column's
  // type.
  QString rowsOfValues(const QList<ValueType>& types, int rows, int firstParam, const QString& alias) const override {
    QStringList tuples;
    for (int r = 0; r < rows; ++r) {
      QStringList values;
      for (int c = 0; c < types.size(); ++c)
        values << u"?"_s + QString::number(firstParam + r * int(types.size()) + c) + u"::"_s + typeName(types[c]);
      tuples << u"("_s + values.join(u", "_s) + u")"_s;
    }
    // Types Id and Text, 2 rows, firstParam 3 and alias v give (values (?3::bigint, ?4::citext),
    // (?5::bigint, ?6::citext)) as v(c1, c2). Without the list after the alias the server would
    // name the columns column1 and column2.
    return u"(values "_s + tuples.join(u", "_s) + u") as "_s + alias + u"("_s + columnList(int(types.size())) + u")"_s;
  }
  QString exactEqual(const QString& column, const QString& value) const override {
    // Both sides are cast, so that neither stays a citext, which compares without case.
    return u"((%1)::text = (%2)::text)"_s.arg(column, value);
  }
  QString equalIgnoringCase(const QString& a, const QString& b) const override {
    return u"((%1)::citext = (%2)::citext)"_s.arg(a, b);
  }
  QString zeroPadded(const QString& expr, int width) const override {
    return u"right('%1' || (%2)::text, %3)"_s.arg(QString(width, u'0'), expr).arg(width);
  }
  // The cast alone would round, making 2.7 a 3; trunc first gives 2, and -2 for -2.7, as SQLite's
  // cast does.
  QString truncated(const QString& expr) const override { return u"trunc(%1)::bigint"_s.arg(expr); }

 private:
  static QString typeName(ValueType type) {
    switch (type) {
      case ValueType::Integer:
        return u"integer"_s;
      case ValueType::Id:
        return u"bigint"_s;
      case ValueType::Real:
        return u"double precision"_s;
      case ValueType::Text:
        break;
    }
    return u"citext"_s;
  }
};

// The file's dialect while the statement texts are recorded (statementlog.h): each fragment
// is the file's, and the server's fragment of the same arguments is noted beside it, so the
// record of the statement that takes it can give the statement as the server would get it.
class RecordingDialect final : public Dialect {
 public:
  RecordingDialect(const Dialect& file, const Dialect& server) : file_(file), server_(server) {}
  // The statement really runs on SQLite, so code that branches on the engine must take that path
  // while recording too.
  Engine engine() const override { return Engine::Sqlite; }
  QString nullSafeEqual(const QString& a, const QString& b) const override {
    return noted(file_.nullSafeEqual(a, b), server_.nullSafeEqual(a, b));
  }
  QString nullSafeDiffer(const QString& a, const QString& b) const override {
    return noted(file_.nullSafeDiffer(a, b), server_.nullSafeDiffer(a, b));
  }
  QString isDigits(const QString& expr, int digits) const override {
    return noted(file_.isDigits(expr, digits), server_.isDigits(expr, digits));
  }
  QString withoutIndex(const QString& column) const override {
    return noted(file_.withoutIndex(column), server_.withoutIndex(column));
  }
  QString indexedBy(const QString& tableAndAlias, const QString& index) const override {
    return noted(file_.indexedBy(tableAndAlias, index), server_.indexedBy(tableAndAlias, index));
  }
  QString joinInOrder() const override { return noted(file_.joinInOrder(), server_.joinInOrder()); }
  QString subqueryFence() const override { return noted(file_.subqueryFence(), server_.subqueryFence()); }
  QString firstRowJoin(const QString& table, const QString& alias, const QString& inner, const QString& where,
                       const QString& order) const override {
    return noted(file_.firstRowJoin(table, alias, inner, where, order),
                 server_.firstRowJoin(table, alias, inner, where, order));
  }
  // Not noted: the file's fragment is the argument itself, which other statements hold too, and
  // the file's statement prepares on the server as it is.
  QString inOrder(const QString& argument, const QString& order) const override {
    return file_.inOrder(argument, order);
  }
  QString firstRowEach(const QString& rows, const QString& table, const QString& alias, const QString& key,
                       const QString& columns, const QString& condition, const QString& order) const override {
    return noted(file_.firstRowEach(rows, table, alias, key, columns, condition, order),
                 server_.firstRowEach(rows, table, alias, key, columns, condition, order));
  }
  // These values shape the statements that run, so they stay the file's: a caller that follows
  // them sends one key or row at a time, not 50.
  int keysPerRead() const override { return file_.keysPerRead(); }
  int rowsPerWrite() const override { return file_.rowsPerWrite(); }
  bool sortsKeysApart() const override { return file_.sortsKeysApart(); }
  QString rowsOfValues(const QList<ValueType>& types, int rows, int firstParam, const QString& alias) const override {
    return noted(file_.rowsOfValues(types, rows, firstParam, alias),
                 server_.rowsOfValues(types, rows, firstParam, alias));
  }
  QString exactEqual(const QString& column, const QString& value) const override {
    return noted(file_.exactEqual(column, value), server_.exactEqual(column, value));
  }
  QString equalIgnoringCase(const QString& a, const QString& b) const override {
    return noted(file_.equalIgnoringCase(a, b), server_.equalIgnoringCase(a, b));
  }
  QString zeroPadded(const QString& expr, int width) const override {
    return noted(file_.zeroPadded(expr, width), server_.zeroPadded(expr, width));
  }
  QString truncated(const QString& expr) const override {
    return noted(file_.truncated(expr), server_.truncated(expr));
  }

 private:
  static QString noted(const QString& file, const QString& server) {
    noteServerFragment(file, server);
    return file;
  }

  const Dialect& file_;
  const Dialect& server_;
};

}  // namespace

// The log is asked about at each call, so a reference kept from before it was switched on still
// leads to the plain SQLite dialect and notes nothing.
const Dialect& dialectOf(Engine engine) {
  static const SqliteDialect sqlite;
  static const PostgresDialect postgres;
  // Keeps references to the two objects above; built after them, it is destroyed before them.
  static const RecordingDialect recording(sqlite, postgres);
  if (engine == Engine::Postgres) return postgres;
  return statementLogIsOn() ? static_cast<const Dialect&>(recording) : sqlite;
}

}  // namespace qdb
