/*
 * Runs one connection, whose engine work is done by a Backend that exists only between open and
 * close. Both opens first close what was there, then set the path, get a backend and take the
 * remembered marks again. Calls that can't do without a connection throw when there is none, while
 * simple counters answer with a neutral value such as 0.
 */
#include "platform/db/database.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/db/dberror.h"
#include "platform/db/postgresbackend.h"
#include "platform/db/query.h"
#include "platform/db/sqlitebackend.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace qdb {

Database::Database() = default;

Database::~Database() {
  close();
  // The loop runs over a copy, so that a query taking itself out of queries_ can't upset the
  // iteration.
  for (Query* q : QSet<Query*>(queries_)) q->detachFromDatabase();
}

Backend& Database::backend() const {
  if (!backend_) throw DbError(DbError::Kind::Statement, u"database is not open"_s, DbError::Cause::Other, path_);
  return *backend_;
}

void Database::open(const QString& path, const QString& key) {
  close();
  path_ = QFileInfo(path).absoluteFilePath();
  // If this throws, backend_ stays null: the connection is closed, but path_ already names the new
  // file.
  backend_ = openSqliteFile(path_, key, busy_);
  for (const auto& f : functions_) backend_->installFunction(*f);
  holdMarksAgain();
}

void Database::open(const ServerAddress& address) {
  close();
  path_ = serverPlace(address);
  backend_ = openPostgresServer(address, busy_);
  server_ = address;
  server_->password.clear();
  // The server's schema gives its statements the program's functions.
  holdMarksAgain();
}

std::unique_ptr<Database> Database::openReader() {
  if (!backend_) throw DbError(DbError::Kind::File, u"not open"_s, DbError::Cause::CantOpen, path_);
  auto reader = std::make_unique<Database>();
  reader->path_ = path_;
  reader->busy_.setTimeoutMs(busy_.timeoutMs());
  // The reader's backend gets the reader's own busy_, so two threads don't share the state of one
  // wait.
  reader->backend_ = backend_->openReader(reader->busy_);
  return reader;
}

bool Database::readsBesideWrites() { return backend().readsBesideWrites(); }

void Database::close() {
  server_.reset();
  if (!backend_) return;
  for (Query* q : QSet<Query*>(queries_)) q->close();
  // Queries and cached statements are let go before the backend they were prepared on. References
  // handed out by cached() are dead from here on.
  cache_.clear();
  backend_.reset();
  depth_ = 0;
  doomedLevel_ = 0;
}

void Database::exec(const QString& sql, const QVariantMap& params) {
  Statement st(*this, sql);
  st.run(params);
}

qint64 Database::lastInsertId() const { return backend_ ? backend_->lastInsertId() : 0; }

int Database::changes() const { return backend_ ? backend_->changes() : 0; }

// Two uses of the same text share one Statement, and the second call resets it: a loop still
// stepping through the first loses its place.
Statement& Database::cached(const QString& sql) {
  const std::string key = sql.toStdString();
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, std::make_unique<Statement>(*this, sql)).first;
  it->second->reset();
  return *it->second;
}

void Database::registerFunction(const QString& name, int argCount, ScalarFunction fn) {
  functions_.push_back(std::make_unique<SqlFunction>(SqlFunction{name, argCount, std::move(fn), nullptr}));
  if (backend_) backend_->installFunction(*functions_.back());
}

void Database::registerNumberFunction(const QString& name, int argCount, NumberFunction fn) {
  functions_.push_back(std::make_unique<SqlFunction>(SqlFunction{name, argCount, {}, fn}));
  if (backend_) backend_->installFunction(*functions_.back());
}

// The backend goes first, so a mark it refuses by throwing is not remembered. With no connection
// the mark is only noted, and taken at the next open.
void Database::holdMark(int space, int key) {
  if (backend_) backend_->holdMark(space, key);
  marks_.insert({space, key});
}

void Database::dropMark(int space, int key) {
  if (backend_) backend_->dropMark(space, key);
  marks_.erase({space, key});
}

void Database::dropMarks(int space) {
  // dropMark erases from marks_, which would invalidate the iterator of a loop over it, so the
  // keys are collected first.
  std::vector<int> keys;
  for (const auto& [s, key] : marks_)
    if (s == space) keys.push_back(key);
  for (const int key : keys) dropMark(space, key);
}

bool Database::markHeldElsewhere(int space, int key) { return backend().markHeldElsewhere(space, key); }

// Needs an open backend, as it doesn't test for one; both opens call it last.
void Database::holdMarksAgain() {
  for (const auto& [space, key] : marks_) backend_->holdMark(space, key);
}

bool Database::isWritable() const { return backend_ && backend_->isWritable(); }

bool Database::tableExists(const QString& table) { return backend().tableExists(table); }

QStringList Database::columnNames(const QString& table) { return backend().columnNames(table); }

int Database::backgroundCheckpoints() const { return backend_ ? backend_->backgroundCheckpoints() : -1; }

PageCounters Database::pageCounters() const { return backend_ ? backend_->pageCounters() : PageCounters{}; }

void Database::countStatements(bool on) {
  if (on)
    costs_ = std::make_unique<QHash<QString, StatementCost>>();
  else
    costs_.reset();
}

std::vector<StatementCost> Database::statementCosts() const {
  std::vector<StatementCost> costs;
  if (!costs_) return costs;
  for (const StatementCost& c : *costs_) costs.push_back(c);
  // QHash has no fixed order, so equal page counts are ordered by text: of statements with 9, 2
  // and 9 pages, the two nines come first, sorted by their SQL.
  std::sort(costs.begin(), costs.end(), [](const StatementCost& a, const StatementCost& b) {
    return a.pagesRead != b.pagesRead ? a.pagesRead > b.pagesRead : a.sql < b.sql;
  });
  return costs;
}

}  // namespace qdb
