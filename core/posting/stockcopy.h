#pragma once
// A connection's copy of one warehouse's stock rows, which the engines' caches of the stock
// totals keep (filestockcopies.h, serverstockcopies.h).
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <vector>

#include "core/posting/stocktotals.h"

namespace qdb {
class Statement;
}

namespace posting {

struct StockEntry {
  qint64 id = 0;
  double quantity = 0, cost = 0;
  bool quantityNull = false, costNull = false;
};

struct WarehouseCopy {
  std::vector<StockEntry> rows;  // in id order
  qint64 seenChange = 0;         // the last change-log entry applied to the rows
  qint64 token = 0;              // what the connection's token table holds for the warehouse while the rows are good
  bool bySql = false;            // a row holds what the copy does not add up as the database does

  // The row read again: in its place by id, replacing the one held.
  void put(const StockEntry& e) {
    const auto at = find(e.id);
    if (at != rows.end() && at->id == e.id)
      *at = e;
    else
      rows.insert(at, e);
  }
  void remove(qint64 id) {
    const auto at = find(id);
    if (at != rows.end() && at->id == id) rows.erase(at);
  }

 private:
  std::vector<StockEntry>::iterator find(qint64 id) {
    return std::lower_bound(rows.begin(), rows.end(), id, [](const StockEntry& e, qint64 v) { return e.id < v; });
  }
};

// Where an engine's sum() starts: at 0 (the file), or at the first value that is not null (the
// server), which differ only for -0.
enum class SumStart { AtZero, AtFirstValue };

// The sums over the rows as the engine's sum() adds up floats, in id order: a null left out,
// and 0 when nothing was added.
WarehouseStock addUp(const std::vector<StockEntry>& rows, SumStart start);

// Reads kc_sl and kc_cbj of the current row from column `first`; false when one holds what
// the copy does not add up as the database does: on the file, something else than a real or
// null; on the server as well, a value that is no finite number.
bool readStockEntry(const qdb::Statement& st, int first, StockEntry& e);

// The warehouse's rows read afresh, in id order, the change log seen up to `seenChange`; where
// a row cannot be read, the copy leaves the sums to the database.
void readWarehouse(const QString& warehouseSn, qint64 seenChange, WarehouseCopy& copy);

}  // namespace posting
