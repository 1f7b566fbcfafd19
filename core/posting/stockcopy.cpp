/*
 * Fills and sums a connection's copy of one warehouse's stock rows. readWarehouse replaces the
 * whole copy from a query in id order, passing each row through readStockEntry; the first row
 * refused empties the copy and sets bySql, so that the sums are left to the database. addUp needs
 * its rows in that same order, since adding doubles in another order can change the last bits.
 */
#include "core/posting/stockcopy.h"

#include <cmath>

#include "core/posting/postingdb.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace posting {

bool readStockEntry(const qdb::Statement& st, int first, StockEntry& e) {
  using Kind = qdb::Statement::Kind;
  const qdb::Statement::Raw q = st.columnRaw(first), c = st.columnRaw(first + 1);
  if ((q.kind != Kind::Float && q.kind != Kind::Null) || (c.kind != Kind::Float && c.kind != Kind::Null)) return false;
  e.quantityNull = q.kind == Kind::Null;
  e.costNull = c.kind == Kind::Null;
  e.quantity = q.real;
  e.cost = c.real;
  // The file holds no value that is no finite number; the server may, and its sums keep them.
  return (e.quantityNull || std::isfinite(e.quantity)) && (e.costNull || std::isfinite(e.cost));
}

WarehouseStock addUp(const std::vector<StockEntry>& rows, SumStart start) {
  double quantity = 0, value = 0;
  bool anyQuantity = false, anyValue = false;
  // Under AtFirstValue the first value takes the place of the 0, so a lone -0.0 stays -0.0; under
  // AtZero, 0 + -0.0 gives 0.0.
  const auto add = [start](double sum, bool any, double v) { return any || start == SumStart::AtZero ? sum + v : v; };
  for (const StockEntry& e : rows) {
    if (e.quantityNull) continue;
    quantity = add(quantity, anyQuantity, e.quantity);
    anyQuantity = true;
    // A null cost makes the product null: quantity 3 without a cost adds 3 to the quantity and
    // nothing to the value.
    if (e.costNull) continue;
    value = add(value, anyValue, e.quantity * e.cost);
    anyValue = true;
  }
  return WarehouseStock{anyQuantity ? quantity : 0, anyValue ? value : 0};
}

void readWarehouse(const QString& warehouseSn, qint64 seenChange, WarehouseCopy& copy) {
  copy = WarehouseCopy{};
  copy.seenChange = seenChange;
  qdb::Statement st(db(), u"select id, kc_sl, kc_cbj from jxc_kcsp where ck_sn=?1 order by id"_s);
  st.bindText(1, warehouseSn);
  while (st.step()) {
    StockEntry e;
    e.id = st.columnInteger(0);
    if (!readStockEntry(st, 1, e)) {
      copy.bySql = true;
      copy.rows.clear();
      return;
    }
    copy.rows.push_back(e);
  }
}

}  // namespace posting
