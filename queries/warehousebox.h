#pragma once
// The warehouse filter of the query forms: "所有仓库" keyed "-1" first, then every warehouse
// by id; with operators bound to warehouses (csCgyh "1") an operator outside the
// administrator role gets only the warehouses whose operator list holds them, and no "all"
// item. The first item is selected.
#include <QString>
#include <QVariantMap>

class QComboBox;

namespace queries {

void fillWarehouseBox(QComboBox* box, const QString& allCaption = QStringLiteral("所有仓库"));
// The condition the box's choice adds on a warehouse column, with its value in params;
// empty for "所有仓库".
QString warehouseCondition(const QComboBox* box, const QString& column, QVariantMap& params);

}  // namespace queries
