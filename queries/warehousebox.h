#pragma once
// The warehouse box of the query forms and the document frame: every warehouse by id, keyed,
// after an "all" item keyed "-1" when a caption ("所有仓库") is given; with operators bound
// to warehouses (csCgyh "1") an operator outside the administrator role gets only the
// warehouses whose operator list (ck_asn) names them as a whole entry, and no "all" item.
// The first item is selected.
#include <QString>
#include <QVariantMap>

class QComboBox;

namespace queries {

void fillWarehouseBox(QComboBox* box, const QString& allCaption = {});
// The condition the box's choice adds on a warehouse column, with its value in params;
// empty for "所有仓库".
QString warehouseCondition(const QComboBox* box, const QString& column, QVariantMap& params);

}  // namespace queries
