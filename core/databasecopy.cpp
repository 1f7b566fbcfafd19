#include "core/databasecopy.h"

#include <QStringList>
#include <vector>

#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/schema/serverschema.h"
#include "core/schema/tabledef.h"
#include "core/schema/textrules.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/textrules.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace core {
namespace {

// Rows read from the source at a time, so a long ledger is never held whole.
constexpr int kRowsAtATime = 5000;

// The table's columns of today's definition that the source's table holds, `id` first.
QStringList sharedColumns(qdb::Database& source, const TableDef& def) {
  QStringList held;
  for (const QString& c : source.columnNames(def.name)) held << c.toLower();
  QStringList columns{u"id"_s};
  for (const ColumnDef& c : def.columns)
    if (held.contains(c.name.toLower())) columns << c.name;
  return columns;
}

// The UTF-8 text's characters (code points) as the engines count them.
int characters(QByteArrayView utf8) {
  int n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

// A text column of the copy: where it stands in the row, its rule, what was changed in it.
struct CheckedColumn {
  int index;
  CleanedTexts::Column changes;
};

// The text columns among those copied, with their widths.
std::vector<CheckedColumn> textColumns(const TableDef& def, const QStringList& columns) {
  std::vector<CheckedColumn> checked;
  for (const ColumnDef& c : def.columns) {
    const QString type = c.type.trimmed().toLower();
    if (declaredWidth(type) == 0 && type != u"text") continue;
    const int index = int(columns.indexOf(c.name));
    if (index > 0) checked.push_back({index, {def.name, c.name, declaredWidth(type)}});
  }
  return checked;
}

// The cell as its column's rules allow it: without NULs and cut to the width. `kept` holds the
// bytes of a changed text until the row is written.
void clean(qdb::RawValue& cell, CheckedColumn& column, QByteArray& kept) {
  if (cell.kind != qdb::ValueKind::Text) return;
  const bool hasNul = cell.bytes.contains('\0');
  const int width = column.changes.width;
  const bool tooLong = width > 0 && cell.bytes.size() > width && characters(cell.bytes) > width;
  if (!hasNul && !tooLong) return;
  ++column.changes.values;
  QString text = QString::fromUtf8(cell.bytes);
  if (hasNul) {
    text.remove(QChar(0));
    ++column.changes.withoutNuls;
  }
  if (width > 0 && qdb::textWidthOf(text) > width) {
    text = qdb::cutToWidth(text, width);
    ++column.changes.cut;
  }
  kept = text.toUtf8();
  cell.bytes = QByteArrayView(kept);
}

// Copies the table's rows; `copied` hears each batch's rows.
void copyTable(qdb::Database& source, qdb::Database& target, const TableDef& def, CleanedTexts& cleaned,
               const std::function<void(int rows)>& copied) {
  const QStringList columns = sharedColumns(source, def);
  QStringList selected;
  for (const QString& c : columns) selected << u"["_s + c + u"]"_s;
  qdb::Statement read(source, u"select %1 from [%2] where id > ?1 order by id limit %3"_s.arg(
                                  selected.join(u", "_s), def.name, QString::number(kRowsAtATime)));
  qdb::BulkInsert write(target, def.name, columns);
  std::vector<qdb::RawValue> row(size_t(columns.size()));
  std::vector<CheckedColumn> checked = textColumns(def, columns);
  std::vector<QByteArray> kept(checked.size());
  qint64 last = 0;
  for (int rows = kRowsAtATime; rows == kRowsAtATime;) {
    rows = 0;
    read.bindInteger(1, last);
    while (read.step()) {
      for (int c = 0; c < int(row.size()); ++c) row[size_t(c)] = read.columnRaw(c);
      for (size_t t = 0; t < checked.size(); ++t) clean(row[size_t(checked[t].index)], checked[t], kept[t]);
      write.add(row);
      last = read.columnInteger(0);
      ++rows;
    }
    copied(rows);
  }
  write.finish();
  target.setIdCounter(def.name, std::max(source.idCounter(def.name), last));
  for (const CheckedColumn& c : checked)
    if (c.changes.values > 0) cleaned.columns.append(c.changes);
}

}  // namespace

void createShopSchema(qdb::Database& target) {
  if (target.engine() == qdb::Engine::Postgres)
    for (const QString& statement : serverPreambleStatements()) target.exec(statement);
  for (const TableDef* def : allTableDefs()) {
    target.exec(createStatement(*def, target.engine()));
    for (const IndexDef& index : indexesOf(*def)) target.exec(index.createStatement());
  }
}

int CleanedTexts::count() const {
  int n = 0;
  for (const Column& c : columns) n += c.values;
  return n;
}

CleanedTexts copyShopRows(qdb::Database& source, qdb::Database& target, const qos::Progress& progress) {
  qdb::Transaction read(source, qdb::Transaction::Mode::Read);
  QList<const TableDef*> held;
  qint64 total = 0;
  for (const TableDef* def : allTableDefs()) {
    if (!source.tableExists(def->name)) continue;
    held << def;
    if (!progress) continue;
    qdb::Statement count(source, u"select count(*) from [%1]"_s.arg(def->name));
    if (count.step()) total += count.column(0).toLongLong();
  }
  CleanedTexts cleaned;
  qint64 done = 0;
  for (const TableDef* def : held)
    copyTable(source, target, *def, cleaned, [&](int rows) { qos::tell(progress, done += rows, total); });
  read.commit();
  // The rows in are within the rules already: the file's rules come after them, so the copy's
  // inserts don't check them once more each.
  setTextRulesOfAllTables(target);
  return cleaned;
}

}  // namespace core
