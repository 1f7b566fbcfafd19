/*
 * Assembles the goods list's select text piece by piece and fills the map with the values it
 * binds. Filter values travel as parameters; only the sort column's name, which SQL cannot bind,
 * is put into the text, and the fixed list in goodsListSortColumns() limits what it can be.
 */
#include "basicdata/goods/spxxglquery.h"

#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

const QStringList& goodsListSortColumns() {
  static const QStringList columns{u"g_sn"_s,    u"g_name"_s,     u"gc_name"_s, u"g_jy"_s,   u"g_iszp"_s, u"dw_name"_s,
                                   u"gg_name"_s, u"color_name"_s, u"g_zdkc"_s,  u"g_kc"_s,   u"g_jj"_s,   u"g_sj"_s,
                                   u"g_lsj"_s,   u"g_sj1"_s,      u"g_sj2"_s,   u"g_sj3"_s,  u"g_sj4"_s,  u"g_sj5"_s,
                                   u"g_tc"_s,    u"g_sptm"_s,     u"g_jm"_s,    u"g_sccs"_s, u"g_bz"_s};
  return columns;
}

QString goodsListSql(const GoodsListFilter& filter, QVariantMap* params) {
  // Every value of 20,000 rows is read into memory: the list reads no column it never shows
  // or uses (its handlers need id and gc_sn besides the shown ones).
  QString sql =
      u"select g.g_sn, g.g_name, c.gc_name, g.g_jy, g.g_iszp, g.dw_name, g.gg_name, g.color_name, g.g_zdkc, "
      "g.g_kc, "_s;
  if (filter.purchasePrice) sql += u"g.g_jj, "_s;
  sql += u"g.g_sj, "_s;
  if (filter.retailPrice) sql += u"g.g_lsj, "_s;
  if (filter.levelPrices) sql += u"g.g_sj1, g.g_sj2, g.g_sj3, g.g_sj4, g.g_sj5, "_s;
  // The inner join leaves out a goods whose gc_sn has no row in jxc_goodsclass; "where 1 = 1" lets
  // each condition below start with "and".
  sql +=
      u"g.g_tc, g.g_sptm, g.g_jm, g.g_sccs, g.g_bz, g.id, g.gc_sn "
      "from jxc_goods g join jxc_goodsclass c on c.gc_sn = g.gc_sn where 1 = 1"_s;
  params->clear();
  if (!filter.showDisabled) sql += u" and ifnull(g.g_jy, 0) = 0 and g.g_sn <> '00000000'"_s;
  if (!filter.classCode.isEmpty()) {
    // Classes match by prefix: "01" finds gc_sn "01" and "0102", but not "02".
    sql += u" and substr(g.gc_sn, 1, length(:cls)) = :cls"_s;
    params->insert(u"cls"_s, filter.classCode);
  }
  const QString text = filter.search.trimmed().toUpper();
  if (!text.isEmpty()) {
    sql +=
        u" and (g.g_jm like :p escape '\\' or g.g_name like :p escape '\\' or g.g_sn like :p escape '\\' "
        "or g.gg_name like :p escape '\\' or g.g_sptm like :p escape '\\' or g.color_name like :p escape '\\')"_s;
    params->insert(u"p"_s, qdb::containsPattern(text));
  }
  const QString sort = goodsListSortColumns().contains(filter.sortColumn) ? filter.sortColumn : u"g_sn"_s;
  // gc_name comes from the class table, the other sort columns from jxc_goods: gc_name descending
  // gives " order by c.gc_name desc".
  sql += u" order by "_s + (sort == u"gc_name" ? u"c."_s : u"g."_s) + sort +
         (filter.descending ? u" desc"_s : QString());
  return sql;
}
