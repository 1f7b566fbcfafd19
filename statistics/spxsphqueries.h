#pragma once
// The statements of the goods sales ranking 商品销售排行 (TF_Spxsph): goods by net quantity
// sold, the goods of a class, the customers of one goods by type, region and name, goods and
// customer pairs, and the slow sellers (what was sold against what was bought and is in
// stock). One statement per view over the ledger's date index, every value bound.
#include <QString>
#include <QVariantMap>

namespace statistics {

struct RankTerms {
  QString from, to;   // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  QString goodsText;  // trimmed, through safeText; empty: every goods
  QString warehouse;  // a warehouse key; empty or "-1": every warehouse (the goods, class and slow-seller pages)
  QString classSn;    // the class page's node; empty: every class
};

enum class RankView {
  Goods,            // per goods, the most sold first (Q_Xsph1)
  ClassGoods,       // the same within a class and its sub-classes (Q_Xsph2)
  CustomerTypes,    // one goods' sales per customer type (Q_Xsph3)
  CustomerRegions,  // per customer region (Q_Xsph4)
  CustomerNames,    // per customer (Q_Xsph5)
  GoodsCustomers,   // per goods and customer (Q_Xsph6)
  SlowSellers,      // the slowest turnover first (Q_Xsph7)
};
QString rankStatement(RankView view, const RankTerms& terms, QVariantMap& params);

// The goods the pickers offer: in use, other than the price-difference goods, with their
// class, by number; those whose number, short code, name or specification holds the text.
QString rankGoodsStatement(const QString& text, QVariantMap& params);

}  // namespace statistics
