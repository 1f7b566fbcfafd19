/*
 * Builds the goods columns that stock lists share; the class comes third and only on request, so a
 * query without gc_name can pass false.
 */
#include "stock/goodscolumns.h"

using namespace Qt::StringLiterals;

namespace stock {

QList<queries::ViewColumn> goodsColumns(bool withClass) {
  QList<queries::ViewColumn> columns{queries::textColumn(u"g_sn"_s, u"商品编号"_s, true),
                                     queries::textColumn(u"g_name"_s, u"商品名称"_s)};
  if (withClass) columns << queries::textColumn(u"gc_name"_s, u"商品类别"_s);
  columns << queries::textColumn(u"dw_name"_s, u"单位"_s) << queries::textColumn(u"gg_name"_s, u"规格型号"_s)
          << queries::textColumn(u"color_name"_s, u"颜色"_s);
  return columns;
}

}  // namespace stock
