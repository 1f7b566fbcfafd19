#pragma once
// The lists of the opening-stock form: the goods not yet (red: already) set up in a
// warehouse, all of them or of one class, and the warehouse's stock rows with the goods that
// have had business there (green). A typed filter text is a contains-match on name, short
// code, number, barcode and specification; sorting takes a column of a fixed list.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace stock::opening {

struct GoodsListTerms {
  QString warehouse;
  std::optional<QString> classSn;  // that class only; nullopt: every class
  QString key;                     // trimmed, upper-cased; empty: none
  QString sortColumn;              // one of goodsSortColumns(); empty: goods number
  bool descending = false;
};
const QStringList& goodsSortColumns();
// Active goods but "00000000", with gsn = g_sn where the goods has a stock row in the
// warehouse (null otherwise).
QString goodsListStatement(const GoodsListTerms& terms, QVariantMap& params);

struct StockListTerms {
  QString warehouse;
  QString key;
  QString classSn;     // the class and the classes under it; empty: every class
  QString sortColumn;  // one of stockSortColumns(); empty: class, then row
  bool descending = false;
};
const QStringList& stockSortColumns();
// The warehouse's stock rows of active goods but "00000000", with ggsn = g_sn where the goods
// has had business in the warehouse (null otherwise).
QString stockListStatement(const StockListTerms& terms, QVariantMap& params);

}  // namespace stock::opening
