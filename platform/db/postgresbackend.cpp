#include "platform/db/postgresbackend.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QHash>
#include <QScopeGuard>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "platform/db/bulkinsert.h"
#include "platform/db/busywait.h"
#include "platform/db/dberror.h"
#include "platform/db/postgreserror.h"
#include "platform/db/postgrestext.h"
#include "platform/db/writtenfield.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

// The server's numbers of the built-in types that results are read by.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

// The writers' lock: one writing transaction at a time in a database (an advisory lock
// belongs to the database it is taken in, so each account set has its own).
// The most changes sent ahead before their answers are read.
constexpr size_t kMostSentAhead = 256;
constexpr char kBeginWithWritersLock[] = "begin; select pg_advisory_xact_lock(8246154632855316343)";

bool isWholeNumberType(Oid type) { return type == kInt2 || type == kInt4 || type == kInt8 || type == kOid; }

struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

bool succeeded(const PGresult* r) {
  const ExecStatusType status = PQresultStatus(r);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

QString savepointName(int level) { return u"sp_%1"_s.arg(level); }

bool isChange(const QString& sql) {
  const QString head = sql.trimmed().left(7).toLower();
  return head.startsWith(u"insert") || head.startsWith(u"update") || head.startsWith(u"delete") ||
         head.startsWith(u"replace");
}

// A statement that changes the schema: what was prepared before it may read other columns now,
// which the server refuses to run as it was planned.
bool isSchemaChange(const QString& sql) {
  const QString head = sql.trimmed().left(6).toLower();
  return head.startsWith(u"create") || head.startsWith(u"alter") || head.startsWith(u"drop");
}

QByteArray wholeNumberText(qint64 value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return QByteArray(buffer, end - buffer);
}

// The shortest text that reads back as the same double.
QByteArray floatText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return QByteArray(buffer, end - buffer);
}

bool isIntegral(double value) { return std::trunc(value) == value && std::fabs(value) < 9.2e18; }

// A statement text prepared on the connection: its text as the server takes it, its name
// there, and the types of its parameters and columns as the server worked them out. Kept for
// the connection's life, so a statement made again from the same text costs no round trip.
struct Prepared {
  PostgresText text;
  QByteArray name;
  std::vector<Oid> parameterTypes;
  std::vector<Oid> columnTypes;
  QStringList columnNames;
  bool change = false;
  bool schemaChange = false;
  // The same text prepared with the types of other parameters than the server's choice (a
  // fraction bound where it took a whole number), by those types: its name and its columns'
  // types, which follow from the parameters'.
  struct Variant {
    QByteArray name;
    std::vector<Oid> columnTypes;
  };
  QHash<QByteArray, Variant> variants;
};

// The program's statements each read a few rows by an index: the workers of a parallel plan
// cost more to start than they save, and a busy server starts them slowest.
constexpr const char* kNoParallelWorkers = "set max_parallel_workers_per_gather = 0";

class PgConnection final : public Backend {
 public:
  PgConnection(const ServerAddress& address, BusyWait& wait)
      : address_(address), place_(serverPlace(address)), wait_(wait) {}
  ~PgConnection() override { disconnect(); }

  void connect();

  Engine engine() const override { return Engine::Postgres; }
  std::unique_ptr<BackendStatement> prepare(const QString& sql) override;

  void begin(TransactionKind kind) override;
  void commit() override;
  void rollback() override;
  void savepoint(int level) override { run(("savepoint " + savepointName(level)).toUtf8()); }
  // Rolling back to a savepoint undoes a change sent ahead that failed, as it undoes the rest.
  void releaseSavepoint(int level) override { run(("release savepoint " + savepointName(level)).toUtf8()); }
  void rollbackToSavepoint(int level) override {
    settleQuietly();
    run(("rollback to savepoint " + savepointName(level)).toUtf8());
    run(("release savepoint " + savepointName(level)).toUtf8());
  }
  // A connection lost in a transaction ended it: the server rolled it back.
  bool inTransaction() const override {
    return transactionOpen_ && conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE;
  }

  qint64 lastInsertId() override {
    settle();
    return lastId_;
  }
  int changes() override {
    settle();
    return changes_;
  }
  bool tableExists(const QString& table) override;
  QStringList columnNames(const QString& table) override;
  qint64 idCounter(const QString& table) override;
  void setIdCounter(const QString& table, qint64 value) override;
  bool isWritable() const override { return writable_; }

  std::unique_ptr<Backend> openReader(BusyWait& wait) override;
  bool readsBesideWrites() override { return true; }
  std::unique_ptr<BackendBulkInsert> bulkInsert(const QString& table, const QStringList& columns) override;
  void backupTo(const QString&, const QString&, const qos::Progress&) override {
    throw DbError(DbError::Kind::Statement, u"a server's database is not copied into a file by the connection"_s,
                  DbError::Cause::Other, place_);
  }
  // The server's schema creates the program's functions.
  void installFunction(const SqlFunction&) override {}
  // A mark is a shared advisory lock of the session, by its two numbers; another session's
  // is seen in the server's list of locks.
  void holdMark(int space, int key) override;
  void dropMark(int space, int key) override;
  bool markHeldElsewhere(int space, int key) override;
  int backgroundCheckpoints() const override { return -1; }
  PageCounters pageCounters() const override { return {}; }

  // The connection's preparation of the text, made at its first use since the connection was
  // made; valid until the connection is made again (generation()).
  std::shared_ptr<Prepared> prepared(const QString& sql);
  // The text's variant whose parameters have these types.
  const Prepared::Variant& variant(Prepared& prepared, const std::vector<Oid>& types);
  int generation() const { return generation_; }
  const QString& place() const { return place_; }

  // Runs a prepared statement with its values as the server's texts (or, for a format of 1,
  // bytes). A change run outside a transaction takes the writers' lock for its run.
  Result execute(const Prepared& prepared, const QByteArray& name, const std::vector<const char*>& values,
                 const std::vector<int>& lengths, const std::vector<int>& formats);
  void noteChange(const Prepared& prepared, const PGresult* result);
  // A change inside the program's write transaction is sent ahead: the server runs it in its
  // turn while the program goes on, and its answer is read when the program next needs one of
  // the server's (settle()). A posting's many updates so cost one round trip, not one each.
  bool sendsAhead(const Prepared& prepared) const {
    return prepared.change && !prepared.schemaChange && !readOnly_ && inTransaction();
  }
  void sendAhead(const std::shared_ptr<Prepared>& prepared, const QByteArray& name,
                 const std::vector<const char*>& values, const std::vector<int>& lengths,
                 const std::vector<int>& formats);
  // A setting of the session sent ahead: how the server plans the prepared statements run
  // after it.
  enum class Setting { GenericPlans, PlansAsUsual, PlansEachRun };
  void sendSetting(Setting setting) {
    sendSettingText(setting == Setting::GenericPlans   ? "set plan_cache_mode = force_generic_plan"
                    : setting == Setting::PlansEachRun ? "set plan_cache_mode = force_custom_plan"
                                                       : "set plan_cache_mode = auto");
  }
  void sendSettingText(const char* text) {
    const std::shared_ptr<Prepared> p = prepared(QString::fromLatin1(text));
    sendAhead(p, p->name, {}, {}, {});
  }
  // Sets how the server plans the statements that follow, ahead of the next one in its round
  // trip, when the session plans otherwise now (or may: a setting made in a transaction that
  // was rolled back, a session begun again). A list read outside a transaction may read a year
  // of a large shop: there the workers of a parallel plan save more than they cost (as many as
  // the server's own setting gives).
  void usePlans(Setting setting) {
    if (plansSet_ == setting && plansGeneration_ == generation_) return;
    sendSetting(setting);
    sendSettingText(setting == Setting::PlansEachRun ? "reset max_parallel_workers_per_gather" : kNoParallelWorkers);
    plansSet_ = setting;
    plansGeneration_ = generation_;
  }
  // Forgets every statement prepared on the connection, so that each is prepared again on the
  // schema as it stands now.
  void forgetPrepared();
  // Between the program's transactions, makes the connection again when it is found gone
  // before the action's first statement: lost in an earlier action, or ended by the server
  // while idle (a restarted server, a session the server ended). In a transaction, a lost
  // connection is the transaction's loss, told until the program ends it.
  void reconnectIfLost();
  // Runs `attempt`, and once more on a connection made again when it failed because the
  // connection it used was gone, where running it again cannot do anything twice: outside the
  // program's transaction, for a step that writes nothing or one whose write was never sent
  // (the step calls mayNotRunAgain() before it sends one). A link cut and back, whose end the
  // server could not tell, is found only so.
  template <class Attempt>
  decltype(auto) onceMoreIfLost(Attempt&& attempt) {
    try {
      mayRunAgain_ = true;
      return attempt();
    } catch (const DbError& e) {
      if (!foundGone(e)) throw;
    }
    reconnect();
    mayRunAgain_ = true;
    return attempt();
  }
  // Said by a step that may not be run again after it failed: a change or a schema change
  // sent, which the server may have made whatever became of its answer.
  void mayNotRunAgain() { mayRunAgain_ = false; }
  // Whether a loss of the connection from now on ends a write of the program's (lostAWrite).
  void setWriting(bool writing) { writing_ = writing; }
  // The program's transaction is open, also when its connection was lost meanwhile.
  bool transactionOpen() const { return transactionOpen_; }
  [[noreturn]] void fail(const PGresult* result, const QString& context) const {
    try {
      throwServerError(conn_, result, place_, context);
    } catch (DbError& e) {
      if (e.cause() == DbError::Cause::Unreachable) e.setLostAWrite(writing_);
      throw;
    }
  }
  // The loss of the connection in the program's transaction, told until the program ends it.
  [[noreturn]] void failLostInTransaction() const {
    DbError lost(DbError::Kind::File, u"the connection to the server was lost in a transaction: "_s + place_,
                 DbError::Cause::Unreachable, place_);
    lost.setLostAWrite(writing_);
    throw lost;
  }

 private:
  void disconnect();
  void setUpSession();
  // True when the connection made ended while nothing was asked of it: the server closed it
  // (its last words, a notice that it ends the session, come first).
  bool endedWhileIdle();
  // Makes the connection afresh: a new session, with nothing of the old one's (its prepared
  // statements, settings, temporary tables and locks went with it).
  void reconnect();
  // True when the failure is the connection's loss, found by a step that may run again.
  bool foundGone(const DbError& e) const;
  // Runs one of the mark statements with the mark's two numbers; the first cell of its answer.
  bool runMarkStatement(const char* sql, int space, int key);
  // Reads the answers to the changes sent ahead, in their order, noting the rows each changed
  // and the id each insert gave, and then, with `last`, the answer to the statement sent after
  // them, which it returns. The first failure is thrown once every answer is read; the changes
  // after it were not run, and the transaction is left for rollback.
  Result settle(const QString* last = nullptr);
  // The same, for a transaction being rolled back: a failure sent ahead is of no concern then.
  void settleQuietly();
  // Runs a text of the connection's own and throws its failure.
  Result run(const QByteArray& sql, const QString& context = {});
  // Sends a text of one or more statements and waits for every result, telling `wait_`
  // past its notice time and cancelling the wait at its time-out; the first failure, else
  // the last result.
  Result runWaiting(const char* sql);
  void beginWithWritersLock();
  Result runPrepared(const QByteArray& name, const std::vector<const char*>& values, const std::vector<int>& lengths,
                     const std::vector<int>& formats, const QString& context);

  friend class PgBulkInsert;
  PGconn* conn_ = nullptr;
  ServerAddress address_;
  const QString place_;
  BusyWait& wait_;
  bool writable_ = true;
  bool readOnly_ = false;  // a reader's connection (openReader)
  // The program's transaction is open (begun and neither committed nor rolled back).
  bool transactionOpen_ = false;
  qint64 lastId_ = 0;
  int changes_ = 0;
  int generation_ = 0;
  // The planning the session was last set to, and in which generation of its prepared
  // statements; a new session plans as usual.
  std::optional<Setting> plansSet_ = Setting::PlansAsUsual;
  int plansGeneration_ = 0;
  int nextName_ = 0;
  QHash<QString, std::shared_ptr<Prepared>> prepared_;
  // The marks held, taken again when the connection is made again.
  std::set<std::pair<int, int>> marks_;
  // The changes sent ahead whose answers are not read yet, in their order.
  std::vector<std::shared_ptr<Prepared>> sentAhead_;
  bool mayRunAgain_ = true;
  // A write of the program's is under way: its write transaction, or a change run on its own.
  bool writing_ = false;
};

// A change outside the program's transaction is a write of its own, from the connection it
// may need made for it on: a loss of that connection is a write's (lostAWrite).
class WriteAlone {
 public:
  WriteAlone(PgConnection& connection, bool change)
      : connection_(connection), alone_(change && !connection.transactionOpen()) {
    if (alone_) connection_.setWriting(true);
  }
  ~WriteAlone() {
    if (alone_) connection_.setWriting(false);
  }
  WriteAlone(const WriteAlone&) = delete;
  WriteAlone& operator=(const WriteAlone&) = delete;

 private:
  PgConnection& connection_;
  const bool alone_;
};

// A float the server wrote as text: from_chars reads it as strtod does, correctly rounded, at a
// fraction of strtod's cost for a result of many rows; what it does not take (a value beyond
// the range of a double) strtod reads.
double floatOfText(const char* text, int length) {
  double value = 0;
  const auto [end, error] = std::from_chars(text, text + length, value);
  return error == std::errc() ? value : std::strtod(text, nullptr);
}

class PgStatement final : public BackendStatement {
 public:
  PgStatement(PgConnection& connection, const QString& sql);

  int parameterCount() const override { return int(parameterNames_.size()); }
  QString parameterName(int index) const override {
    return index >= 1 && index <= parameterNames_.size() ? parameterNames_[index - 1] : QString();
  }
  int columnCount() const override { return int(columnNames_.size()); }
  QString columnName(int column) const override { return columnNames_.value(column); }
  bool step(std::span<const BoundValue> values, bool start, RawValue* row) override;
  void reset() override {
    result_.reset();
    next_ = 0;
  }
  void planOnce() override { planOnce_ = true; }
  void planEachRun() override { planEachRun_ = true; }

 private:
  Prepared& current();
  void run(std::span<const BoundValue> values);
  void runOnce(std::span<const BoundValue> values);
  void readRow(RawValue* row);

  PgConnection& connection_;
  const QString sql_;
  std::shared_ptr<Prepared> prepared_;
  int generation_ = -1;
  QStringList parameterNames_;
  QStringList columnNames_;
  Result result_;
  // The types of the result's columns (of the variant that gave it).
  const std::vector<Oid>* resultTypes_ = nullptr;
  int next_ = 0;
  // The bytes of the current row's blobs, which the server sends escaped.
  std::vector<QByteArray> blobs_;
  bool planOnce_ = false;
  bool planEachRun_ = false;
};

PgStatement::PgStatement(PgConnection& connection, const QString& sql) : connection_(connection), sql_(sql) {
  const WriteAlone write(connection_, isChange(sql));
  const Prepared& p = connection_.onceMoreIfLost([this]() -> const Prepared& { return current(); });
  parameterNames_ = p.text.parameters;
  // An insert's id comes back as a row the program does not see.
  if (!p.text.returnsId) columnNames_ = p.columnNames;
  blobs_.resize(size_t(columnNames_.size()));
}

Prepared& PgStatement::current() {
  connection_.reconnectIfLost();
  // A connection made again has forgotten what was prepared on the one before.
  if (!prepared_ || generation_ != connection_.generation()) {
    prepared_ = connection_.prepared(sql_);
    generation_ = connection_.generation();
  }
  return *prepared_;
}

void PgStatement::run(std::span<const BoundValue> values) {
  const WriteAlone write(connection_, prepared_->change);
  connection_.onceMoreIfLost([&] { runOnce(values); });
}

void PgStatement::runOnce(std::span<const BoundValue> values) {
  Prepared& p = current();
  if (p.schemaChange) connection_.mayNotRunAgain();
  const size_t n = p.parameterTypes.size();
  std::vector<QByteArray> texts(n);
  std::vector<const char*> pointers(n, nullptr);
  std::vector<int> lengths(n, 0), formats(n, 0);
  std::vector<Oid> types;  // set when a value needs other types than the server chose
  for (size_t i = 0; i < n && i < values.size(); ++i) {
    const BoundValue& v = values[i];
    const Oid type = p.parameterTypes[i];
    switch (v.kind) {
      case ValueKind::Null:
        continue;
      case ValueKind::Integer:
        texts[i] = type == kBool ? QByteArray(v.integer ? "true" : "false") : wholeNumberText(v.integer);
        break;
      case ValueKind::Float:
        if (isWholeNumberType(type) && !isIntegral(v.real)) {
          if (types.empty()) types = p.parameterTypes;
          types[i] = kFloat8;
        }
        texts[i] = isWholeNumberType(type) && isIntegral(v.real) ? wholeNumberText(qint64(v.real)) : floatText(v.real);
        break;
      case ValueKind::Text:
        texts[i] = v.bytes;
        if (type == kBytea) {
          formats[i] = 1;
        } else if (v.bytes.contains('\0')) {
          // The server's texts hold no NUL: a text cut short at one would be stored without a word.
          DbError refused(DbError::Kind::Statement,
                          u"a text holding a NUL character can't be stored on the server [%1]"_s.arg(sql_),
                          DbError::Cause::TextHasNul, connection_.place());
          const WrittenField field = writtenField(sql_, parameterNames_.value(qsizetype(i)), int(i) + 1);
          refused.setField(field.table, field.column);
          throw refused;
        }
        break;
      case ValueKind::Blob:
        texts[i] = v.bytes;
        formats[i] = 1;
        break;
    }
    // An empty value is still a value, not a null.
    pointers[i] = texts[i].isNull() ? "" : texts[i].constData();
    lengths[i] = int(texts[i].size());
  }
  QByteArray name = p.name;
  resultTypes_ = &p.columnTypes;
  if (!types.empty()) {
    const Prepared::Variant& v = connection_.variant(p, types);
    name = v.name;
    resultTypes_ = &v.columnTypes;
  }
  next_ = 0;
  // A transaction's statements plan as usual (the setting goes ahead in the transaction). A list
  // read outside one is planned for its values, the setting ahead of it in its round trip; the
  // other statements outside a transaction, one-off reads and changes of their own, plan as the
  // session stands.
  if (connection_.inTransaction())
    connection_.usePlans(PgConnection::Setting::PlansAsUsual);
  else if (planEachRun_ && !p.change)
    connection_.usePlans(PgConnection::Setting::PlansEachRun);
  if (connection_.sendsAhead(p)) {
    connection_.sendAhead(prepared_, name, pointers, lengths, formats);
    return;
  }
  // The server's generic plan, for this run only: the setting goes ahead of the statement in
  // its round trip, and its reset ahead of the next statement (in a transaction, which answers
  // what was sent ahead before it ends).
  const bool generic = planOnce_ && connection_.inTransaction();
  if (generic) connection_.sendSetting(PgConnection::Setting::GenericPlans);
  result_ = connection_.execute(p, name, pointers, lengths, formats);
  connection_.noteChange(p, result_.get());
  if (generic) connection_.sendSetting(PgConnection::Setting::PlansAsUsual);
}

bool PgStatement::step(std::span<const BoundValue> values, bool start, RawValue* row) {
  if (start) {
    reset();
    run(values);
  }
  if (!result_ || prepared_->text.returnsId || next_ >= PQntuples(result_.get())) {
    result_.reset();
    return false;
  }
  readRow(row);
  ++next_;
  return true;
}

void PgStatement::readRow(RawValue* row) {
  const PGresult* r = result_.get();
  const std::vector<Oid>& types = *resultTypes_;
  for (int c = 0; c < int(columnNames_.size()); ++c) {
    RawValue& cell = row[c];
    if (PQgetisnull(r, next_, c)) {
      cell = RawValue{};
      continue;
    }
    const char* text = PQgetvalue(r, next_, c);
    const int length = PQgetlength(r, next_, c);
    const Oid type = types[size_t(c)];
    if (isWholeNumberType(type)) {
      cell = RawValue{ValueKind::Integer, std::strtoll(text, nullptr, 10), 0, {}};
    } else if (type == kFloat8 || type == kFloat4) {
      cell = RawValue{ValueKind::Float, 0, floatOfText(text, length), {}};
    } else if (type == kNumeric) {
      // A sum of whole numbers is a whole number, as the file's engine gives it.
      qint64 whole = 0;
      const auto [end, error] = std::from_chars(text, text + length, whole);
      if (error == std::errc() && end == text + length)
        cell = RawValue{ValueKind::Integer, whole, 0, {}};
      else
        cell = RawValue{ValueKind::Float, 0, floatOfText(text, length), {}};
    } else if (type == kBool) {
      cell = RawValue{ValueKind::Integer, text[0] == 't' ? 1 : 0, 0, {}};
    } else if (type == kBytea) {
      size_t size = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
      blobs_[size_t(c)] = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
      PQfreemem(bytes);
      cell = RawValue{ValueKind::Blob, 0, 0, QByteArrayView(blobs_[size_t(c)])};
    } else {
      cell = RawValue{ValueKind::Text, 0, 0, QByteArrayView(text, length)};
    }
  }
}

void PgConnection::connect() {
  const QByteArray keywords = address_.connectionString().toUtf8();
  conn_ = PQconnectdb(keywords.constData());
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    const QString message = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : u"out of memory"_s;
    disconnect();
    DbError failed(DbError::Kind::File, message + u": "_s + place_, causeOfFailedConnection(message), place_);
    failed.setLostAWrite(writing_ && failed.cause() == DbError::Cause::Unreachable);
    throw failed;
  }
  setUpSession();
}

void PgConnection::setUpSession() {
  // The server's notices (a table that did not exist when dropped ...) are no concern of the
  // program's.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
  PQsetClientEncoding(conn_, "UTF8");
  // A reader refuses every write, as the file's reader does.
  if (readOnly_) run("set default_transaction_read_only = on");
  const Result r = run(QByteArray(kNoParallelWorkers) +
                       "; select current_setting('transaction_read_only') = 'off' and not pg_is_in_recovery()");
  writable_ = PQntuples(r.get()) == 1 && PQgetvalue(r.get(), 0, 0)[0] == 't';
}

void PgConnection::disconnect() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

bool PgConnection::endedWhileIdle() {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return true;
  pollfd socket{PQsocket(conn_), POLLIN, 0};
  if (poll(&socket, 1, 0) <= 0) return false;
  return PQconsumeInput(conn_) == 0 || PQstatus(conn_) != CONNECTION_OK;
}

void PgConnection::reconnectIfLost() {
  if (transactionOpen_) {
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
    failLostInTransaction();
  }
  if (endedWhileIdle()) reconnect();
}

void PgConnection::reconnect() {
  disconnect();
  sentAhead_.clear();
  // What was prepared went with the session.
  prepared_.clear();
  ++generation_;
  connect();
  // The marks held went with the session too.
  for (const auto& [space, key] : marks_)
    runMarkStatement("select pg_advisory_lock_shared($1::int4, $2::int4) is null", space, key);
}

bool PgConnection::foundGone(const DbError& e) const {
  // A connection that could not be made again is not tried at once once more.
  return e.cause() == DbError::Cause::Unreachable && conn_ && !transactionOpen_ && mayRunAgain_;
}

bool PgConnection::runMarkStatement(const char* sql, int space, int key) {
  settle();
  const QByteArray spaceText = QByteArray::number(space), keyText = QByteArray::number(key);
  const char* values[] = {spaceText.constData(), keyText.constData()};
  Result r(PQexecParams(conn_, sql, 2, nullptr, values, nullptr, nullptr, 0));
  if (!r || !succeeded(r.get())) fail(r.get(), QString::fromUtf8(sql));
  return PQntuples(r.get()) > 0 && PQgetvalue(r.get(), 0, 0)[0] == 't';
}

void PgConnection::holdMark(int space, int key) {
  reconnectIfLost();
  // A session's advisory locks are counted: a mark is taken once however often it is held.
  if (marks_.contains({space, key})) return;
  runMarkStatement("select pg_advisory_lock_shared($1::int4, $2::int4) is null", space, key);
  marks_.insert({space, key});
}

void PgConnection::dropMark(int space, int key) {
  if (!marks_.contains({space, key})) return;
  marks_.erase({space, key});
  reconnectIfLost();
  runMarkStatement("select pg_advisory_unlock_shared($1::int4, $2::int4)", space, key);
}

bool PgConnection::markHeldElsewhere(int space, int key) {
  reconnectIfLost();
  // A lock of two numbers is listed with them as classid and objid and 2 as objsubid.
  return runMarkStatement(
      "select exists (select 1 from pg_catalog.pg_locks where locktype = 'advisory' and granted"
      " and database = (select oid from pg_catalog.pg_database where datname = current_database())"
      " and classid = $1::int4::oid and objid = $2::int4::oid and objsubid = 2 and pid <> pg_backend_pid())",
      space, key);
}

Result PgConnection::run(const QByteArray& sql, const QString& context) {
  settle();
  Result r(PQexec(conn_, sql.constData()));
  if (!r || !succeeded(r.get())) fail(r.get(), context.isEmpty() ? QString::fromUtf8(sql) : context);
  return r;
}

Result PgConnection::runWaiting(const char* sql) {
  if (!PQsendQuery(conn_, sql)) fail(nullptr, QString::fromUtf8(sql));
  wait_.begin();
  bool cancelled = false;
  Result failure, last;
  for (;;) {
    while (PQisBusy(conn_)) {
      const qint64 waited = wait_.waitedMs();
      if (waited >= kBusyNoticeMs) wait_.tell();
      if (!cancelled && waited >= wait_.timeoutMs()) {
        // The wait ends as a refused statement, which ends the transaction too.
        if (PGcancel* cancel = PQgetCancel(conn_)) {
          char error[256];
          PQcancel(cancel, error, int(sizeof error));
          PQfreeCancel(cancel);
        }
        cancelled = true;
      }
      pollfd socket{PQsocket(conn_), POLLIN, 0};
      if (poll(&socket, 1, 20) < 0 && errno != EINTR) break;
      if (!PQconsumeInput(conn_)) break;
    }
    Result r(PQgetResult(conn_));
    if (!r) break;
    if (!succeeded(r.get())) {
      if (!failure) failure = std::move(r);
    } else {
      last = std::move(r);
    }
    if (PQstatus(conn_) == CONNECTION_BAD) break;
  }
  wait_.end();
  if (failure || PQstatus(conn_) == CONNECTION_BAD) {
    const char* state = failure ? PQresultErrorField(failure.get(), PG_DIAG_SQLSTATE) : nullptr;
    if (cancelled && state && qstrcmp(state, "57014") == 0)
      throw DbError(DbError::Kind::Statement, u"database is locked [waiting for the writers' turn]"_s,
                    DbError::Cause::Busy, place_);
    fail(failure.get(), QString::fromUtf8(sql));
  }
  return last;
}

void PgConnection::beginWithWritersLock() {
  try {
    runWaiting(kBeginWithWritersLock);
  } catch (...) {
    if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) Result(PQexec(conn_, "rollback"));
    throw;
  }
}

void PgConnection::begin(TransactionKind kind) {
  writing_ = kind == TransactionKind::Write;
  try {
    // A transaction that could not begin has done nothing: it begins on a new connection.
    onceMoreIfLost([&] {
      reconnectIfLost();
      if (kind == TransactionKind::Read)
        // One state of the database throughout, as the file's read transaction sees it.
        run("begin isolation level repeatable read");
      else
        beginWithWritersLock();
    });
  } catch (...) {
    writing_ = false;
    throw;
  }
  transactionOpen_ = true;
}

void PgConnection::commit() {
  settle();
  // A transaction one of whose statements failed is only rolled back by the server's commit,
  // which reports that as done: say it failed, and leave it for rollback().
  if (!inTransaction()) failLostInTransaction();
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR)
    throw DbError(DbError::Kind::Statement,
                  u"a statement of the transaction failed; nothing of it was saved [commit]"_s, DbError::Cause::Other,
                  place_);
  run("commit");
  transactionOpen_ = false;
  writing_ = false;
}

void PgConnection::rollback() {
  settleQuietly();
  // A setting made in the transaction is undone with it.
  plansSet_.reset();
  const bool open = inTransaction();
  transactionOpen_ = false;
  writing_ = false;
  if (open) run("rollback");
}

Result PgConnection::runPrepared(const QByteArray& name, const std::vector<const char*>& values,
                                 const std::vector<int>& lengths, const std::vector<int>& formats,
                                 const QString& context) {
  if (!sentAhead_.empty()) {
    // Sent behind the changes ahead of it, it is answered in the same round trip.
    if (!PQsendQueryPrepared(conn_, name.constData(), int(values.size()), values.data(), lengths.data(), formats.data(),
                             0))
      fail(nullptr, context);
    return settle(&context);
  }
  Result r(
      PQexecPrepared(conn_, name.constData(), int(values.size()), values.data(), lengths.data(), formats.data(), 0));
  if (!r || !succeeded(r.get())) fail(r.get(), context);
  return r;
}

void PgConnection::sendAhead(const std::shared_ptr<Prepared>& prepared, const QByteArray& name,
                             const std::vector<const char*>& values, const std::vector<int>& lengths,
                             const std::vector<int>& formats) {
  if (sentAhead_.empty() && !PQenterPipelineMode(conn_)) fail(nullptr, prepared->text.text);
  if (!PQsendQueryPrepared(conn_, name.constData(), int(values.size()), values.data(), lengths.data(), formats.data(),
                           0)) {
    // Not sent: the connection is gone. What went before is answered (or lost) all the same.
    sentAhead_.push_back(prepared);
    settle();
    fail(nullptr, prepared->text.text);
  }
  sentAhead_.push_back(prepared);
  // The server's answers wait in the connection until read: so many are read in good time.
  if (sentAhead_.size() >= kMostSentAhead) settle();
}

Result PgConnection::settle(const QString* last) {
  if (sentAhead_.empty()) return {};
  const std::vector<std::shared_ptr<Prepared>> sent = std::move(sentAhead_);
  sentAhead_.clear();
  const size_t answers = sent.size() + (last ? 1 : 0);
  Result failure, lastAnswer;
  QString failed;
  bool lost = PQpipelineSync(conn_) != 1;
  for (size_t i = 0; i < answers && !lost; ++i) {
    Result r(PQgetResult(conn_));
    if (!r) {
      lost = true;
      break;
    }
    // Each statement's answer ends with a null.
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    const QString& text = i < sent.size() ? sent[i]->text.text : *last;
    if (PQresultStatus(r.get()) == PGRES_PIPELINE_ABORTED) continue;  // not run after a failure
    if (!succeeded(r.get())) {
      if (!failure) {
        failure = std::move(r);
        failed = text;
      }
    } else if (i < sent.size()) {
      noteChange(*sent[i], r.get());
    } else {
      lastAnswer = std::move(r);
    }
  }
  // The sync's own answer closes the pipeline.
  while (!lost) {
    Result r(PQgetResult(conn_));
    if (!r || PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
  }
  PQexitPipelineMode(conn_);
  if (failure) fail(failure.get(), failed);
  if (lost || PQstatus(conn_) == CONNECTION_BAD) fail(nullptr, last ? *last : sent.back()->text.text);
  return lastAnswer;
}

void PgConnection::settleQuietly() {
  try {
    settle();
  } catch (const DbError&) {
  }
}

Result PgConnection::execute(const Prepared& prepared, const QByteArray& name, const std::vector<const char*>& values,
                             const std::vector<int>& lengths, const std::vector<int>& formats) {
  // A reader's change is refused by the server at once: it waits for no turn.
  if (!prepared.change || inTransaction() || readOnly_)
    return runPrepared(name, values, lengths, formats, prepared.text.text);
  // A change of its own is a transaction of its own: it waits for the writers' turn too.
  beginWithWritersLock();
  mayNotRunAgain();
  try {
    Result r = runPrepared(name, values, lengths, formats, prepared.text.text);
    run("commit");
    return r;
  } catch (...) {
    if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) Result(PQexec(conn_, "rollback"));
    throw;
  }
}

void PgConnection::noteChange(const Prepared& prepared, const PGresult* result) {
  if (prepared.schemaChange) forgetPrepared();
  if (!prepared.change) return;
  changes_ = std::atoi(PQcmdTuples(const_cast<PGresult*>(result)));
  const int rows = PQntuples(result);
  if (prepared.text.returnsId && rows > 0) lastId_ = std::strtoll(PQgetvalue(result, rows - 1, 0), nullptr, 10);
}

void PgConnection::forgetPrepared() {
  run("deallocate all");
  prepared_.clear();
  ++generation_;
}

std::shared_ptr<Prepared> PgConnection::prepared(const QString& sql) {
  if (auto it = prepared_.constFind(sql); it != prepared_.constEnd()) return *it;
  settle();
  auto p = std::make_shared<Prepared>();
  p->text = postgresText(sql);
  p->change = isChange(sql);
  p->schemaChange = isSchemaChange(sql);
  p->name = "q" + QByteArray::number(++nextName_);
  const QByteArray text = p->text.text.toUtf8();
  // The server works out each parameter's type from where it stands, as the compatibility
  // check prepares the texts.
  Result made(PQprepare(conn_, p->name.constData(), text.constData(), 0, nullptr));
  if (!made || !succeeded(made.get())) fail(made.get(), sql);
  Result described(PQdescribePrepared(conn_, p->name.constData()));
  if (!described || !succeeded(described.get())) fail(described.get(), sql);
  const PGresult* d = described.get();
  for (int i = 0; i < PQnparams(d); ++i) p->parameterTypes.push_back(PQparamtype(d, i));
  for (int c = 0; c < PQnfields(d); ++c) {
    p->columnTypes.push_back(PQftype(d, c));
    p->columnNames << QString::fromUtf8(PQfname(d, c));
  }
  prepared_.insert(sql, p);
  return p;
}

const Prepared::Variant& PgConnection::variant(Prepared& prepared, const std::vector<Oid>& types) {
  const QByteArray key(reinterpret_cast<const char*>(types.data()), qsizetype(types.size() * sizeof(Oid)));
  if (auto it = prepared.variants.constFind(key); it != prepared.variants.constEnd()) return *it;
  settle();
  Prepared::Variant v;
  v.name = "q" + QByteArray::number(++nextName_);
  Result made(
      PQprepare(conn_, v.name.constData(), prepared.text.text.toUtf8().constData(), int(types.size()), types.data()));
  if (!made || !succeeded(made.get())) fail(made.get(), prepared.text.text);
  Result described(PQdescribePrepared(conn_, v.name.constData()));
  if (!described || !succeeded(described.get())) fail(described.get(), prepared.text.text);
  for (int c = 0; c < PQnfields(described.get()); ++c) v.columnTypes.push_back(PQftype(described.get(), c));
  return *prepared.variants.insert(key, std::move(v));
}

std::unique_ptr<BackendStatement> PgConnection::prepare(const QString& sql) {
  return std::make_unique<PgStatement>(*this, sql);
}

bool PgConnection::tableExists(const QString& table) {
  settle();
  return onceMoreIfLost([&] {
    reconnectIfLost();
    const QByteArray name = table.toLower().toUtf8();
    const char* values[] = {name.constData()};
    Result r(PQexecParams(conn_,
                          "select 1 from pg_catalog.pg_tables where schemaname = current_schema() and tablename = $1",
                          1, nullptr, values, nullptr, nullptr, 0));
    if (!r || !succeeded(r.get())) fail(r.get(), u"tableExists"_s);
    return PQntuples(r.get()) > 0;
  });
}

QStringList PgConnection::columnNames(const QString& table) {
  settle();
  return onceMoreIfLost([&] {
    reconnectIfLost();
    const QByteArray name = table.toLower().toUtf8();
    const char* values[] = {name.constData()};
    Result r(PQexecParams(conn_,
                          "select column_name from information_schema.columns where table_schema = current_schema()"
                          " and table_name = $1 order by ordinal_position",
                          1, nullptr, values, nullptr, nullptr, 0));
    if (!r || !succeeded(r.get())) fail(r.get(), u"columnNames"_s);
    QStringList names;
    for (int i = 0; i < PQntuples(r.get()); ++i) names << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    return names;
  });
}

qint64 PgConnection::idCounter(const QString& table) {
  settle();
  return onceMoreIfLost([&] {
    reconnectIfLost();
    const QByteArray name = table.toLower().toUtf8();
    const char* values[] = {name.constData()};
    Result r(PQexecParams(conn_,
                          "select coalesce(pg_sequence_last_value(pg_get_serial_sequence(quote_ident($1), 'id')), 0)",
                          1, nullptr, values, nullptr, nullptr, 0));
    if (!r || !succeeded(r.get())) fail(r.get(), u"idCounter"_s);
    return PQntuples(r.get()) > 0 ? std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10) : 0;
  });
}

void PgConnection::setIdCounter(const QString& table, qint64 value) {
  settle();
  if (value < 1) return;  // a counter that never gave a value starts at 1 as it is
  const QByteArray name = table.toLower().toUtf8();
  const QByteArray number = wholeNumberText(value);
  const char* values[] = {name.constData(), number.constData()};
  Result r(PQexecParams(conn_, "select setval(pg_get_serial_sequence(quote_ident($1), 'id'), $2::bigint, true)", 2,
                        nullptr, values, nullptr, nullptr, 0));
  if (!r || !succeeded(r.get())) fail(r.get(), u"setIdCounter"_s);
}

std::unique_ptr<Backend> PgConnection::openReader(BusyWait& wait) {
  auto reader = std::make_unique<PgConnection>(address_, wait);
  reader->readOnly_ = true;
  reader->connect();
  return reader;
}

// The server takes many rows through its bulk copy: one text line a row, sent in large
// pieces.
class PgBulkInsert final : public BackendBulkInsert {
 public:
  PgBulkInsert(PgConnection& connection, const QString& table, const QStringList& columns) : connection_(connection) {
    QStringList names;
    for (const QString& c : columns) names << quotedName(c);
    command_ = u"copy %1 (%2) from stdin"_s.arg(quotedName(table), names.join(u','));
  }
  ~PgBulkInsert() override {
    // Left unfinished, the copy is ended as failed, which fails the caller's transaction.
    if (started_ && !finished_) PQputCopyEnd(connection_.conn_, "the copy was not finished");
    if (started_ && !finished_)
      while (PGresult* r = PQgetResult(connection_.conn_)) PQclear(r);
  }

  void add(std::span<const RawValue> row) override {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) buffer_ += '\t';
      appendCell(row[i]);
    }
    buffer_ += '\n';
    if (buffer_.size() >= kPiece) send();
  }

  void finish() override {
    send();
    if (!started_) start();
    finished_ = true;
    if (PQputCopyEnd(connection_.conn_, nullptr) != 1) connection_.fail(nullptr, command_);
    Result r(PQgetResult(connection_.conn_));
    while (PGresult* more = PQgetResult(connection_.conn_)) PQclear(more);
    if (!r || !succeeded(r.get())) connection_.fail(r.get(), command_);
  }

 private:
  static constexpr qsizetype kPiece = 1 << 20;

  static QString quotedName(const QString& name) { return u"\""_s + name.toLower().replace(u'"', u"\"\""_s) + u"\""_s; }

  void start() {
    // The copy takes the connection to itself: what was sent ahead is answered first.
    connection_.settle();
    Result r(PQexec(connection_.conn_, command_.toUtf8().constData()));
    if (!r || PQresultStatus(r.get()) != PGRES_COPY_IN) connection_.fail(r.get(), command_);
    started_ = true;
  }

  void send() {
    if (buffer_.isEmpty()) return;
    if (!started_) start();
    if (PQputCopyData(connection_.conn_, buffer_.constData(), int(buffer_.size())) != 1)
      connection_.fail(nullptr, command_);
    buffer_.clear();
  }

  // A cell in the copy's text form: \N for a null; a backslash, tab, line feed or carriage
  // return escaped; a blob as the hex form of bytea.
  void appendCell(const RawValue& v) {
    switch (v.kind) {
      case ValueKind::Null:
        buffer_ += "\\N";
        return;
      case ValueKind::Integer:
        buffer_ += wholeNumberText(v.integer);
        return;
      case ValueKind::Float:
        buffer_ += floatText(v.real);
        return;
      case ValueKind::Blob:
        buffer_ += "\\\\x";
        buffer_ += v.bytes.toByteArray().toHex();
        return;
      case ValueKind::Text:
        for (char c : v.bytes) {
          switch (c) {
            case '\\':
              buffer_ += "\\\\";
              break;
            case '\t':
              buffer_ += "\\t";
              break;
            case '\n':
              buffer_ += "\\n";
              break;
            case '\r':
              buffer_ += "\\r";
              break;
            default:
              buffer_ += c;
          }
        }
        return;
    }
  }

  PgConnection& connection_;
  QString command_;
  QByteArray buffer_;
  bool started_ = false;
  bool finished_ = false;
};

std::unique_ptr<BackendBulkInsert> PgConnection::bulkInsert(const QString& table, const QStringList& columns) {
  settle();
  return std::make_unique<PgBulkInsert>(*this, table, columns);
}

}  // namespace

QString serverPlace(const ServerAddress& address) {
  return u"postgresql://%1@%2:%3/%4"_s.arg(address.user, address.host).arg(address.port).arg(address.database);
}

std::unique_ptr<Backend> openPostgresServer(const ServerAddress& address, BusyWait& wait) {
  auto connection = std::make_unique<PgConnection>(address, wait);
  connection->connect();
  return connection;
}

}  // namespace qdb
