#include "till/goodslookup.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

// Goods first, each then meeting its stock row by (g_sn, ck_sn): a shop has as many stock rows
// in a warehouse as goods, and reading them first would look every goods up again.
QString selectFromGoods(const QString& columns) {
  return u"select %1 from jxc_goods a %2 jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :w "_s.arg(
      columns, sqlDialect().joinInOrder());
}

QString lookupColumns() {
  return selectFromGoods(u"distinct a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.g_sccs, a.g_sj, b.kc_sl"_s);
}

QString commonConditions() {
  QString where = u" and a.g_sn <> '00000000' and ifnull(a.g_jy, 0) = 0"_s;
  if (!strToBool(csKc)) where += u" and b.kc_sl > 0"_s;
  return where;
}

// The first goods (by number) whose further barcode in the table (jxc_goodsdw or
// jxc_goodstm) is the key.
QString furtherBarcodeGoods(const QString& table, const QString& key, const QString& w) {
  if (!tableExists(table)) return {};
  return cachedValue(u"select a.g_sn from "_s + table +
                         u" c %1 jxc_goods a on a.g_sn = c.g_sn %1 jxc_kcsp b on b.g_sn = a.g_sn "
                         "and b.ck_sn = :w where c.g_sptm = :key"_s.arg(sqlDialect().joinInOrder()) +
                         commonConditions() + u" order by a.g_sn limit 1"_s,
                     {{u"w"_s, w}, {u"key"_s, key}});
}

}  // namespace

bool tableExists(const QString& table) { return F_DataModule->ADOConn.tableExists(table); }

QString soleGoodsFor(const QString& key, const QString& warehouseSn) {
  if (strToBool(csFzdw)) {
    for (const QString& table : {u"jxc_goodsdw"_s, u"jxc_goodstm"_s})
      if (QString g = furtherBarcodeGoods(table, key, warehouseSn); !g.isEmpty()) return g;
  }
  const QStringList goods = cachedColumn(
      u"select distinct a.g_sn from jxc_goods a %1 jxc_kcsp b on b.g_sn = "
      "a.g_sn and b.ck_sn = :w where (a.g_sptm = :key or a.g_sn = :key)"_s.arg(sqlDialect().joinInOrder()) +
          commonConditions() + u" limit 2"_s,
      {{u"w"_s, warehouseSn}, {u"key"_s, key}});
  if (goods.size() != 1) return {};
  // A key that another goods holds inside its number or barcode is a part of that one too:
  // the pick grid offers both. Names and short codes holding it leave a whole barcode its own.
  const bool partOfAnother =
      !cachedValue(selectFromGoods(u"1"_s) +
                       u"where a.g_sn <> :g and (a.g_sn like :p escape '\\' or a.g_sptm like :p escape '\\')"_s +
                       commonConditions() + u" limit 1"_s,
                   {{u"w"_s, warehouseSn}, {u"g"_s, goods.first()}, {u"p"_s, qdb::containsPattern(key)}})
           .isEmpty();
  return partOfAnother ? QString() : goods.first();
}

void openGoodsLookup(qdb::Query& query, const QString& key, const QString& warehouseSn) {
  openQuery(query,
            lookupColumns() +
                u"where (a.g_sn like :p escape '\\' or a.g_name like :p escape '\\' or a.g_jm like :p escape '\\' "
                "or a.g_sptm like :p escape '\\')"_s +
                commonConditions() + u" order by a.g_sn"_s,
            {{u"w"_s, warehouseSn}, {u"p"_s, qdb::containsPattern(key)}});
}

}  // namespace till
