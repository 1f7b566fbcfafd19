#include "core/databasecopy.h"

#include <QStringList>
#include <vector>

#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "core/schema/serverschema.h"
#include "core/schema/tabledef.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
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

// Copies the table's rows; `copied` hears each batch's rows.
void copyTable(qdb::Database& source, qdb::Database& target, const TableDef& def,
               const std::function<void(int rows)>& copied) {
  const QStringList columns = sharedColumns(source, def);
  QStringList selected;
  for (const QString& c : columns) selected << u"["_s + c + u"]"_s;
  qdb::Statement read(source, u"select %1 from [%2] where id > ?1 order by id limit %3"_s.arg(
                                  selected.join(u", "_s), def.name, QString::number(kRowsAtATime)));
  qdb::BulkInsert write(target, def.name, columns);
  std::vector<qdb::RawValue> row(size_t(columns.size()));
  qint64 last = 0;
  for (int rows = kRowsAtATime; rows == kRowsAtATime;) {
    rows = 0;
    read.bindInteger(1, last);
    while (read.step()) {
      for (int c = 0; c < int(row.size()); ++c) row[size_t(c)] = read.columnRaw(c);
      write.add(row);
      last = read.columnInteger(0);
      ++rows;
    }
    copied(rows);
  }
  write.finish();
  target.setIdCounter(def.name, std::max(source.idCounter(def.name), last));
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

void copyShopRows(qdb::Database& source, qdb::Database& target, const qos::Progress& progress) {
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
  qint64 done = 0;
  for (const TableDef* def : held)
    copyTable(source, target, *def, [&](int rows) { qos::tell(progress, done += rows, total); });
  read.commit();
}

}  // namespace core
