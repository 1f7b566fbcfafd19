/*
 * Builds the queries behind the gift management and carries out its writes on redemption
 * documents, stock and goods. The query builders return SQL text and fill the caller's parameter
 * map; opening the query is left to the caller. Each write opens a transaction on the shared
 * connection and commits as its last step, so an exception on the way skips the commit. A gift
 * moves between the available goods and the gift list by its g_sy flag, which the two list queries
 * test in opposite ways.
 */
#include "members/gifts/giftrecords.h"

#include <cmath>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingdb.h"
#include "core/posting/uncheckcommon.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

// The searches' key in the form members' and goods' names and numbers are stored; empty matches
// every row.
QString giftKeyCondition(const QStringList& columns, const QString& param, const QString& typed, QVariantMap& params) {
  // Trimmed and cleaned before the empty test, so a key of blanks drops the condition as well.
  const QString key = safeName(typed.trimmed());
  if (key.isEmpty()) return {};
  return u" and "_s + queries::containsAny(columns, param, key, params);
}

const QString kGiftColumns = u"g_sn, g_name, dw_name, gg_name, color_name, g_zpjf, g_sccs, g_bz, g_kc, g_jm"_s;

}  // namespace

QString giftRecordsSql(const GiftRecordSearch& s, QVariantMap& params) {
  params.insert(u"d1"_s, s.from);
  // Stretches the range over the whole last day: for 2024-03-31 the bound is "2024-03-31
  // 23:59:59", which still takes in a redemption at 18:30.
  params.insert(u"d2"_s, s.to + u" 23:59:59"_s);
  // The left joins keep a line whose member, goods or warehouse row is gone, with those columns
  // null. The line's id comes along because the undo is keyed on it.
  return u"select h.gl_djh, m.hy_bh, m.hy_name, z.g_sn, g.g_name, z.dh_sl, z.dh_jf, h.dh_dhrq, c.ck_name, z.a_name, "
         "z.id from jxc_dhzp z join jxc_dhd h on h.gl_djh = z.gl_djh left join jxc_hyxx m on m.hy_sn = h.hy_sn "
         "left join jxc_goods g on g.g_sn = z.g_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
         "where h.dh_dhrq >= :d1 and h.dh_dhrq <= :d2"_s +
         giftKeyCondition({u"m.hy_bh"_s, u"m.hy_name"_s}, u"km"_s, s.memberKey, params) +
         giftKeyCondition({u"z.g_sn"_s, u"g.g_name"_s, u"g.g_jm"_s}, u"kg"_s, s.giftKey, params) +
         u" order by z.id desc"_s;
}

void undoRedeemedLine(qint64 lineId) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Everything the undo needs is read up front, because the line and perhaps its header are
  // deleted further down.
  const posting::Row line = posting::firstRow(
      u"select z.gl_djh, z.g_sn, ifnull(z.dh_sl, 0), ifnull(z.dh_jf, 0), h.hy_sn, h.ck_sn from jxc_dhzp z "
      "join jxc_dhd h on h.gl_djh = z.gl_djh where z.id = :id"_s,
      {{u"id"_s, lineId}});
  if (line.isEmpty()) return;
  const QString docNo = posting::text(line[0]), goods = posting::text(line[1]);
  const double pieces = posting::num(line[2]), points = posting::num(line[3]);
  const QString warehouse = posting::text(line[5]);
  posting::run(u"update jxc_dhd set dh_sl = dh_sl - :q, dh_jf = dh_jf - :p where gl_djh = :n"_s,
               {{u"q"_s, pieces}, {u"p"_s, points}, {u"n"_s, docNo}});
  posting::run(u"update jxc_hyxx set hy_jf = ifnull(hy_jf, 0) + :p where hy_sn = :sn"_s,
               {{u"p"_s, points}, {u"sn"_s, posting::text(line[4])}});
  posting::run(u"delete from jxc_dhzp where id = :id"_s, {{u"id"_s, lineId}});
  // The tolerance absorbs rounding left by the subtractions: in doubles, 0.8 less 0.7 less 0.1
  // leaves about 8e-17 instead of 0, and the header must still go.
  if (posting::num(posting::value(u"select dh_sl from jxc_dhd where gl_djh = :n"_s, {{u"n"_s, docNo}})) <= 0.0000005) {
    posting::run(u"delete from jxc_dhd where gl_djh = :n"_s, {{u"n"_s, docNo}});
    posting::run(u"delete from jxc_dhzp where gl_djh = :n"_s, {{u"n"_s, docNo}});
  }
  addToGoods(goods, pieces);
  addToStockRow(warehouse, goods, pieces, pieces);
  const posting::Row ledger = posting::firstRow(
      u"select id, ifnull(gl_zje, 0) from jxc_goodslist where gl_djh = :n and g_sn = :g and gl_flag = 'dh' "
      "order by id limit 1"_s,
      {{u"n"_s, docNo}, {u"g"_s, goods}});
  if (!ledger.isEmpty()) {
    // The recalculation is given the ledger row's id, so the row is deleted after it. The cost
    // used below was read before this call.
    recalcGoodsCost(posting::text(ledger[0]), u"1"_s);
    posting::run(u"delete from jxc_goodslist where id = :id"_s, {{u"id"_s, ledger[0]}});
    // The cost booked for these pieces is no longer spent.
    const double cost = moneyOf(ledger[1]);
    if (!isZeroMoney(cost)) {
      // With fy_je at -20.00 and a cost of 12.50 the row stays at -7.50; at -12.50 it comes to 0
      // and the next statement removes it as less than half a cent.
      posting::run(u"update jxc_yyfy set fy_je = fy_je + :c where gl_djh = :n and fy_lx = '费用'"_s,
                   {{u"c"_s, cost}, {u"n"_s, docNo}});
      posting::run(u"delete from jxc_yyfy where gl_djh = :n and fy_lx = '费用' and abs(fy_je) < 0.005"_s,
                   {{u"n"_s, docNo}});
    }
  }
  transaction.commit();
}

QString availableGiftsSql(const QString& filter, QVariantMap& params) {
  // A null g_sy counts as not yet on the list here, and the gift list's g_sy <> 0 leaves nulls
  // out, so a goods row appears in one of the two lists at most.
  QString sql = u"select "_s + kGiftColumns +
                u" from jxc_goods where ifnull(g_jy, 0) = 0 and g_sn <> '00000000' and g_iszp <> 0 and "
                "ifnull(g_sy, 0) = 0"_s;
  if (const QString key = filter.trimmed(); !key.isEmpty())
    sql += u" and "_s + queries::containsAny({u"g_jm"_s, u"g_name"_s, u"g_sn"_s}, u"f"_s, key, params);
  return sql + u" order by g_sn"_s;
}

QString giftListSql() {
  return u"select "_s + kGiftColumns +
         u" from jxc_goods where ifnull(g_jy, 0) = 0 and g_sn <> '00000000' and g_iszp <> 0 and g_sy <> 0 "
         "order by g_sn"_s;
}

void setGiftPoints(const QString& goodsSn, int points, bool putOnList) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(putOnList ? u"update jxc_goods set g_zpjf = :p, g_sy = 1 where g_sn = :g"_s
                    : u"update jxc_goods set g_zpjf = :p where g_sn = :g"_s,
          {{u"p"_s, points}, {u"g"_s, goodsSn}});
  transaction.commit();
}

void withdrawGift(const QString& goodsSn) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // g_iszp stays as it is, so the goods turn up among the available ones again.
  execSql(u"update jxc_goods set g_zpjf = 0, g_sy = 0 where g_sn = :g"_s, {{u"g"_s, goodsSn}});
  transaction.commit();
}

}  // namespace members
