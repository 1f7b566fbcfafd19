#pragma once
// The filter the query tab of an order kind (a purchase order, a sales order) puts on its
// lists, over the header a and the party b: the warehouse chosen (none for the box's "all"
// item) and the search key contained in any of the columns named. Values go in as parameters.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QComboBox;

namespace docs {

struct QueryFilter {
  QString sql;  // " and …" conditions, empty without any
  QVariantMap params;
};

QueryFilter orderQueryFilter(const QComboBox* warehouse, const QString& key, const QStringList& keyColumns);

}  // namespace docs
