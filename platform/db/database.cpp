#include "platform/db/database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>

#include "platform/db/busywait.h"
#include "platform/db/checkpointer.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/rawkey.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

// The encrypted page size of the files made here. Every page is encrypted and authenticated
// on its own, at a fixed cost per page besides the cost per byte, so 4 KiB pages cost far
// less per row than the engine's former default of 1 KiB; files made with that one still open.
constexpr int kPageSize = 4096;
constexpr int kFormerPageSize = 1024;
constexpr int kWritable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// A reader's page cache, in KiB: a pass that reads each page once needs little more than the
// pages on its way down the tree, which stay while it is on them. A larger cache would only
// take fresh memory, page by page, for pages never met again.
constexpr int kReaderCacheKiB = 512;

bool isFileErrorCode(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

}  // namespace

DbError::Cause causeOfResult(int code, int systemErrno) {
  const bool diskFull = systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT;
  const bool denied = systemErrno == EACCES || systemErrno == EROFS || systemErrno == EPERM;
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return DbError::Cause::NotOurs;
    case SQLITE_CANTOPEN:
      return denied ? DbError::Cause::ReadOnly : DbError::Cause::CantOpen;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return DbError::Cause::ReadOnly;
    case SQLITE_FULL:
      return DbError::Cause::DiskFull;
    case SQLITE_IOERR:
      return diskFull ? DbError::Cause::DiskFull : denied ? DbError::Cause::ReadOnly : DbError::Cause::IoError;
    case SQLITE_BUSY:
      return DbError::Cause::Busy;
    default:
      return DbError::Cause::Other;
  }
}

namespace {

QVariant fromSqlite(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
      return {};
  }
}

void toSqliteResult(sqlite3_context* ctx, const QVariant& r) {
  if (!r.isValid() || r.isNull()) {
    sqlite3_result_null(ctx);
    return;
  }
  switch (r.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      sqlite3_result_int64(ctx, r.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_result_double(ctx, r.toDouble());
      return;
    default: {
      const QByteArray text = r.toString().toUtf8();
      sqlite3_result_text(ctx, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
  }
}

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* fn = static_cast<ScalarFunction*>(sqlite3_user_data(ctx));
  QVariantList args;
  args.reserve(argc);
  for (int i = 0; i < argc; ++i) args.append(fromSqlite(argv[i]));
  try {
    toSqliteResult(ctx, (*fn)(args));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// A value as QVariant's toDouble and toInt take what fromSqlite gives, without the QVariant
// where the engine holds a number.
double numberArgument(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default:
      return fromSqlite(v).toDouble();
  }
}

int digitsArgument(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_INTEGER ? int(sqlite3_value_int64(v)) : fromSqlite(v).toInt();
}

void callNumberFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto fn = reinterpret_cast<NumberFunction>(sqlite3_user_data(ctx));
  sqlite3_result_double(ctx, fn(numberArgument(argv[0]), argc > 1 ? digitsArgument(argv[1]) : 0));
}

// Before the engine's first use: it keeps no count of the memory it holds, so no allocation
// of a statement's row takes the allocator's mutex. Nothing reads those counts.
void configureEngineOnce() {
  static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
  Q_UNUSED(configured);
}

}  // namespace

Database::Database() = default;

Database::~Database() {
  close();
  for (Query* q : QSet<Query*>(queries_)) q->detachFromDatabase();
}

int Database::connect(const QByteArray& key, int pageSize, int flags) {
  configureEngineOnce();
  const QByteArray file = path_.toUtf8();
  // A connection is only ever used by one thread at a time: without its own mutex, no
  // statement and no page of the cache pays for taking and giving one back.
  int rc = sqlite3_open_v2(file.constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError(DbError::Kind::File, msg + ": " + path_, causeOfResult(rc, systemErrno), path_);
  }
  sqlite3_key(db_, key.constData(), int(key.size()));
  sqlite3_busy_handler(db_, &Database::onBusy, this);
  sqlite3_exec(db_, QByteArray("pragma cipher_page_size=" + QByteArray::number(pageSize)).constData(), nullptr, nullptr,
               nullptr);
  // The first read shows whether the key (and the page size) opens the file.
  rc = sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  endBusyWait();
  return rc;
}

int Database::onBusy(void* self, int attempt) {
  auto* db = static_cast<Database*>(self);
  if (attempt == 0) db->busySince_.start();
  const qint64 waited = db->busySince_.elapsed();
  // Noticed before the time-out is tested: a wait past the notice time is told even when a
  // busy machine let the time-out pass before this handler ran again.
  if (!db->busyNoticed_ && waited >= kBusyNoticeMs) {
    db->busyNoticed_ = true;
    notifyBusyWait(true);
  }
  if (waited >= db->busyTimeoutMs_) return 0;
  // Short sleeps throughout: a writer that holds the lock for a moment at a time (a till)
  // would win it again and again against a waiter that sleeps long.
  static constexpr int kDelays[] = {1, 1, 2, 2, 5};
  const int delay = attempt < int(std::size(kDelays)) ? kDelays[attempt] : 10;
  sqlite3_sleep(int(std::min<qint64>(delay, db->busyTimeoutMs_ - waited)));
  return 1;
}

bool Database::takeWriterTurn() {
  if (!turnOpened_ && db_) {
    turnOpened_ = true;
    if (isWritable()) turn_.open(path_);
  }
  if (!turn_.isOpen() || turn_.held()) return false;
  const bool taken = turn_.acquire(busyTimeoutMs_, kBusyNoticeMs, [this] {
    busyNoticed_ = true;
    notifyBusyWait(true);
  });
  if (!taken) {
    endBusyWait();
    throw DbError(DbError::Kind::Statement, QStringLiteral("database is locked [waiting for the writers' turn]"),
                  DbError::Cause::Busy, path_);
  }
  return turn_.held();
}

void Database::leaveWriterTurn() { turn_.release(); }

void Database::endBusyWait() {
  if (!busyNoticed_) return;
  busyNoticed_ = false;
  notifyBusyWait(false);
}

bool Database::isWritable() const {
  if (!db_ || sqlite3_db_readonly(db_, "main") != 0) return false;
  // The engine opens a write-protected file for reading only; a folder we may not write keeps
  // the journal files from being made.
  const QFileInfo file(path_);
  return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

void Database::open(const QString& path, const QString& key) {
  close();
  path_ = QFileInfo(path).absoluteFilePath();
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
      Statement wal(*this, QStringLiteral("pragma journal_mode=wal"));
      wal.step();
    }
    // Every page read from the file is decrypted and checked: keep the working set cached.
    exec(QStringLiteral("pragma cache_size=-65536"));
  } catch (const DbError& e) {
    sqlite3_close(db_);
    db_ = nullptr;
    // A file in a folder we may not write can't be given its journal files: read-only, not
    // unopenable.
    const bool folderReadOnly = existing && !QFileInfo(QFileInfo(path_).absolutePath()).isWritable();
    const DbError::Cause cause = e.cause() == DbError::Cause::CantOpen && folderReadOnly ? DbError::Cause::ReadOnly
                                                                                         : e.cause();
    throw DbError(DbError::Kind::File, e.message().contains(path_) ? e.message() : e.message() + ": " + path_, cause,
                  path_);
  }
  // The thread's connection needs a key the engine takes without deriving it again.
  const QByteArray& threadKey = openedByRawKey ? rawKey : passphrase;
  if (isRawKey(threadKey) && isWritable()) startCheckpointer(threadKey, pageSize);
  readerKey_ = threadKey;
  pageSize_ = pageSize;
  installFunctions();
}

std::unique_ptr<Database> Database::openReader() {
  if (!db_) throw DbError(DbError::Kind::File, u"not open"_s, DbError::Cause::CantOpen, path_);
  const auto connectReader = [this](const QByteArray& key) {
    auto reader = std::make_unique<Database>();
    reader->path_ = path_;
    reader->pageSize_ = pageSize_;
    const int rc = reader->connect(key, pageSize_, SQLITE_OPEN_READONLY);
    return std::make_pair(std::move(reader), rc);
  };
  // A file this connection made opened with its passphrase; it has its salt now, so its raw
  // key is derived once here and no reader derives it again the engine's slow way.
  std::unique_ptr<Database> reader;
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
    reader->exec(u"pragma cache_size=-%1"_s.arg(kReaderCacheKiB));
    // On a thread of its own it waits for a lock as long, without telling the busy hook,
    // which belongs to the thread of the user interface.
    sqlite3_busy_timeout(reader->db_, busyTimeoutMs_);
  } catch (const DbError& e) {
    throw DbError(DbError::Kind::File, e.message(), e.cause(), path_);
  }
  return reader;
}

void Database::startCheckpointer(const QByteArray& rawKey, int pageSize) {
  auto checkpointer = std::make_unique<Checkpointer>();
  if (!checkpointer->start(QFile::encodeName(path_), rawKey, pageSize)) return;
  checkpointer_ = std::move(checkpointer);
  // Replaces the engine's own copy at a commit.
  sqlite3_wal_hook(db_, &Database::onWalCommit, this);
}

int Database::onWalCommit(void* self, sqlite3* db, const char* name, int frames) {
  auto* conn = static_cast<Database*>(self);
  if (conn->checkpointer_ && conn->checkpointer_->logGrew(frames))
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

int Database::backgroundCheckpoints() const { return checkpointer_ ? checkpointer_->copiesMade() : -1; }

void Database::close() {
  if (!db_) return;
  for (Query* q : QSet<Query*>(queries_)) q->close();
  cache_.clear();
  // The thread's connection goes first: the last one to close copies the log back and
  // removes it, as before.
  checkpointer_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  wipe(readerKey_);
  readerKey_.clear();
  depth_ = 0;
  doomedLevel_ = 0;
  turn_.close();
  turnOpened_ = false;
}

void Database::exec(const QString& sql, const QVariantMap& params) {
  Statement st(*this, sql);
  st.run(params);
}

qint64 Database::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

Statement& Database::cached(const QString& sql) {
  const std::string key = sql.toStdString();
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, std::make_unique<Statement>(*this, sql)).first;
  it->second->reset();
  return *it->second;
}

void Database::registerFunction(const QString& name, int argCount, ScalarFunction fn) {
  functions_.push_back(std::make_unique<RegisteredFunction>(RegisteredFunction{name, argCount, std::move(fn)}));
  if (db_) installFunctions();
}

void Database::registerNumberFunction(const QString& name, int argCount, NumberFunction fn) {
  functions_.push_back(std::make_unique<RegisteredFunction>(RegisteredFunction{name, argCount, {}, fn}));
  if (db_) installFunctions();
}

void Database::installFunctions() {
  for (const auto& f : functions_) {
    const QByteArray name = f->name.toUtf8();
    if (f->number)
      sqlite3_create_function_v2(db_, name.constData(), f->argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 reinterpret_cast<void*>(f->number), callNumberFunction, nullptr, nullptr, nullptr);
    else
      sqlite3_create_function_v2(db_, name.constData(), f->argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &f->fn,
                                 callFunction, nullptr, nullptr, nullptr);
  }
}

bool Database::tableExists(const QString& table) {
  Statement st(*this, QStringLiteral("select 1 from sqlite_master where type='table' and name=:name collate nocase"));
  st.bind({{QStringLiteral("name"), table}});
  return st.step();
}

QStringList Database::columnNames(const QString& table) {
  QStringList names;
  if (!tableExists(table)) return names;
  // The table name was checked above against the catalogue, so it can be quoted safely.
  Statement st(*this, QStringLiteral("pragma table_info([%1])").arg(table));
  while (st.step()) names << st.column(1).toString();
  return names;
}

void Database::fail(int code, const QString& context) const {
  const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
  const int extended = db_ ? sqlite3_extended_errcode(db_) : code;
  const DbError::Cause cause = causeOfResult(extended, db_ ? sqlite3_system_errno(db_) : 0);
  if (isFileErrorCode(code)) throw DbError(DbError::Kind::File, msg + ": " + path_, cause, path_);
  throw DbError(DbError::Kind::Statement, context.isEmpty() ? msg : msg + " [" + context + "]", cause, path_);
}

}  // namespace qdb
