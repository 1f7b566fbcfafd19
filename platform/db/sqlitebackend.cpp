#include "platform/db/sqlitebackend.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/bulkinsert.h"
#include "platform/db/busywait.h"
#include "platform/db/checkpointer.h"
#include "platform/db/dberror.h"
#include "platform/db/filemarks.h"
#include "platform/db/rawkey.h"
#include "platform/db/sqlitebackup.h"
#include "platform/db/sqliteerror.h"
#include "platform/db/sqlitefunctions.h"
#include "platform/db/writerturn.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

// The encrypted page size of the files made here. Every page is encrypted and authenticated
// on its own, at a fixed cost per page besides the cost per byte, so 4 KiB pages cost far
// less per row than the engine's former default of 1 KiB; files made with that one still open.
constexpr int kPageSize = 4096;
constexpr int kFormerPageSize = 1024;
constexpr int kWritable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// The connection's page cache, in KiB: every page read from the file is decrypted and checked,
// so a report that reads the pages of a year again (another view, another period, a refresh)
// should find them cached. A year's ledger of a large shop is some hundreds of MiB; the cache
// takes memory only as pages come in, up to a sixteenth of the machine's memory, never less
// than 64 MiB nor more than 1 GiB.
int connectionCacheKiB() {
  constexpr qint64 kLeast = 64 * 1024, kMost = 1024 * 1024;
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageBytes = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageBytes <= 0) return int(kLeast);
  return int(std::clamp(qint64(pages) * pageBytes / 1024 / 16, kLeast, kMost));
}
// A reader's page cache, in KiB: a pass that reads each page once needs little more than the
// pages on its way down the tree, which stay while it is on them. A larger cache would only
// take fresh memory, page by page, for pages never met again.
constexpr int kReaderCacheKiB = 512;

// SQLite makes a new database file writable by its owner alone, whatever the mask, and its
// journal files with the database file's permissions. In a folder that several operators share
// (its group may write it and passes to what is made in it: the set-group-ID bit) each of them
// must write the file: the group gets write permission on the database and the journal files
// that this operator owns.
void shareWithFolderGroup(const QString& path) {
  struct stat folder {};
  if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0) return;
  if ((folder.st_mode & S_ISGID) == 0 || (folder.st_mode & S_IWGRP) == 0) return;
  for (const QString& file : {path, path + u"-wal"_s, path + u"-shm"_s}) {
    const QByteArray name = QFile::encodeName(file);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & S_IWGRP) == 0)
      ::chmod(name.constData(), (st.st_mode & 07777) | S_IWGRP);
  }
}

// Before the engine's first use: it keeps no count of the memory it holds, so no allocation
// of a statement's row takes the allocator's mutex. Nothing reads those counts.
void configureEngineOnce() {
  static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
  Q_UNUSED(configured);
}

QString savepointName(int level) { return u"sp_%1"_s.arg(level); }

class SqliteConnection final : public Backend {
 public:
  SqliteConnection(const QString& path, BusyWait& wait) : path_(path), wait_(wait) {}
  ~SqliteConnection() override;

  // Opens the file with the key as Database::open does.
  void open(const QString& key);

  Engine engine() const override { return Engine::Sqlite; }
  std::unique_ptr<BackendStatement> prepare(const QString& sql) override;

  void begin(TransactionKind kind) override;
  void commit() override;
  void rollback() override;
  void savepoint(int level) override { execute(u"savepoint "_s + savepointName(level)); }
  void releaseSavepoint(int level) override { execute(u"release "_s + savepointName(level)); }
  void rollbackToSavepoint(int level) override {
    execute(u"rollback to "_s + savepointName(level));
    execute(u"release "_s + savepointName(level));
  }
  bool inTransaction() const override { return db_ && !sqlite3_get_autocommit(db_); }

  qint64 lastInsertId() override { return sqlite3_last_insert_rowid(db_); }
  int changes() override { return sqlite3_changes(db_); }
  bool tableExists(const QString& table) override;
  QStringList columnNames(const QString& table) override;
  qint64 idCounter(const QString& table) override;
  void setIdCounter(const QString& table, qint64 value) override;
  bool isWritable() const override;

  std::unique_ptr<Backend> openReader(BusyWait& wait) override;
  bool readsBesideWrites() override;
  std::unique_ptr<BackendBulkInsert> bulkInsert(const QString& table, const QStringList& columns) override;
  void backupTo(const QString& target, const QString& key, const qos::Progress& progress) override {
    backupSqliteDatabase(db_, target, key, progress);
  }
  void installFunction(const SqlFunction& function) override { installSqliteFunction(db_, function); }
  void holdMark(int space, int key) override { openedMarks().hold(space, key); }
  void dropMark(int space, int key) override { openedMarks().drop(space, key); }
  bool markHeldElsewhere(int space, int key) override { return openedMarks().heldElsewhere(space, key); }
  int backgroundCheckpoints() const override { return checkpointer_ ? checkpointer_->copiesMade() : -1; }
  PageCounters pageCounters() const override;

  // The writers' turn (writerturn.h), taken before a write transaction or a change made
  // outside one and left after it. Waiting longer than the busy timeout throws a busy
  // DbError; a turn already held is not taken again (false).
  bool takeWriterTurn();
  void leaveWriterTurn() { turn_.release(); }
  // The transaction of its own of a change made outside one (SqliteStatement::step).
  void beginChange() { execute(u"begin immediate"_s); }
  void commitChange() { execute(u"commit"_s); }
  void rollbackChange() {
    if (inTransaction()) execute(u"rollback"_s);
  }

  sqlite3* handle() const { return db_; }
  BusyWait& busyWait() const { return wait_; }
  [[noreturn]] void fail(int code, const QString& context) const { throwSqliteError(db_, code, path_, context); }

 private:
  // Opens path_ with the key and page size; the result code of the first read.
  int connect(const QByteArray& key, int pageSize, int flags);
  void closeHandle();
  void startCheckpointer(const QByteArray& rawKey, int pageSize);
  // Runs a statement of the connection's own to its end; the value of its first row's first
  // column when it has one.
  QByteArray execute(const QString& sql);
  void leaveTransactionTurn();
  static int onBusy(void* self, int attempt);
  static int onWalCommit(void* self, sqlite3* db, const char* name, int frames);

  sqlite3* db_ = nullptr;
  const QString path_;
  BusyWait& wait_;
  // The key and page size this connection was opened with, for its readers.
  QByteArray readerKey_;
  int pageSize_ = 0;
  // The lock file is opened at the first write, so a file only read gets none beside it.
  WriterTurn turn_;
  bool turnOpened_ = false;
  bool transactionTookTurn_ = false;
  // The marks' file is opened at the first mark held or looked for.
  FileMarks& openedMarks() {
    if (!marksOpened_) marksOpened_ = marks_.open(path_);
    return marks_;
  }
  FileMarks marks_;
  bool marksOpened_ = false;
  std::unique_ptr<Checkpointer> checkpointer_;
};

class SqliteStatement final : public BackendStatement {
 public:
  SqliteStatement(SqliteConnection& connection, const QString& sql);
  ~SqliteStatement() override { sqlite3_finalize(st_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  int parameterCount() const override { return sqlite3_bind_parameter_count(st_); }
  QString parameterName(int index) const override {
    const char* name = sqlite3_bind_parameter_name(st_, index);
    return name ? QString::fromUtf8(name + 1) : QString();  // without the leading ':'
  }
  int columnCount() const override { return columns_; }
  QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(st_, column)); }
  bool step(std::span<const BoundValue> values, bool start, RawValue* row) override;
  void reset() override {
    if (!stepped_) return;
    stepped_ = false;
    sqlite3_reset(st_);
  }
  StepCounters takeStepCounters() override {
    const auto take = [this](int what) { return qint64(sqlite3_stmt_status(st_, what, 1)); };
    return StepCounters{take(SQLITE_STMTSTATUS_FULLSCAN_STEP), take(SQLITE_STMTSTATUS_SORT),
                        take(SQLITE_STMTSTATUS_AUTOINDEX), take(SQLITE_STMTSTATUS_VM_STEP)};
  }

 private:
  void bindValues(std::span<const BoundValue> values);
  void readRow(RawValue* row) const;

  SqliteConnection& connection_;
  const QString sql_;
  sqlite3_stmt* st_ = nullptr;
  int columns_ = 0;
  bool change_ = false;   // insert, update or delete: outside a transaction it takes a writers' turn
  bool stepped_ = false;  // stepped since the last reset
};

SqliteStatement::SqliteStatement(SqliteConnection& connection, const QString& sql)
    : connection_(connection), sql_(sql) {
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(connection.handle(), text.constData(), int(text.size()), &st_, &tail);
  connection.busyWait().end();
  if (rc != SQLITE_OK) connection.fail(rc, sql);
  if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
    sqlite3_finalize(st_);
    st_ = nullptr;
    throw DbError(DbError::Kind::Statement, u"one statement expected [%1]"_s.arg(sql));
  }
  columns_ = sqlite3_column_count(st_);
  const QString head = sql.trimmed().left(7).toLower();
  change_ = !sqlite3_stmt_readonly(st_) && (head.startsWith(u"insert") || head.startsWith(u"update") ||
                                            head.startsWith(u"delete") || head.startsWith(u"replace"));
}

void SqliteStatement::bindValues(std::span<const BoundValue> values) {
  // The values stay where they are until the statement runs again, so the engine reads them
  // in place.
  for (size_t i = 0; i < values.size(); ++i) {
    const BoundValue& v = values[i];
    const int index = int(i) + 1;
    int rc = SQLITE_OK;
    switch (v.kind) {
      case ValueKind::Null:
        rc = sqlite3_bind_null(st_, index);
        break;
      case ValueKind::Integer:
        rc = sqlite3_bind_int64(st_, index, v.integer);
        break;
      case ValueKind::Float:
        rc = sqlite3_bind_double(st_, index, v.real);
        break;
      case ValueKind::Text:
        rc = sqlite3_bind_text(st_, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
        break;
      case ValueKind::Blob:
        rc = sqlite3_bind_blob(st_, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK) connection_.fail(rc, sql_);
  }
}

void SqliteStatement::readRow(RawValue* row) const {
  // One call that takes the value of each cell, then the value read as it is: reading a value
  // of its own type converts nothing.
  for (int c = 0; c < columns_; ++c) {
    sqlite3_value* v = sqlite3_column_value(st_, c);
    RawValue& cell = row[c];
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER:
        cell = RawValue{ValueKind::Integer, sqlite3_value_int64(v), 0, {}};
        break;
      case SQLITE_FLOAT:
        cell = RawValue{ValueKind::Float, 0, sqlite3_value_double(v), {}};
        break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        cell = RawValue{ValueKind::Text, 0, 0, QByteArrayView(text, sqlite3_value_bytes(v))};
        break;
      }
      case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(v));
        cell = RawValue{ValueKind::Blob, 0, 0, QByteArrayView(blob, sqlite3_value_bytes(v))};
        break;
      }
      default:
        cell = RawValue{};
    }
  }
}

bool SqliteStatement::step(std::span<const BoundValue> values, bool start, RawValue* row) {
  if (start) {
    reset();
    bindValues(values);
  }
  // A change outside a transaction is a transaction of its own: it waits for its turn too.
  const bool alone = start && change_ && sqlite3_get_autocommit(connection_.handle());
  const bool turn = alone && connection_.takeWriterTurn();
  const auto leave = qScopeGuard([&] {
    if (turn) connection_.leaveWriterTurn();
  });
  // It runs in a transaction it opens, undone whole when it fails: a text rule of the file
  // stops a statement at the row that breaks it and leaves the rows written before
  // (textrules.h), which the engine would keep outside a transaction.
  const bool own = alone && columns_ == 0;
  if (own) connection_.beginChange();
  stepped_ = true;
  const int rc = sqlite3_step(st_);
  connection_.busyWait().end();
  if (rc == SQLITE_ROW) {
    readRow(row);
    return true;
  }
  try {
    if (rc == SQLITE_DONE) {
      if (own) connection_.commitChange();
      return false;
    }
    reset();
    connection_.fail(rc, sql_);
  } catch (...) {
    if (own) try {
        connection_.rollbackChange();
      } catch (...) {
        // What failed is what the caller hears of; the engine ends the transaction itself then.
      }
    throw;
  }
}

// The file takes many rows through one insert prepared once.
class SqliteBulkInsert final : public BackendBulkInsert {
 public:
  SqliteBulkInsert(SqliteConnection& connection, const QString& table, const QStringList& columns)
      : insert_(connection, insertText(table, columns)), values_(size_t(columns.size())) {}

  void add(std::span<const RawValue> row) override {
    for (size_t i = 0; i < values_.size() && i < row.size(); ++i) {
      BoundValue& v = values_[i];
      v.kind = row[i].kind;
      v.integer = row[i].integer;
      v.real = row[i].real;
      v.bytes = row[i].bytes.toByteArray();
    }
    RawValue none[1];
    insert_.step(values_, true, none);
  }
  void finish() override {}

 private:
  static QString insertText(const QString& table, const QStringList& columns) {
    QStringList names, numbers;
    for (qsizetype i = 0; i < columns.size(); ++i) {
      names << u"["_s + columns[i] + u"]"_s;
      numbers << u"?"_s + QString::number(i + 1);
    }
    return u"insert into [%1] (%2) values (%3)"_s.arg(table, names.join(u','), numbers.join(u','));
  }

  SqliteStatement insert_;
  std::vector<BoundValue> values_;
};

std::unique_ptr<BackendBulkInsert> SqliteConnection::bulkInsert(const QString& table, const QStringList& columns) {
  return std::make_unique<SqliteBulkInsert>(*this, table, columns);
}

SqliteConnection::~SqliteConnection() { closeHandle(); }

void SqliteConnection::closeHandle() {
  // The thread's connection goes first: the last one to close copies the log back and
  // removes it.
  checkpointer_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  wipe(readerKey_);
  readerKey_.clear();
  turn_.close();
  turnOpened_ = false;
  marks_.close();
  marksOpened_ = false;
  transactionTookTurn_ = false;
}

int SqliteConnection::connect(const QByteArray& key, int pageSize, int flags) {
  configureEngineOnce();
  const QByteArray file = path_.toUtf8();
  // A connection is only ever used by one thread at a time: without its own mutex, no
  // statement and no page of the cache pays for taking and giving one back.
  int rc = sqlite3_open_v2(file.constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : u"out of memory"_s;
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError(DbError::Kind::File, msg + u": "_s + path_, causeOfResult(rc, systemErrno), path_);
  }
  sqlite3_key(db_, key.constData(), int(key.size()));
  sqlite3_busy_handler(db_, &SqliteConnection::onBusy, this);
  sqlite3_exec(db_, QByteArray("pragma cipher_page_size=" + QByteArray::number(pageSize)).constData(), nullptr, nullptr,
               nullptr);
  // The first read shows whether the key (and the page size) opens the file.
  rc = sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  wait_.end();
  return rc;
}

int SqliteConnection::onBusy(void* self, int attempt) {
  BusyWait& wait = static_cast<SqliteConnection*>(self)->wait_;
  if (attempt == 0) wait.begin();
  const qint64 waited = wait.waitedMs();
  // Told before the time-out is tested: a wait past the notice time is told even when a busy
  // machine let the time-out pass before this handler ran again.
  if (waited >= kBusyNoticeMs) wait.tell();
  if (waited >= wait.timeoutMs()) return 0;
  // Short sleeps throughout: a writer that holds the lock for a moment at a time (a till)
  // would win it again and again against a waiter that sleeps long.
  static constexpr int kDelays[] = {1, 1, 2, 2, 5};
  const int delay = attempt < int(std::size(kDelays)) ? kDelays[attempt] : 10;
  sqlite3_sleep(int(std::min<qint64>(delay, wait.timeoutMs() - waited)));
  return 1;
}

void SqliteConnection::open(const QString& key) {
  const bool existing = QFileInfo(path_).size() > 0;
  QByteArray passphrase = key.toUtf8();
  // An existing file's key is derived here, far quicker than the engine derives it; a file
  // the derived key doesn't open (made with other settings) is tried with the passphrase.
  QByteArray rawKey = existing ? rawKeyFor(path_, passphrase) : QByteArray();
  const auto wipeKeys = qScopeGuard([&] {
    wipe(rawKey);
    wipe(passphrase);
  });
  bool openedByRawKey = false;
  int pageSize = kPageSize;
  const auto connectWithKeys = [&](int size) {
    pageSize = size;
    int result = SQLITE_NOTADB;
    if (!rawKey.isEmpty()) {
      result = connect(rawKey, size, kWritable);
      openedByRawKey = result == SQLITE_OK;
      if (result != SQLITE_NOTADB) return result;
      sqlite3_close(db_);
      db_ = nullptr;
    }
    return connect(passphrase, size, kWritable);
  };
  int rc = connectWithKeys(kPageSize);
  if (rc == SQLITE_NOTADB && existing) {
    // A file made with the former page size.
    sqlite3_close(db_);
    db_ = nullptr;
    rc = connectWithKeys(kFormerPageSize);
  }
  try {
    if (rc != SQLITE_OK) fail(rc, {});
    // A file we may only read keeps its journal mode: changing it would need a write.
    if (sqlite3_db_readonly(db_, "main") == 0) {
      execute(u"pragma journal_mode=wal"_s);
      shareWithFolderGroup(path_);
    }
    execute(u"pragma cache_size=-%1"_s.arg(connectionCacheKiB()));
  } catch (const DbError& e) {
    sqlite3_close(db_);
    db_ = nullptr;
    // A file in a folder we may not write can't be given its journal files: read-only, not
    // unopenable.
    const bool folderReadOnly = existing && !QFileInfo(QFileInfo(path_).absolutePath()).isWritable();
    const DbError::Cause cause = e.cause() == DbError::Cause::CantOpen && folderReadOnly ? DbError::Cause::ReadOnly
                                                                                         : e.cause();
    throw DbError(DbError::Kind::File, e.message().contains(path_) ? e.message() : e.message() + u": "_s + path_, cause,
                  path_);
  }
  // The thread's connection needs a key the engine takes without deriving it again.
  const QByteArray& threadKey = openedByRawKey ? rawKey : passphrase;
  if (isRawKey(threadKey) && isWritable()) startCheckpointer(threadKey, pageSize);
  readerKey_ = threadKey;
  pageSize_ = pageSize;
}

std::unique_ptr<Backend> SqliteConnection::openReader(BusyWait& wait) {
  if (!db_) throw DbError(DbError::Kind::File, u"not open"_s, DbError::Cause::CantOpen, path_);
  const auto connectReader = [&](const QByteArray& key) {
    auto reader = std::make_unique<SqliteConnection>(path_, wait);
    reader->pageSize_ = pageSize_;
    const int rc = reader->connect(key, pageSize_, SQLITE_OPEN_READONLY);
    return std::make_pair(std::move(reader), rc);
  };
  // A file this connection made opened with its passphrase; it has its salt now, so its raw
  // key is derived once here and no reader derives it again the engine's slow way.
  std::unique_ptr<SqliteConnection> reader;
  int rc = SQLITE_NOTADB;
  if (!isRawKey(readerKey_)) {
    QByteArray raw = rawKeyFor(path_, readerKey_);
    const auto wipeRaw = qScopeGuard([&] { wipe(raw); });
    if (!raw.isEmpty()) {
      std::tie(reader, rc) = connectReader(raw);
      if (rc == SQLITE_OK) {
        wipe(readerKey_);
        readerKey_ = raw;
      }
    }
  }
  if (rc != SQLITE_OK) std::tie(reader, rc) = connectReader(readerKey_);
  try {
    if (rc != SQLITE_OK) reader->fail(rc, {});
    reader->execute(u"pragma cache_size=-%1"_s.arg(kReaderCacheKiB));
    // On a thread of its own it waits for a lock as long, without telling the busy hook,
    // which belongs to the thread of the user interface.
    sqlite3_busy_timeout(reader->db_, wait.timeoutMs());
  } catch (const DbError& e) {
    throw DbError(DbError::Kind::File, e.message(), e.cause(), path_);
  }
  return reader;
}

bool SqliteConnection::readsBesideWrites() {
  // Beside a write-ahead log a reader keeps the state it began with while the writer commits.
  return execute(u"pragma journal_mode"_s).compare("wal", Qt::CaseInsensitive) == 0;
}

void SqliteConnection::startCheckpointer(const QByteArray& rawKey, int pageSize) {
  auto checkpointer = std::make_unique<Checkpointer>();
  if (!checkpointer->start(QFile::encodeName(path_), rawKey, pageSize)) return;
  checkpointer_ = std::move(checkpointer);
  // Replaces the engine's own copy at a commit.
  sqlite3_wal_hook(db_, &SqliteConnection::onWalCommit, this);
}

int SqliteConnection::onWalCommit(void* self, sqlite3* db, const char* name, int frames) {
  auto* connection = static_cast<SqliteConnection*>(self);
  if (connection->checkpointer_ && connection->checkpointer_->logGrew(frames))
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

std::unique_ptr<BackendStatement> SqliteConnection::prepare(const QString& sql) {
  return std::make_unique<SqliteStatement>(*this, sql);
}

QByteArray SqliteConnection::execute(const QString& sql) {
  SqliteStatement st(*this, sql);
  std::vector<RawValue> row(size_t(st.columnCount()));
  QByteArray first;
  for (bool start = true; st.step({}, start, row.data()); start = false)
    if (start && !row.empty()) first = row[0].bytes.toByteArray();
  return first;
}

bool SqliteConnection::takeWriterTurn() {
  if (!turnOpened_ && db_) {
    turnOpened_ = true;
    if (isWritable()) turn_.open(path_);
  }
  if (!turn_.isOpen() || turn_.held()) return false;
  const bool taken = turn_.acquire(wait_.timeoutMs(), kBusyNoticeMs, [this] { wait_.tell(); });
  if (!taken) {
    wait_.end();
    throw DbError(DbError::Kind::Statement, u"database is locked [waiting for the writers' turn]"_s,
                  DbError::Cause::Busy, path_);
  }
  return turn_.held();
}

void SqliteConnection::leaveTransactionTurn() {
  if (!transactionTookTurn_) return;
  transactionTookTurn_ = false;
  leaveWriterTurn();
}

void SqliteConnection::begin(TransactionKind kind) {
  if (kind == TransactionKind::Read) {
    execute(u"begin deferred"_s);
    return;
  }
  const bool took = takeWriterTurn();
  try {
    execute(u"begin immediate"_s);
  } catch (...) {
    if (took) leaveWriterTurn();
    throw;
  }
  transactionTookTurn_ = took;
}

void SqliteConnection::commit() {
  execute(u"commit"_s);
  leaveTransactionTurn();
}

void SqliteConnection::rollback() {
  // The turn is left even when the rollback fails: the engine ends the transaction then.
  const auto leave = qScopeGuard([this] { leaveTransactionTurn(); });
  // After a full disk or an I/O error the engine may have rolled the whole transaction back
  // itself: there is nothing left to undo then.
  if (inTransaction()) execute(u"rollback"_s);
}

bool SqliteConnection::tableExists(const QString& table) {
  SqliteStatement st(*this, u"select 1 from sqlite_master where type='table' and name=?1 collate nocase"_s);
  const BoundValue name{ValueKind::Text, 0, 0, table.toUtf8()};
  RawValue row[1];
  return st.step({&name, 1}, true, row);
}

QStringList SqliteConnection::columnNames(const QString& table) {
  QStringList names;
  if (!tableExists(table)) return names;
  // The table name was checked above against the catalogue, so it can be quoted safely.
  SqliteStatement st(*this, u"pragma table_info([%1])"_s.arg(table));
  std::vector<RawValue> row(size_t(st.columnCount()));
  for (bool start = true; st.step({}, start, row.data()); start = false) names << QString::fromUtf8(row[1].bytes);
  return names;
}

qint64 SqliteConnection::idCounter(const QString& table) {
  if (!tableExists(u"sqlite_sequence"_s)) return 0;
  SqliteStatement st(*this, u"select seq from sqlite_sequence where name = ?1 collate nocase"_s);
  const BoundValue name{ValueKind::Text, 0, 0, table.toUtf8()};
  RawValue row[1];
  return st.step({&name, 1}, true, row) ? row[0].integer : 0;
}

void SqliteConnection::setIdCounter(const QString& table, qint64 value) {
  // The engine keeps the counter of a table with an auto-number once a row was inserted.
  if (!tableExists(u"sqlite_sequence"_s)) return;
  const BoundValue values[] = {{ValueKind::Integer, value, 0, {}}, {ValueKind::Text, 0, 0, table.toUtf8()}};
  RawValue none[1];
  SqliteStatement update(*this, u"update sqlite_sequence set seq = ?1 where name = ?2 collate nocase"_s);
  update.step(values, true, none);
  if (changes() > 0) return;
  SqliteStatement insert(*this, u"insert into sqlite_sequence (seq, name) values (?1, ?2)"_s);
  insert.step(values, true, none);
}

bool SqliteConnection::isWritable() const {
  if (!db_ || sqlite3_db_readonly(db_, "main") != 0) return false;
  // The engine opens a write-protected file for reading only; a folder we may not write keeps
  // the journal files from being made.
  const QFileInfo file(path_);
  return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

PageCounters SqliteConnection::pageCounters() const {
  const auto count = [this](int what) {
    int current = 0, highest = 0;
    sqlite3_db_status(db_, what, &current, &highest, 0);
    return qint64(current);
  };
  return PageCounters{count(SQLITE_DBSTATUS_CACHE_MISS), count(SQLITE_DBSTATUS_CACHE_WRITE)};
}

}  // namespace

std::unique_ptr<Backend> openSqliteFile(const QString& path, const QString& key, BusyWait& wait) {
  auto connection = std::make_unique<SqliteConnection>(path, wait);
  connection->open(key);
  return connection;
}

}  // namespace qdb
