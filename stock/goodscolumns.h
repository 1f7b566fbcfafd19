#pragma once
// The goods as the stock lists show them: number, name, (class,) unit, specification and
// colour, in that order, the number shown whole.
#include <QList>

#include "queries/queryview.h"

namespace stock {

QList<queries::ViewColumn> goodsColumns(bool withClass);

}  // namespace stock
