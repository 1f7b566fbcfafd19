#include "core/posting/filestockcopies.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/posting/postingdb.h"
#include "core/posting/stockcopy.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace posting {
namespace {

// Beyond this many changed rows, reading the warehouse afresh is cheaper than row by row.
constexpr int kRereadLimit = 2000;

// The connection's own objects: the change log (the id and warehouse of each changed row, a
// row moved to another warehouse logged under both; its warehouses compare without case, so
// a copy finds at least every row that the stock table's own comparison gives it), the tokens of the copies in use, and
// the triggers that write the log. They live in the connection's temp schema, so they are not in the file and vanish
// with the connection; being tables of a database, the log and the tokens are rolled back with the transaction that
// wrote them.
const char* const kTempObjects[] = {
    "create temp table if not exists quarrow_kcsp_changes (seq integer primary key autoincrement, id integer, "
    "ck_sn collate nocase)",
    "create temp table if not exists quarrow_kcsp_copies (ck_sn text primary key, token integer)",
    "create temp trigger if not exists quarrow_kcsp_inserted after insert on main.jxc_kcsp begin "
    "insert into quarrow_kcsp_changes (id, ck_sn) values (new.id, new.ck_sn); end",
    "create temp trigger if not exists quarrow_kcsp_deleted after delete on main.jxc_kcsp begin "
    "insert into quarrow_kcsp_changes (id, ck_sn) values (old.id, old.ck_sn); end",
    "create temp trigger if not exists quarrow_kcsp_updated after update of id, ck_sn, kc_sl, kc_cbj on main.jxc_kcsp "
    "begin insert into quarrow_kcsp_changes (id, ck_sn) values (old.id, old.ck_sn); "
    "insert into quarrow_kcsp_changes (id, ck_sn) select new.id, new.ck_sn "
    "where new.id<>old.id or new.ck_sn is not old.ck_sn; end",
};
constexpr int kTempObjectCount = int(sizeof(kTempObjects) / sizeof(kTempObjects[0]));

struct ConnectionCopies {
  const qdb::Database* connection = nullptr;
  qint64 dataVersion = -1;
  qint64 schemaVersion = -1;
  qint64 lastToken = 0;
  std::map<QString, WarehouseCopy> warehouses;  // erasing one copy leaves references to the others good
};

ConnectionCopies& copies() {
  static ConnectionCopies c;
  return c;
}

qint64 integerValue(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toLongLong(); }

// Drops every copy when the temp objects are missing (a new connection), another connection
// has committed, or the schema changed (a stock table made anew has no triggers).
void checkConnection(ConnectionCopies& cc) {
  const qint64 objects = integerValue(QStringLiteral(
      "select count(*) from sqlite_temp_master where name in ('quarrow_kcsp_changes', 'quarrow_kcsp_copies', "
      "'quarrow_kcsp_inserted', 'quarrow_kcsp_deleted', 'quarrow_kcsp_updated')"));
  const qint64 schema = integerValue(QStringLiteral("pragma main.schema_version"));
  const qint64 data = integerValue(QStringLiteral("pragma main.data_version"));
  if (objects == kTempObjectCount && cc.connection == &db() && schema == cc.schemaVersion && data == cc.dataVersion)
    return;
  for (const char* sql : kTempObjects) run(QString::fromLatin1(sql));
  cc.warehouses.clear();
  cc.connection = &db();
  cc.schemaVersion = integerValue(QStringLiteral("pragma main.schema_version"));
  cc.dataVersion = data;
}

qint64 lastChange() { return integerValue(QStringLiteral("select ifnull(max(seq),0) from quarrow_kcsp_changes")); }

// Reads the warehouse's rows changed since the copy was made or last brought up to date;
// false when it is better read afresh.
bool applyChanges(const QString& warehouseSn, WarehouseCopy& copy) {
  std::vector<qint64> changed;
  {
    qdb::Statement log(db(), u"select distinct id from quarrow_kcsp_changes where seq>?1 and ck_sn=?2 order by id"_s);
    log.bindInteger(1, copy.seenChange);
    log.bindText(2, warehouseSn);
    while (log.step()) {
      changed.push_back(log.columnInteger(0));
      if (int(changed.size()) > kRereadLimit) return false;
    }
  }
  const qint64 seen = lastChange();
  qdb::Statement row(db(), u"select kc_sl, kc_cbj from jxc_kcsp where id=?1 and ck_sn=?2"_s);
  row.bindText(2, warehouseSn);
  for (const qint64 id : changed) {
    row.reset();
    row.bindInteger(1, id);
    if (row.step()) {
      StockEntry e;
      e.id = id;
      if (!readStockEntry(row, 0, e)) return false;
      copy.put(e);
    } else {
      copy.remove(id);
    }
  }
  copy.seenChange = seen;
  return true;
}

// Records in the connection's token table that the copy is good as of this transaction; a
// rollback takes the record back, and the copy no longer matches it. The change log is kept
// from the oldest entry that a copy still needs; a copy that lags too far is dropped, as it
// would be read afresh anyway.
void markCurrent(ConnectionCopies& cc, const QString& warehouseSn, WarehouseCopy& copy) {
  copy.token = ++cc.lastToken;
  run(QStringLiteral("insert or replace into quarrow_kcsp_copies (ck_sn, token) values (:w, :t)"),
      {{QStringLiteral("w"), warehouseSn}, {QStringLiteral("t"), copy.token}});
  qint64 oldest = copy.seenChange;
  for (auto other = cc.warehouses.begin(); other != cc.warehouses.end();) {
    if (copy.seenChange - other->second.seenChange > kRereadLimit) {
      other = cc.warehouses.erase(other);
      continue;
    }
    oldest = std::min(oldest, other->second.seenChange);
    ++other;
  }
  run(QStringLiteral("delete from quarrow_kcsp_changes where seq<=:s"), {{QStringLiteral("s"), oldest}});
}

bool copyIsCurrent(const QString& warehouseSn, const WarehouseCopy& copy) {
  return copy.token != 0 && integerValue(QStringLiteral("select token from quarrow_kcsp_copies where ck_sn=:w"),
                                         {{QStringLiteral("w"), warehouseSn}}) == copy.token;
}

class FileStockCopies final : public StockTotalsCache {
 public:
  WarehouseStock totals(const QString& warehouseSn) override {
    ConnectionCopies& cc = copies();
    checkConnection(cc);
    WarehouseCopy& copy = cc.warehouses[warehouseSn];
    if (copy.bySql || !copyIsCurrent(warehouseSn, copy) || !applyChanges(warehouseSn, copy))
      readWarehouse(warehouseSn, lastChange(), copy);
    // The reference stays good through markCurrent: it may drop other warehouses' copies only.
    markCurrent(cc, warehouseSn, copy);
    return copy.bySql ? warehouseStockTotalsBySql(warehouseSn) : addUp(copy.rows, SumStart::AtZero);
  }
};

}  // namespace

StockTotalsCache& fileStockCopies() {
  static FileStockCopies cache;
  return cache;
}

}  // namespace posting
