#pragma once
// The stock check (库存核对) and the stock sync (库存同步): the goods and warehouses whose stock
// differs from the balance of their last ledger row (the greatest date, then the greatest id),
// and the six ways of making the two agree for exactly those rows.
//
// Which stock is compared: the book stock kc_zsl while goods receipt or goods issue is a
// separate step (csSprk or csSpck, "two-stock mode"), else the physical stock kc_sl. A balance
// is moved by appending a ledger row of kind qc dated today ("同步", note "库存同步") that
// carries the difference at the goods' cost of today; earlier rows stay as they are.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include "core/stocktools/ledgerrecompute.h"

namespace stocktools {

// csSprk or csSpck on: book and physical stock can differ.
bool twoStockMode();

struct StockCheckTerms {
  QString warehouse;  // a warehouse key; empty or "-1": every warehouse
  QString key;        // the search text as the field gives it (trimmed, safeText); empty: none
};

// Replaces the operator's scratch rows (jxc_jxchz.id2) by the id of the last ledger row of
// each goods with a stock row in the warehouse (or in any), in one transaction. The id goes
// into the integer column, which meets the ledger's id through its index on either engine (a
// server compares an id with a number column as two numbers, which no index of ids serves).
void collectStockCheckRows(const QString& warehouse, const QString& operatorName);
// The check list over those rows: each goods and warehouse whose compared stock differs from
// the balance, by goods number; the key a contains-match on the goods' number, name, short
// code, specification and colour and the ledger row's warehouse name.
QString stockCheckStatement(const StockCheckTerms& terms, const QString& operatorName, QVariantMap& params);

enum class SyncDirection {
  LedgerToStock,  // 用结存数量替换当前库存数量: kc_sl and kc_zsl = the balance
  StockToLedger,  // 用当前库存数量替换结存数量: kc_zsl = kc_sl, the balance = kc_sl
  LedgerToBook,   // 用结存数量替换帐面库存数量: kc_zsl = the balance
  BookToLedger,   // 用帐面库存数量替换结存数量: the balance = kc_zsl
  StockToBook,    // 用当前库存数量替换帐面库存数量: kc_zsl = kc_sl
  BookToStock,    // 用帐面库存数量替换当前库存数量: kc_sl = kc_zsl
};
// The directions of the mode with their captions, in the order the sync offers them.
QList<QPair<SyncDirection, QString>> syncDirections(bool twoStock);

// Runs the check afresh and brings every listed row into line by the direction, in one
// transaction; the goods' g_kc follows a changed kc_sl. The number of rows listed.
int syncStock(const StockCheckTerms& terms, SyncDirection direction, const QString& operatorName,
              const Progress& progress = {});

}  // namespace stocktools
