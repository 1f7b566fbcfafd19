#pragma once
// The statement of the goods list: goods joined with their class, narrowed by the class
// branch, the typed search and the disabled switch, ordered by a column of a fixed list.
#include <QString>
#include <QVariantMap>

struct GoodsListFilter {
  QString classCode;          // a class and its sub-classes; empty: every class
  QString search;             // contained in short code, name, number, specification, barcode or colour
  bool showDisabled = false;  // also disabled goods and the built-in goods "00000000"
  QString sortColumn;         // one of goodsListSortColumns(); anything else sorts by g_sn
  bool descending = false;
  // Columns the list shows only by parameter or right: left out of the statement when off.
  bool levelPrices = true;    // g_sj1 to g_sj5 (csCs013)
  bool retailPrice = true;    // g_lsj (csLsj)
  bool purchasePrice = true;  // g_jj (canSeeCost)
};

// The columns the list can be sorted by, as the grid names them.
const QStringList& goodsListSortColumns();
// The statement and its parameters.
QString goodsListSql(const GoodsListFilter& filter, QVariantMap* params);
