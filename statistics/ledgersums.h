#pragma once
// The movement ledger as the goods statistics read it: the rows of some kinds (sales and
// customer returns, purchase receipts and returns) in a period, narrowed by conditions whose
// values are bound, listed one by one or summed per group. A grouping (per goods, class,
// supplier, customer, customer type, …) is data: the key it groups by, what it shows of each
// group and the tables it joins for that; the sums are named as the view and its print layout
// read them. Returns and purchase returns are stored negated, so every sum is a net figure.
// The ledger is `a`, its goods `b`.
//
// A grouped statistic sums the ledger rows first, from the ledger alone (the date index holds
// the kind, goods, warehouse, partner and amounts of each row, so that the sums of a period
// need no other page), by the ledger columns the grouping reads (and by goods where it reads
// the goods), then joins those sums to the goods and the tables the grouping reads and sums
// them per group: the goods and the joined tables are read once a sum, not once a row. A
// grouping keyed by the goods and more (a partner, a date), about one row per key, joins and
// sums the rows at once.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "queries/queryview.h"

namespace statistics {

// The ledger rows a statistic takes.
class LedgerRows {
 public:
  // Rows of the kinds (fixed texts "xs", "xt", "cj", "ct") dated within the bounds, inclusive;
  // their values named with the prefix, so that two row sets can share one statement.
  LedgerRows(const QStringList& kinds, const QString& from, const QString& to,
             const QString& prefix = QStringLiteral("v"));

  // The goods' class and every class under it; nothing for an empty number.
  LedgerRows& inClass(const QString& classSn);
  // The text within any of the columns; nothing for an empty text. Conditions on columns of
  // the ledger (`a.`) read the ledger alone, the others the goods or a joined table.
  LedgerRows& containing(const QStringList& columns, const QString& text);
  // column = value; nothing for an empty value (the same of the ledger's columns).
  LedgerRows& equal(const QString& column, const QString& value);
  // Only the warehouses the operator is bound to, while operators are bound to warehouses
  // (csCgyh "1", outside the administrator role); whole entries of ck_asn.
  LedgerRows& inOwnWarehouses();
  // A condition or join of fixed text (no value of the operator's in it): `where` on the
  // ledger's own columns (a subquery of its own aside), `whereJoined` on the goods or a joined
  // table.
  LedgerRows& where(const QString& condition);
  LedgerRows& whereJoined(const QString& condition);
  LedgerRows& join(const QString& join);

  // "jxc_goodslist a join jxc_goods b on b.g_sn = a.g_sn … where …", with the joins given
  // after the row set's own.
  QString source(const QStringList& moreJoins = {}) const;
  // The ledger's rows alone ("jxc_goodslist a where …") and what the goods and joined tables
  // add to a source of sums `a`: "[join jxc_goods b on b.g_sn = a.g_sn] … [where …]".
  QString ledgerSource() const;
  QString joinedSource(const QStringList& moreJoins = {}, bool goods = true) const;
  // The texts of the joins and the conditions on joined tables.
  QStringList joinedTexts() const { return joins_ + joinedConditions_; }
  const QVariantMap& params() const { return params_; }
  // Adds a value of the caller's, named with the prefix; returns its placeholder (":v3").
  QString bind(const QVariant& value);

 private:
  QString prefix_;
  QStringList joins_;
  QStringList conditions_;
  QStringList joinedConditions_;
  QVariantMap params_;
};

// What a grouped statistic shows of each group.
struct LedgerGrouping {
  QString key;             // "a.g_sn" (fixed text)
  QStringList shown;       // "a.g_sn", "max(a.g_name) as gname"
  QStringList joins{};     // the tables the shown columns read
  QString order{};         // empty: by the key; groups alike in it by the key
  QStringList trailing{};  // shown after the sums: "b.g_bz", "max(b.g_kc) as g_kc", hidden keys
};

// The sums of a grouped statistic under the names of its view; an empty name is not summed.
// They stand in this order: quantity, amount before tax, tax, cost, total amount, profit,
// margin (profit × 100 / the amount before tax, or the total amount, rounded to 2 decimals,
// 0 on a zero base).
struct LedgerSums {
  QString qty, net, tax, cost, total, profit, margin;
  bool marginOnTotal = false;
  // The captions of their grid columns.
  QString qtyCaption, netCaption = QStringLiteral("金额"), totalCaption, profitCaption = QStringLiteral("毛利"),
                      costCaption = QStringLiteral("总成本");
  // Purchases: the amounts are cost figures, their tax that of purchases.
  bool purchases = false;
};
// The sums of the sales statistics' own grids (sl, je, taxje, zcb, zje, lr, lrl), of the
// sales by customer and the rankings (xssl, je, taxje, zcb, xsje, xslr, lrl: cost and margin
// as asked) and of the purchase statistics (sl, je, taxje, zje).
LedgerSums saleSums();
LedgerSums rankSums(bool cost, bool profit);
LedgerSums purchaseSums();

// Each group's shown columns and sums, by the grouping's order. The ledger columns the
// grouping reads outside a max() are keys of the ledger's sums, the others are taken as their
// greatest per key.
QString groupedStatement(const LedgerRows& rows, const LedgerGrouping& grouping, const LedgerSums& sums);
// One row per ledger row with the columns named (ledger columns; "lrl" the row's margin on its
// amount before tax), newest first unless an order (fixed text over `a`) is given.
QString listedStatement(const LedgerRows& rows, const QStringList& columns, const QString& order = {});
// The group key as a grouping takes it: each term (terms are split at the commas outside
// parentheses) a term no index serves (the dialect's withoutIndex, "+a.g_sn" on the file, the
// column's collation kept), so that the engine reads the period's rows through the date index
// and sorts them, instead of walking a goods index through the whole ledger in group order.
QString unordered(const QString& key);
// The display mask of a share or margin in per cent.
inline const QString kShareMask = QStringLiteral("0.00;-0.00");
// "case when base = 0 then 0 else round(part * 100 / base, 2) end".
QString shareOf(const QString& part, const QString& base);

// The grid columns of the sums, each under the right that may see it.
QList<queries::ViewColumn> sumColumns(const LedgerSums& sums);

// The grid columns of ledger lines by name, in the order given, each with its caption, format
// and right: a sales line's prices and amounts are sale figures, a purchase line's cost
// figures. A caption given by column replaces the usual one.
QList<queries::ViewColumn> lineColumns(const QStringList& names, bool purchases,
                                       const QMap<QString, QString>& captions = {});
QStringList columnNames(const QList<queries::ViewColumn>& columns);

}  // namespace statistics
