#pragma once
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/db/dialect.h"
#include "platform/db/writerturn.h"

struct sqlite3;

namespace qdb {

class Checkpointer;
class Statement;
class Query;

// A scalar SQL function of our own, registered on a connection: it gets the call's
// arguments and returns the result (a null QVariant for SQL null).
using ScalarFunction = std::function<QVariant(const QVariantList& args)>;
// A function of a number (and a whole number of digits, 0 when not given) to a number, called
// on the engine's values directly: a statement that calls it for every row of a long list
// pays no QVariant for it. A null number gives null; other values are taken as a
// ScalarFunction's QVariant would take them.
using NumberFunction = double (*)(double value, int digits);

// One connection to an encrypted database file.
//
// The file is opened with its key, in WAL mode and with a busy timeout, so the back office
// and the till can work on one file at once; their writers take turns (writerturn.h). A
// writable file opened with a raw key (or one derived here) copies its log back into the file
// on a thread of its own (checkpointer.h), so commits wait only for the log's sync.
// Statements take their values as named parameters (":name"); a statement text runs exactly
// one statement.
class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (or creates) the file with the key and checks that the key opens it. New files get
  // 4 KiB pages; a file with the former 1 KiB pages is recognised and opened as it is.
  // Throws a file DbError naming the file when it can't be opened or is not ours.
  void open(const QString& path, const QString& key);
  void close();

  // Another connection to this file, for reading only, with none of this connection's
  // functions and a small page cache: for a thread of its own that makes one pass over a
  // table. It opens with the key this connection was opened with, which is kept in memory
  // for that alone and wiped at close. It is used by one thread at a time, and closed before
  // this connection is. Throws a file DbError when it can't be opened.
  std::unique_ptr<Database> openReader();
  bool isOpen() const { return db_ != nullptr; }
  // The engine behind this connection and what its SQL says its own way.
  Engine engine() const { return Engine::Sqlite; }
  const Dialect& dialect() const { return dialectOf(engine()); }
  const QString& path() const { return path_; }
  sqlite3* handle() const { return db_; }

  // Runs a statement that returns no rows.
  void exec(const QString& sql, const QVariantMap& params = {});
  qint64 lastInsertId() const;
  int changes() const;

  // A prepared statement kept for reuse on this connection: the statement text is the key.
  Statement& cached(const QString& sql);

  // Registers a scalar function on this connection, now and after every later open.
  void registerFunction(const QString& name, int argCount, ScalarFunction fn);
  // Registers a number function of one or two arguments the same way.
  void registerNumberFunction(const QString& name, int argCount, NumberFunction fn);

  // False when the file can only be read: it, or its folder, may not be written by us.
  bool isWritable() const;

  // How long a statement waits for another connection's write lock before it fails with a
  // busy error (15 s unless set).
  void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }

  // The writers' turn of this connection: taken before a write transaction or a change made
  // outside one, left after it. Waiting longer than the busy timeout throws a busy DbError.
  // Taking a turn already held does nothing and returns false.
  bool takeWriterTurn();
  void leaveWriterTurn();
  // How long the last write transaction waited for its turn and SQLite's lock, in ms.
  double lastWriteWaitMs() const { return lastWriteWaitMs_; }

  bool tableExists(const QString& table);
  QStringList columnNames(const QString& table);

  // How often this connection's checkpointer thread has copied the log back into the file
  // since the file was opened; -1 when it has none and the engine copies it at a commit.
  int backgroundCheckpoints() const;

  // Nesting depth of the open transactions (0 = none).
  int transactionDepth() const { return depth_; }

  // Turns the last SQLite error of this connection into an exception.
  [[noreturn]] void fail(int code, const QString& context) const;

  // Called after each step: ends a wait for the lock that the busy hook was told of.
  void endBusyWait();

 private:
  friend class Transaction;
  friend class Query;
  void attach(Query* q) { queries_.insert(q); }
  void detach(Query* q) { queries_.remove(q); }
  void installFunctions();
  static int onBusy(void* self, int attempt);
  static int onWalCommit(void* self, sqlite3* db, const char* name, int frames);
  // Opens path_ with the key and page size; the result code of the first read.
  int connect(const QByteArray& key, int pageSize, int flags);
  void startCheckpointer(const QByteArray& rawKey, int pageSize);

  struct RegisteredFunction {
    QString name;
    int argCount;
    ScalarFunction fn;
    NumberFunction number = nullptr;
  };

  sqlite3* db_ = nullptr;
  QString path_;
  // The key and page size this connection was opened with, for its readers.
  QByteArray readerKey_;
  int pageSize_ = 0;
  int depth_ = 0;
  // The innermost open level holding the writes of a joined step that failed (0: none).
  int doomedLevel_ = 0;
  int busyTimeoutMs_ = 15000;
  QElapsedTimer busySince_;
  bool busyNoticed_ = false;
  // The lock file is opened at the first write, so a file only read gets none beside it.
  WriterTurn turn_;
  bool turnOpened_ = false;
  double lastWriteWaitMs_ = 0;
  QSet<Query*> queries_;
  std::vector<std::unique_ptr<RegisteredFunction>> functions_;
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
  std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace qdb
