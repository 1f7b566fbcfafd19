#pragma once
#include <QList>
#include <QString>

namespace qdb {

// The database engines a connection can speak to.
enum class Engine { Sqlite, Postgres };

// The type of a bound value in a list of rows (Dialect::rowsOfValues): a 32-bit whole number
// (decimals, counts), a row id, a floating number, or text as the shop's text columns hold it
// (compared without case).
enum class ValueType { Integer, Id, Real, Text };

// The few things that SQL cannot say the same way on both engines, as fragments of statement
// text. Everything else in a statement is written once for both. The fragments take
// expressions and names that are the program's own text, never a user's value: values are
// always bound parameters.
class Dialect {
 public:
  virtual ~Dialect() = default;
  virtual Engine engine() const = 0;

  // a equals b, where two nulls count as equal and a null differs from every value.
  virtual QString nullSafeEqual(const QString& a, const QString& b) const = 0;
  virtual QString nullSafeDiffer(const QString& a, const QString& b) const = 0;
  // expr holds exactly `digits` ASCII digits and nothing else.
  virtual QString isDigits(const QString& expr, int digits) const = 0;
  // The column as a plain value, so that the planner uses no index of it (an engine without
  // such hints gets the column as it is).
  virtual QString withoutIndex(const QString& column) const = 0;
  // A table of the FROM clause read through the named index (an engine without such hints
  // gets the table alone).
  virtual QString indexedBy(const QString& tableAndAlias, const QString& index) const = 0;
  // The join of the next table that keeps the tables in the order written, where the engine
  // would otherwise choose its own (the outer loop the statement's author chose); its
  // condition follows in ON.
  virtual QString joinInOrder() const = 0;
  // What ends a subquery in FROM so that the engine runs it on its own instead of merging it
  // into the statement around it (a filter on one of its columns would otherwise run the
  // column's own subquery a second time).
  virtual QString subqueryFence() const = 0;
  // A join of one row of `table`, as `alias`: the first that `table` read as `inner` gives
  // under `where` in `order`, where and order naming the tables joined before it; the rows
  // before it that have none drop out. The file reads that row by its id; the server takes its
  // columns in the step that finds it, as it reads any number of rows by a key all at once
  // otherwise.
  virtual QString firstRowJoin(const QString& table, const QString& alias, const QString& inner, const QString& where,
                               const QString& order) const = 0;
  // column equals value exactly, letter case included, though the column compares without
  // case.
  virtual QString exactEqual(const QString& column, const QString& value) const = 0;
  // a equals b without regard to the case of ASCII letters, whatever a and b are (the
  // comparison of a case-blind column, for an expression over one).
  virtual QString equalIgnoringCase(const QString& a, const QString& b) const = 0;
  // The whole number expr as text, padded on the left with zeros to `width` characters.
  virtual QString zeroPadded(const QString& expr, int width) const = 0;
  // The number expr cut to a whole number, toward zero.
  virtual QString truncated(const QString& expr) const = 0;
  // The argument of an aggregate taken in the order given, where the engine might add the rows
  // up in another (the file adds them up in the order of the index it reads them by: the
  // argument alone).
  virtual QString inOrder(const QString& argument, const QString& order) const = 0;
  // One row `alias` of `table` for each row of `rows` (a FROM item whose columns `condition`
  // compares with the table's): the first in `order` of the table's rows that meet `condition`,
  // with the `columns` the statement reads of it ("l.g_sn, l.gl_kc"); a row of `rows` without
  // one gives none. A FROM clause with its WHERE on the file, which finds every row's integer
  // `key` first and then reads the rows in the order of their keys (each page of the table
  // once); the server reads each row as it finds it.
  virtual QString firstRowEach(const QString& rows, const QString& table, const QString& alias, const QString& key,
                               const QString& columns, const QString& condition, const QString& order) const = 0;
  // How many keys one statement asks a look-up of, where a caller can ask it of several at
  // once: each read of the server waits for its answer, so it asks of many; the file's reads
  // wait for nothing, and each key's plain statement is the cheapest there.
  virtual int keysPerRead() const = 0;
  // How many rows one write sends, where a caller can write several rows of the same statement
  // at once: on the server each statement costs as much again whatever its rows, so it writes
  // many; on the file each row's plain statement is the cheapest.
  virtual int rowsPerWrite() const = 0;
  // Whether a long list of wide rows in an order is cheaper sorted by the keys alone, each row
  // read after in the keys' order: the file copies every column of a row into its sort, the
  // server sorts rows as cheaply as keys.
  virtual bool sortsKeysApart() const = 0;
  // A FROM item of `rows` rows of bound values, with columns c1 to cn of the types given, named
  // `alias`: the values of row r (from 0) are parameters firstParam + r × n to firstParam +
  // r × n + n - 1.
  virtual QString rowsOfValues(const QList<ValueType>& types, int rows, int firstParam, const QString& alias) const = 0;
};

const Dialect& dialectOf(Engine engine);

}  // namespace qdb
