#pragma once
// A small shop for the cases of a shop's database on a server: the till's warehouse "100001"
// with two goods of 100 each, the walk-in customer, a salesperson and a supplier; receipts
// audited into the warehouse as the back office posts them; and what a database holds of the
// shop's sales and receipts. The till's sales of the shop are the till program's: its test
// program runs them as a child (startShopTill).
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qdb {
class Database;
}

namespace servershop {

constexpr int kReceivedEach = 3;  // of each goods on every receipt
constexpr double kStockBefore = 100;

// The shop's rows in the database of the main connection.
void stockTheShop();
// Writes and audits receipt `n` of both goods from the supplier, paying `paid` of the due 6.
void auditReceipt(int n, double paid);
// The goods' numbers.
QStringList goods();
// The warehouse of the till.
QString tillWarehouse();

// Starts the till of the shop as a program of its own, in the program folder with the setting
// of the environment: it sells one of each goods a sale, each scanned into working lines and
// paid in cash through the payment's save, says "ready" first, stops selling after `sales`
// sales (0: until the stop file appears), then says how many and stays connected until the
// quit file appears (none: it ends).
void startShopTill(QProcess& till, const QString& folder, int sales, const QString& stopFile, const QString& quitFile);

// The sales, receipts and stock as a text: till sales, audited retail sales and their till
// lines, the ledger's sold and received quantity of each goods, and whether each goods' stock
// row stands where the ledger says ("=" or "≠" with both figures), of the connection's database.
QString stockAndLedger(qdb::Database& db);
// The number of till sales in the database of the main connection.
int tillSales();

// Drops every database of the server named after the database and an underscore: the account
// sets and their catalogue that a case made beside its own database.
void dropDatabasesBeside(const QString& database);

}  // namespace servershop
