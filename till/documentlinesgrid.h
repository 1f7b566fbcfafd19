#pragma once
// The grid of a till document's lines as till::documentLinesSql reads them (商品编号, 商品名称,
// 单价, 折扣, 折后单价, 数量, 金额), shown under a list of documents: the recall's and the reprint's.
#include <QString>

namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

namespace till {

qui::DataGrid* documentLinesGrid(const QString& name, qdb::QueryModel* model);

}  // namespace till
