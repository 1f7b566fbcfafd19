#include "documents/entrystate.h"

#include <QSet>
#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/sqlnames.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/unsyncedwrite.h"

using namespace Qt::StringLiterals;

namespace docs {

qint64 insertRow(const QString& table, const QVariantMap& columns) {
  QStringList names, params;
  QVariantMap bound;
  int i = 0;
  for (auto it = columns.begin(); it != columns.end(); ++it, ++i) {
    names << plainName(it.key());
    params << u":v%1"_s.arg(i);
    bound.insert(u"v%1"_s.arg(i), it.value());
  }
  // A table is written with the same columns again and again (a line per scan, a staged row
  // per goods): the statement is prepared once per connection.
  qdb::Database& db = F_DataModule->ADOConn;
  db.cached(u"insert into [%1] (%2) values (%3)"_s.arg(plainName(table), names.join(u", "_s), params.join(u", "_s)))
      .run(bound);
  return db.lastInsertId();
}

namespace {

// The entry reads and moves lines by their number on every scan; older databases have no
// index there. Created once per table and run.
void ensureNumberIndex(const QString& table, const QString& column) {
  static QSet<QString> done;
  const QString key = table + u'.' + column;
  if (done.contains(key)) return;
  execSql(u"create index if not exists [%1_%2] on [%1] ([%2])"_s.arg(plainName(table), plainName(column)));
  done.insert(key);
}

// The entry's own lines under its number: its operator's, of its window.
const QString kOwnLines = u"a_name = :op and a_window = :win"_s;

}  // namespace

QVariantMap EntryState::ownLines() const {
  return {{u"no"_s, number_}, {u"op"_s, curOperatorName}, {u"win"_s, window_.mark()}};
}

void EntryState::setNumber(const QString& number) {
  number_ = number;
  window_.holdNumber(kind_.tables.lines, number);
}

void EntryState::takeNumber(const QString& number) {
  const DocumentTables& t = kind_.tables;
  setNumber(takeUpLeftLines(t.lines, t.number, number, window_) ? number : freeNumberFor(date_));
}

void EntryState::reset(const QString& date) {
  ensureNumberIndex(kind_.tables.lines, kind_.tables.number);
  ensureNumberIndex(kind_.tables.header, kind_.tables.number);
  date_ = date;
  const DocumentTables& t = kind_.tables;
  takeNumber(nextDocNoForDate(kind_.numbering.resetFromLines ? t.lines : t.header, t.number, kind_.prefix, date));
  if (kind_.numbering.resetPurgesLeftovers) discardLines();
}

void EntryState::changeDate(const QString& date) {
  date_ = date;
  const DocumentTables& t = kind_.tables;
  QString next = nextDocNoForDate(t.header, t.number, kind_.prefix, date);
  if (next != number_ && !takeDocNo(t.lines, t.number, next, window_))
    next = nextDocNoForDate(t.lines, t.number, kind_.prefix, date);
  if (next != number_) moveLinesTo(next);
}

bool EntryState::leaveTakenNumber() {
  const DocumentTables& t = kind_.tables;
  if (takeDocNo(t.lines, t.number, number_, window_)) return false;
  setNumber(nextDocNoForDate(t.lines, t.number, kind_.prefix, date_));
  return true;
}

QString freeDocumentNumber(const QString& headerTable, const QString& lineTable, const QString& numberColumn,
                           const QString& prefix, const QString& date) {
  // The larger of the two draws is free in both tables: the line table's draw skips every
  // number that holds lines, the header table's every saved one.
  const QString overLines = nextDocNoForDate(lineTable, numberColumn, prefix, date);
  const QString overHeaders = nextDocNoForDate(headerTable, numberColumn, prefix, date);
  return overLines > overHeaders ? overLines : overHeaders;
}

QString redatedNumber(const QString& headerTable, const QString& lineTable, const QString& numberColumn,
                      const QString& prefix, const QString& ownNo, const QString& proposedNo, const QString& date) {
  if (proposedNo == ownNo) return ownNo;
  const QVariantMap p{{u"no"_s, proposedNo}};
  for (const QString& table : {headerTable, lineTable})
    if (!queryValue(u"select 1 from [%1] where [%2] = :no limit 1"_s.arg(plainName(table), plainName(numberColumn)), p)
             .isEmpty())
      return freeDocumentNumber(headerTable, lineTable, numberColumn, prefix, date);
  return proposedNo;
}

QString EntryState::freeNumberFor(const QString& date) const {
  const DocumentTables& t = kind_.tables;
  return freeDocumentNumber(t.header, t.lines, t.number, kind_.prefix, date);
}

bool EntryState::claimNumberForSave() {
  const DocumentTables& t = kind_.tables;
  const QVariantMap p = ownLines();
  const bool saved =
      !queryValue(u"select 1 from [%1] where [%2] = :no limit 1"_s.arg(plainName(t.header), plainName(t.number)), p)
           .isEmpty();
  // Lines of another operator or another window under the number would be saved and posted
  // with ours.
  if (!saved && !othersLinesUnder(t.lines, t.number, number_, window_)) return false;
  moveLinesTo(freeNumberFor(date_));
  return true;
}

int EntryState::lineCount() const {
  const DocumentTables& t = kind_.tables;
  // Asked at every scan: the statement is prepared once per connection.
  qdb::Statement& count = F_DataModule->ADOConn.cached(
      u"select count(*) from [%1] where [%2] = :no and %3"_s.arg(plainName(t.lines), plainName(t.number), kOwnLines));
  int lines = 0;
  try {
    count.bind(ownLines());
    if (count.step()) lines = count.column(0).toInt();
  } catch (...) {
    count.reset();
    throw;
  }
  count.reset();
  return lines;
}

int EntryState::goodsCount() const {
  const DocumentTables& t = kind_.tables;
  const QString goods = plainName(kind_.lineGoods);
  return queryValue(u"select count(distinct [%1]) from [%2] where [%3] = :no and %4 and [%1] <> '00000000'"_s.arg(
                        goods, plainName(t.lines), plainName(t.number), kOwnLines),
                    ownLines())
      .toInt();
}

namespace {

// The entry's lines are its working rows until the save: a line written on its own (a scan)
// need not wait for the disk. WAL keeps the file sound without it, and the connection's next
// synced commit (the save's) makes the line durable with it.
class UnsyncedLineWrite : public qdb::UnsyncedWrite {
 public:
  UnsyncedLineWrite() : qdb::UnsyncedWrite(F_DataModule->ADOConn) {}
};

}  // namespace

qint64 EntryState::appendLine(QVariantMap columns) const {
  columns.insert(kind_.tables.number, number_);
  columns.insert(u"a_name"_s, curOperatorName);
  columns.insert(u"a_window"_s, window_.mark());
  const UnsyncedLineWrite unsynced;
  return insertRow(kind_.tables.lines, columns);
}

qint64 EntryState::appendFirstLine(QVariantMap columns, bool& moved) {
  const UnsyncedLineWrite unsynced;
  qdb::Transaction tx(F_DataModule->ADOConn);
  moved = leaveTakenNumber();
  const qint64 id = appendLine(std::move(columns));
  tx.commit();
  return id;
}

void EntryState::discardLines() const {
  const DocumentTables& t = kind_.tables;
  execSql(u"delete from [%1] where [%2] = :no and %3"_s.arg(plainName(t.lines), plainName(t.number), kOwnLines),
          ownLines());
}

void EntryState::moveLinesTo(const QString& number) {
  const DocumentTables& t = kind_.tables;
  QVariantMap p = ownLines();
  p.insert(u"new"_s, number);
  execSql(
      u"update [%1] set [%2] = :new where [%2] = :no and %3"_s.arg(plainName(t.lines), plainName(t.number), kOwnLines),
      p);
  setNumber(number);
}

bool DateGuard::mustAsk(const QString& date, const QString& today) const {
  return state_ == State::Quiet && date > today;
}

bool DateGuard::settle() {
  const bool backToToday = state_ == State::Refused;
  state_ = State::Quiet;
  return backToToday;
}

QString futureDateQuestion(const QString& date, const QString& today) {
  return u"您选择的日期："_s + date + u"，\r\n\r\n大于计算机的当前日期："_s + today + u"，\r\n\r\n确认继续吗？"_s;
}

}  // namespace docs
