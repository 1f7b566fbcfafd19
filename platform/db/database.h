#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/busywait.h"
#include "platform/db/dialect.h"
#include "platform/db/serveraddress.h"
#include "platform/db/sqlfunction.h"
#include "platform/db/stepcounters.h"

namespace qdb {

class Statement;
class Query;

// One connection to the shop's database, through its engine's backend (backend.h): the
// encrypted SQLite file of a shop with one computer, or the database a PostgreSQL server keeps
// for a shop with several workstations.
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
  // Connects to the database a server keeps at the address (postgresbackend.h); path() is
  // then its place, "postgresql://user@host:port/database". Throws a connection DbError
  // naming that place when the server can't be reached or refuses the connection.
  void open(const ServerAddress& address);
  void close();

  // Another connection to this database, for reading only, with none of this connection's
  // functions and a small page cache: for a thread of its own that makes one pass over a
  // table. It opens with the key this connection was opened with, which is kept in memory
  // for that alone and wiped at close. It is used by one thread at a time, and closed before
  // this connection is. Throws a file DbError when it can't be opened.
  std::unique_ptr<Database> openReader();
  // True when a reader's open read never holds up this connection's writes and commit (the
  // file keeps a write-ahead log): a reader begun inside a write transaction, before its
  // first write, reads what this connection started from.
  bool readsBesideWrites();
  bool isOpen() const { return backend_ != nullptr; }
  // The engine behind this connection and what its SQL says its own way.
  Engine engine() const { return backend_ ? backend_->engine() : Engine::Sqlite; }
  const Dialect& dialect() const { return dialectOf(engine()); }
  const QString& path() const { return path_; }
  // The server's address of the open connection (without its password); none for a file.
  const std::optional<ServerAddress>& serverAddress() const { return server_; }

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

  // How long a statement waits for another connection's write lock (and a write for the
  // writers' turn) before it fails with a busy error (15 s unless set).
  void setBusyTimeout(int ms) { busy_.setTimeoutMs(ms); }

  // How long the last write transaction waited for its turn and the engine's lock, in ms.
  double lastWriteWaitMs() const { return lastWriteWaitMs_; }

  bool tableExists(const QString& table);
  QStringList columnNames(const QString& table);
  // The last value the table's auto-number has given, and its setting (backend.h).
  qint64 idCounter(const QString& table) { return backend().idCounter(table); }
  void setIdCounter(const QString& table, qint64 value) { backend().setIdCounter(table, value); }

  // The marks of backend.h, kept across a close: each open holds again the marks held.
  void holdMark(int space, int key);
  void dropMark(int space, int key);
  // Drops every mark held in the space.
  void dropMarks(int space);
  bool markHeldElsewhere(int space, int key);

  // How often this connection's checkpointer thread has copied the log back into the file
  // since the file was opened; -1 when it has none and the engine copies it at a commit.
  int backgroundCheckpoints() const;
  // The pages this connection has read and written since it opened (for measuring).
  PageCounters pageCounters() const;
  // Counting what each statement text's steps cost (for measuring): on, it starts from 0;
  // off, it stops and forgets. Off, a step pays one test.
  void countStatements(bool on);
  // What was counted, the statement that read most pages first.
  std::vector<StatementCost> statementCosts() const;

  // Nesting depth of the open transactions (0 = none).
  int transactionDepth() const { return depth_; }

 private:
  friend class Statement;
  friend class Transaction;
  friend class Query;
  friend class BulkInsert;
  friend void backupDatabaseTo(Database& source, const QString& target, const QString& key,
                               const qos::Progress& progress);
  void attach(Query* q) { queries_.insert(q); }
  void detach(Query* q) { queries_.remove(q); }
  // The open connection's backend; a statement DbError when there is none.
  Backend& backend() const;
  void holdMarksAgain();

  std::unique_ptr<Backend> backend_;
  QString path_;
  std::optional<ServerAddress> server_;
  int depth_ = 0;
  // The innermost open level holding the writes of a joined step that failed (0: none).
  int doomedLevel_ = 0;
  BusyWait busy_;
  double lastWriteWaitMs_ = 0;
  QSet<Query*> queries_;
  // Kept for every later open; each stays where it is while a connection calls it.
  std::vector<std::unique_ptr<SqlFunction>> functions_;
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
  std::set<std::pair<int, int>> marks_;
  // While statements are counted, their sums by text.
  std::unique_ptr<QHash<QString, StatementCost>> costs_;
};

}  // namespace qdb
