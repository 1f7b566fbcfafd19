/*
 * Builds the SQL text of two lists and collects the parameters that go with it. Each statement
 * starts from a fixed select for one warehouse, gains a condition for each search term that is
 * set, and ends in an order by that settles ties by goods number or row id. Sort columns pass
 * through sortedBy, which checks them against the fixed lists. The caller has to run a statement
 * with the same params map it was built with.
 */
#include "stock/qcjzlists.h"

#include "core/dbo.h"

#include "queries/classpicker.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace stock::opening {

namespace {

// Name, short code, number, barcode and specification contain the key.
QString keyCondition(const QString& key, QVariantMap& params) {
  return queries::containsAny({u"a.g_name"_s, u"a.g_jm"_s, u"a.g_sn"_s, u"a.g_sptm"_s, u"a.gg_name"_s}, u"key"_s, key,
                              params);
}

// The sort column as the statement names it; anything off the list sorts nothing.
QString sortedBy(const QStringList& sortable, const QString& column, bool descending) {
  // A column name cannot be bound as a parameter and goes into the SQL text itself, so a name off
  // the list must stop here.
  if (!sortable.contains(column)) return {};
  // The table alias follows from the name: kc_sl gives k.kc_sl, gc_name gives c.gc_name, and
  // g_name falls through to a.g_name. A sortable column of another table needs a case of its own.
  const QString qualified = column.startsWith(u"kc_"_s) ? u"k."_s + column
                            : column == u"gc_name"_s    ? u"c.gc_name"_s
                                                        : u"a."_s + column;
  return qualified + (descending ? u" desc"_s : QString());
}

}  // namespace

const QStringList& goodsSortColumns() {
  static const QStringList columns{u"g_sn"_s, u"g_name"_s, u"dw_name"_s, u"gg_name"_s, u"color_name"_s, u"g_jj"_s};
  return columns;
}

QString goodsListStatement(const GoodsListTerms& t, QVariantMap& params) {
  params.insert(u"w"_s, t.warehouse);
  QString sql =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_jj, a.g_jm, a.g_sptm, a.gc_sn, "
      "case when exists (select 1 from jxc_kcsp k where k.g_sn = a.g_sn and k.ck_sn = :w) then a.g_sn end as gsn "
      "from jxc_goods a where a.g_jy = 0 and a.g_sn <> '00000000'"_s;
  // An optional that holds a value filters, even if that value is empty; nullopt alone drops the
  // condition.
  if (t.classSn) {
    sql += u" and a.gc_sn = :class"_s;
    params.insert(u"class"_s, *t.classSn);
  }
  if (!t.key.isEmpty()) sql += u" and "_s + keyCondition(t.key, params);
  const QString sorted = sortedBy(goodsSortColumns(), t.sortColumn, t.descending);
  // For color_name descending this ends in "a.color_name desc, a.g_sn", so goods of one colour
  // keep a settled order between reloads.
  return sql + u" order by "_s + (sorted.isEmpty() ? u"a.g_sn"_s : sorted + u", a.g_sn"_s);
}

const QStringList& stockSortColumns() {
  static const QStringList columns{u"g_sn"_s,    u"g_name"_s,     u"gc_name"_s, u"dw_name"_s,
                                   u"gg_name"_s, u"color_name"_s, u"kc_sl"_s,   u"kc_cbj"_s};
  return columns;
}

// The left join keeps goods whose class has no row in jxc_goodsclass, with a null gc_name. ifnull
// makes a ledger row with a null document number count the same as one with an empty number:
// neither is business.
QString stockListStatement(const StockListTerms& t, QVariantMap& params) {
  params.insert(u"w"_s, t.warehouse);
  // Business is a ledger row with a document number: one step along the ledger's index of
  // goods and warehouse for each stock row.
  QString sql =
      u"select k.id, a.gc_sn, a.g_sn, a.g_name, c.gc_name, a.dw_name, a.gg_name, a.color_name, k.kc_sl, k.kc_cbj, "
      "a.g_jm, a.g_sptm, case when exists (select 1 from jxc_goodslist l where l.g_sn = k.g_sn and "
      "l.ck_sn = k.ck_sn and ifnull(l.gl_djh, '') <> '') then k.g_sn end as ggsn "
      "from jxc_kcsp k %1 jxc_goods a on a.g_sn = k.g_sn left join jxc_goodsclass c on c.gc_sn = a.gc_sn "
      "where k.ck_sn = :w and a.g_jy = 0 and k.g_sn <> '00000000'"_s.arg(sqlDialect().joinInOrder());
  if (!t.key.isEmpty()) sql += u" and "_s + keyCondition(t.key, params);
  if (const QString c = queries::classCondition(u"a.gc_sn"_s, t.classSn, params); !c.isEmpty()) sql += u" and "_s + c;
  const QString sorted = sortedBy(stockSortColumns(), t.sortColumn, t.descending);
  return sql + u" order by "_s + (sorted.isEmpty() ? u"a.gc_sn, k.id"_s : sorted + u", k.id"_s);
}

}  // namespace stock::opening
