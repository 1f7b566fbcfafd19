#pragma once
// A generated shop of realistic size, shared by the benchmarks: a class tree with 20,000
// goods, 2,000 customers and 2,000 suppliers, 3 warehouses, and two years of movements in
// the ledger (500,000 rows) with the stock rows and goods totals they leave. Smaller and
// larger shops keep the same 25 ledger rows per goods, so that a cost that grows with the
// shop shows between sizes.
//
// The file is generated once per size and reused: later runs and other benchmarks open the
// same file.
#include <QString>
#include <memory>

class TF_DataModule;

namespace shopgen {

constexpr int kDefaultGoods = 20000;

struct ShopSize {
  int goods = kDefaultGoods;
  int customers = 2000;
  int suppliers = 2000;
  int ledgerRows = 25 * kDefaultGoods;
};

// The shop of that many goods, with 25 ledger rows per goods.
ShopSize shopOf(int goods);

// Where the shop of that many goods lives: /tmp/quarrow-bench/shop-<generator version>.mdb
// for the default size ($QUARROW_BENCH_SHOP when set), shop-<version>-<goods>.mdb for others.
QString shopPath(int goods = kDefaultGoods);

// Connects the data module's main connection to the shop of that size at the path,
// generating the file first when it is missing or was made by another version of this
// generator.
void openShop(TF_DataModule& dm, const QString& path = shopPath(), const ShopSize& size = {});

// A copy of the shop of that many goods as the program's database under `folder`
// (folder/data/jxc.mdb, the folder made the program folder), connected through a new data
// module, the system parameters loaded and the built-in admin at work; the benchmark's
// changes stay in the copy.
//
// With QUARROW_BENCH_SERVER=1 the shop is a database of the PostgreSQL server libpq's
// environment names (PGHOST, PGPORT, PGUSER; a role that may make databases), generated once
// per size as the file is, and each copy a database made from it, reached as a workstation
// reaches its server (a setting file in the folder, with the TLS setting of PGSSLMODE and
// PGSSLROOTCERT: disable unless set) and dropped once the next copy is made or the next run
// starts.
std::unique_ptr<TF_DataModule> openShopCopy(const QString& folder, int goods = kDefaultGoods);

// True when the benchmarks run on a server (QUARROW_BENCH_SERVER=1).
bool onServer();

// After a benchmark's setup has written many rows: on a server, the tables' statistics and
// visibility maps of the data module's database brought up to date, as the server's own
// autovacuum does soon after such writes (the plans and reads are then a shop's, not those of
// tables just filled); the file keeps none.
void keepStatistics();

// Fills the connected database: the schema by createAllTables, then the shop, in one
// transaction.
void generateShop(const ShopSize& size = {});

// One audited header per purchase receipt and sale of the ledger, as its audit leaves it, and
// one line per ledger row (the generator writes only their ledger rows), in one transaction.
void writeLedgerDocuments();

// The goods number and warehouse number of the generator's i-th goods and j-th warehouse.
QString goodsSn(int i);
QString warehouseSn(int j);

}  // namespace shopgen
