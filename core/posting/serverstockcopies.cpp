#include "core/posting/serverstockcopies.h"

#include <map>

#include "core/posting/postingdb.h"
#include "core/posting/stockcopy.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {
namespace {

// Beyond this many changed rows, reading the warehouse afresh is cheaper than row by row.
constexpr int kRereadLimit = 2000;
// The log is cleared down to its last kLogKept entries once it holds kLogClearedAt.
constexpr qint64 kLogKept = 5000;
constexpr qint64 kLogClearedAt = 10000;

// The shared objects: the log, the mark up to which it was cleared, and the triggers that write
// it (a statement's rows once each, a row moved to another warehouse under both; a truncation
// as one entry of no row). The function finds the log where it was made, whatever the search
// path of the connection whose statement fires it. A table the program inserts into has an id,
// as every table of the shop has (the server's inserts return it).
const char* const kSharedObjects[] = {
    "create table if not exists quarrow_kcsp_changes (seq bigserial primary key, id bigint, ck_sn citext)",
    "create table if not exists quarrow_kcsp_cleared (id integer primary key, seq bigint not null)",
    "insert into quarrow_kcsp_cleared (id, seq) select 1, 0 where not exists (select 1 from quarrow_kcsp_cleared)",
    "create or replace function quarrow_log_kcsp_changes() returns trigger language plpgsql "
    "set search_path from current as $$ begin "
    "if tg_op = 'TRUNCATE' then insert into quarrow_kcsp_changes (id, ck_sn) values (null, null); "
    "elsif tg_op = 'INSERT' then insert into quarrow_kcsp_changes (id, ck_sn) select id, ck_sn from new_rows; "
    "elsif tg_op = 'DELETE' then insert into quarrow_kcsp_changes (id, ck_sn) select id, ck_sn from old_rows; "
    "else insert into quarrow_kcsp_changes (id, ck_sn) select id, ck_sn from old_rows union "
    "select id, ck_sn from new_rows; end if; return null; end $$",
    "create or replace trigger quarrow_kcsp_inserted after insert on jxc_kcsp referencing new table as new_rows "
    "for each statement execute function quarrow_log_kcsp_changes()",
    "create or replace trigger quarrow_kcsp_updated after update on jxc_kcsp referencing old table as old_rows "
    "new table as new_rows for each statement execute function quarrow_log_kcsp_changes()",
    "create or replace trigger quarrow_kcsp_deleted after delete on jxc_kcsp referencing old table as old_rows "
    "for each statement execute function quarrow_log_kcsp_changes()",
    "create or replace trigger quarrow_kcsp_truncated after truncate on jxc_kcsp for each statement "
    "execute function quarrow_log_kcsp_changes()",
};

// What the copies stand on, asked in one statement that runs whatever exists: the
// connection's token table, the stock table, its four triggers (their oids, each made anew
// when dropped and made again) and the log.
constexpr char kObjectsState[] =
    "select to_regclass('pg_temp.quarrow_kcsp_copies') is not null, "
    "coalesce(to_regclass('jxc_kcsp')::oid::bigint, 0), "
    "t.triggers, t.oids, "
    "to_regclass('quarrow_kcsp_changes') is not null and to_regclass('quarrow_kcsp_cleared') is not null "
    "from (select count(*) triggers, coalesce(string_agg(oid::text, ',' order by tgname), '') oids from pg_trigger "
    "where tgrelid = to_regclass('jxc_kcsp') and tgname in ('quarrow_kcsp_inserted', 'quarrow_kcsp_updated', "
    "'quarrow_kcsp_deleted', 'quarrow_kcsp_truncated')) t";

struct ConnectionCopies {
  const qdb::Database* connection = nullptr;
  qint64 stockTable = 0;
  QString triggers;
  bool installRefused = false;
  qint64 lastToken = 0;
  std::map<QString, WarehouseCopy> warehouses;
};

ConnectionCopies& copies() {
  static ConnectionCopies c;
  return c;
}

// Makes the shared objects where one is missing, in a savepoint: where the server refuses
// (a user without the right to make them), the copies are not used on this connection.
bool installShared(ConnectionCopies& cc) {
  if (cc.installRefused) return false;
  try {
    qdb::Transaction made(db());
    for (const char* sql : kSharedObjects) run(QString::fromLatin1(sql));
    made.commit();
    return true;
  } catch (const qdb::DbError&) {
    cc.installRefused = true;
    return false;
  }
}

// False when the copies cannot be used; drops them all when what they were read from is gone.
bool checkObjects(ConnectionCopies& cc) {
  Row state = firstRow(QString::fromLatin1(kObjectsState));
  if (state.size() < 5) return false;
  if (state[2].toInt() != 4 || state[4].toInt() == 0) {
    if (!installShared(cc)) return false;
    state = firstRow(QString::fromLatin1(kObjectsState));
    if (state.size() < 5 || state[2].toInt() != 4 || state[4].toInt() == 0) return false;
  }
  if (state[0].toInt() == 0) {
    run(u"create temp table if not exists quarrow_kcsp_copies (id serial, ck_sn text primary key, token bigint)"_s);
    cc.warehouses.clear();
  }
  const qint64 table = state[1].toLongLong();
  const QString triggers = state[3].toString();
  if (cc.connection != &db() || table != cc.stockTable || triggers != cc.triggers) {
    cc.warehouses.clear();
    cc.connection = &db();
    cc.stockTable = table;
    cc.triggers = triggers;
  }
  return true;
}

struct LogState {
  qint64 token = 0;    // what the connection's token table holds for the warehouse
  qint64 cleared = 0;  // the log holds no entry at or below this
  qint64 last = 0;     // the log's last entry
};

LogState logState(const QString& warehouseSn) {
  const Row r = firstRow(
      u"select (select token from quarrow_kcsp_copies where ck_sn=:w), (select max(seq) from quarrow_kcsp_cleared), "
      u"(select coalesce(max(seq), 0) from quarrow_kcsp_changes)"_s,
      {{u"w"_s, warehouseSn}});
  return LogState{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong()};
}

// Reads the warehouse's rows logged since the copy last looked; false when it is better read
// afresh (a truncation, or too many rows).
bool applyChanges(const QString& warehouseSn, WarehouseCopy& copy, qint64 lastChange) {
  qdb::Statement changed(
      db(),
      u"select l.id, k.id is not null, k.kc_sl, k.kc_cbj from (select distinct id from quarrow_kcsp_changes "
      u"where seq>?1 and seq<=?2 and (ck_sn=?3 or id is null)) l left join jxc_kcsp k on k.id=l.id and "
      u"k.ck_sn=?3 order by l.id"_s);
  changed.bindInteger(1, copy.seenChange);
  changed.bindInteger(2, lastChange);
  changed.bindText(3, warehouseSn);
  int count = 0;
  while (changed.step()) {
    if (changed.isNull(0) || ++count > kRereadLimit) return false;
    const qint64 id = changed.columnInteger(0);
    if (changed.columnInteger(1) == 0) {
      copy.remove(id);
      continue;
    }
    StockEntry e;
    e.id = id;
    if (!readStockEntry(changed, 2, e)) return false;
    copy.put(e);
  }
  copy.seenChange = lastChange;
  return true;
}

// Records in the connection's token table that the copy is good as of this transaction (a
// rollback takes the record back), and clears the log's oldest entries once it grows long.
void markCurrent(ConnectionCopies& cc, const QString& warehouseSn, WarehouseCopy& copy, const LogState& log) {
  copy.token = ++cc.lastToken;
  run(u"insert into quarrow_kcsp_copies (ck_sn, token) values (:w, :t) on conflict (ck_sn) do update set "
      u"token=excluded.token"_s,
      {{u"w"_s, warehouseSn}, {u"t"_s, copy.token}});
  if (log.last - log.cleared < kLogClearedAt) return;
  const qint64 upTo = log.last - kLogKept;
  run(u"delete from quarrow_kcsp_changes where seq<=:s"_s, {{u"s"_s, upTo}});
  run(u"update quarrow_kcsp_cleared set seq=:s"_s, {{u"s"_s, upTo}});
}

class ServerStockCopies final : public StockTotalsCache {
 public:
  // The log's state is read before the rows: an entry written after it is read again next time.
  WarehouseStock totals(const QString& warehouseSn) override {
    // Outside a transaction the writers do not wait for this one: the sums by the statement.
    if (db().transactionDepth() == 0) return warehouseStockTotalsBySql(warehouseSn);
    ConnectionCopies& cc = copies();
    if (!checkObjects(cc)) return warehouseStockTotalsBySql(warehouseSn);
    WarehouseCopy& copy = cc.warehouses[warehouseSn];
    const LogState log = logState(warehouseSn);
    const bool current = !copy.bySql && copy.token != 0 && log.token == copy.token && copy.seenChange >= log.cleared;
    if (!current || !applyChanges(warehouseSn, copy, log.last)) readWarehouse(warehouseSn, log.last, copy);
    markCurrent(cc, warehouseSn, copy, log);
    return copy.bySql ? warehouseStockTotalsBySql(warehouseSn) : addUp(copy.rows, SumStart::AtFirstValue);
  }
};

}  // namespace

StockTotalsCache& serverStockCopies() {
  static ServerStockCopies cache;
  return cache;
}

}  // namespace posting
