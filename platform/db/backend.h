#pragma once
// The engine behind a connection.
//
// Database, Statement, Transaction and Query are the program's side of a connection: the
// statements it keeps by their text, the nesting of its transactions and the joined steps
// that doom one, the rows a query holds, the values bound by name. A Backend is one engine's
// side of it: it opens the connection, prepares the program's statement texts, runs them with
// the values bound and hands back each row's cells, and says the transaction verbs, the
// catalogue, the writers' turn and the rest its own way. The encrypted SQLite file
// (sqlitebackend.h) is the first backend.
//
// A backend gets every statement text as the program wrote it, in the SQLite dialect, and
// passes it on unchanged or translates it for its engine; fragments that no text can say the
// same way for both are the Dialect's (dialect.h). It throws DbErrors with the causes of
// dberror.h, in the program's words where the cause is told to the operator.
//
// A backend is opened by its engine's open function and closed when it is destroyed. It is
// used by one thread at a time.
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

#include "platform/db/dialect.h"
#include "platform/db/stepcounters.h"
#include "platform/db/value.h"
#include "platform/os/progress.h"

namespace qdb {

class BusyWait;
class BackendBulkInsert;
struct SqlFunction;

// A statement prepared by a backend. Its parameters are named (":name") or numbered ("?1")
// as in its text and counted from 1 as the SQLite engine counts them: a "?N" is number N, and
// each name met for the first time takes the next number.
class BackendStatement {
 public:
  virtual ~BackendStatement() = default;

  // The highest parameter number, and the name of a parameter without its leading ':'
  // (empty for one that has no name).
  virtual int parameterCount() const = 0;
  virtual QString parameterName(int index) const = 0;
  virtual int columnCount() const = 0;
  virtual QString columnName(int column) const = 0;

  // With `start`, runs the statement afresh with `values` (one for each parameter, in its
  // order; they stay where they are until the run ends); without, goes on to the next row.
  // True while a row is there, its columnCount() cells written to `row` (their bytes valid
  // until the next step or reset). A change (insert, update, delete) started outside a
  // transaction takes the writers' turn for its run, as a write transaction does. Throws a
  // DbError naming the statement when the engine fails; the run has ended then.
  virtual bool step(std::span<const BoundValue> values, bool start, RawValue* row) = 0;
  // Ends a run before its last row; nothing when none runs.
  virtual void reset() = 0;
  // Plans the statement once for every value it is run with, where the engine would plan it
  // again for each run's values (planOnce() of Statement).
  virtual void planOnce() {}
  // Plans the statement for each run's values when it runs outside a transaction, where the
  // engine would settle on one plan for any values after a few runs (planEachRun() of
  // Statement).
  virtual void planEachRun() {}
  // What the engine did in this statement's steps since the last call, as it counts them
  // (stepcounters.h); 0 for a count the engine does not keep.
  virtual StepCounters takeStepCounters() { return {}; }
};

enum class TransactionKind { Write, Read };

// The pages of the database the connection has read from its storage (for the file: read and
// decrypted) and written (encrypted) since it opened, as its engine counts them; 0 for a count
// the engine does not keep.
struct PageCounters {
  qint64 read = 0;
  qint64 written = 0;
};

// One connection of an engine.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual Engine engine() const = 0;

  // Prepares one statement of the program's text; a text of several statements, or one the
  // engine does not take, throws a statement DbError naming it.
  virtual std::unique_ptr<BackendStatement> prepare(const QString& sql) = 0;

  // The transaction verbs. A write transaction first takes the writers' turn: one writer at a
  // time on the database, each served in the order it came, a wait up to the busy timeout
  // told to the BusyWait past its notice time, and a busy DbError when the time runs out. A
  // read transaction takes no turn and sees the database as one state throughout.
  virtual void begin(TransactionKind kind) = 0;
  // Commits and leaves the turn. When the commit fails, the transaction stays for rollback().
  virtual void commit() = 0;
  // Rolls back what the engine has not rolled back itself, and leaves the turn, even when the
  // rollback fails.
  virtual void rollback() = 0;
  // Savepoints of the nesting level (2 and on) inside a transaction; rolling back to one
  // undoes its writes and ends it.
  virtual void savepoint(int level) = 0;
  virtual void releaseSavepoint(int level) = 0;
  virtual void rollbackToSavepoint(int level) = 0;
  // False outside a transaction, also after the engine ended one itself (on a full disk ...).
  virtual bool inTransaction() const = 0;

  // The id the last insert of this connection gave its row, and the rows the last insert,
  // update or delete changed. A backend that sends a transaction's changes ahead of their
  // answers waits for them here, and throws the failure of one.
  virtual qint64 lastInsertId() = 0;
  virtual int changes() = 0;

  // The catalogue: whether a table of that name exists (letter case aside), and its columns
  // in their order (none for a table that does not).
  virtual bool tableExists(const QString& table) = 0;
  virtual QStringList columnNames(const QString& table) = 0;

  // The last value the auto-number `id` of the table has given (0 for none), and the setting
  // of it, so that a copy of the table goes on counting where the original was: ids of rows
  // deleted since are not given again.
  virtual qint64 idCounter(const QString& table) = 0;
  virtual void setIdCounter(const QString& table, qint64 value) = 0;

  // False when the database may only be read by this connection.
  virtual bool isWritable() const = 0;

  // Another connection to the same database, for reading only, with none of this one's
  // functions: for a thread of its own that makes one pass over a table. It waits for locks up
  // to wait's time-out without telling the hook (which belongs to the thread of the user
  // interface). Throws a DbError when it can't be opened.
  virtual std::unique_ptr<Backend> openReader(BusyWait& wait) = 0;
  // True when a reader's open read never holds up this connection's writes and commit, so a
  // reader begun inside a write transaction before its first write reads what the writer
  // started from, beside it.
  virtual bool readsBesideWrites() = 0;

  // A writer of many rows into the table's columns (bulkinsert.h), inside a transaction of
  // this connection.
  virtual std::unique_ptr<BackendBulkInsert> bulkInsert(const QString& table, const QStringList& columns) = 0;

  // Writes one consistent copy of the database into the file `target`, keyed with `key`
  // (backup.h).
  virtual void backupTo(const QString& target, const QString& key, const qos::Progress& progress) = 0;

  // Makes a function of the program's own callable by this connection's statements; an engine
  // whose schema creates the functions leaves this to it. The function outlives the backend.
  virtual void installFunction(const SqlFunction& function) = 0;

  // Marks of this connection (a key in a space of the program's choosing; both not negative):
  // held until dropped or the connection ends, however the program ends; a connection the
  // backend makes again holds them again. Any connection to the same database sees whether
  // another holds one: a mark says "this one is here" (an operator at work).
  virtual void holdMark(int space, int key) = 0;
  virtual void dropMark(int space, int key) = 0;
  virtual bool markHeldElsewhere(int space, int key) = 0;

  // How often a thread of the backend's own has copied the file's log back into it; -1 when
  // there is none.
  virtual int backgroundCheckpoints() const = 0;
  virtual PageCounters pageCounters() const = 0;
};

}  // namespace qdb
