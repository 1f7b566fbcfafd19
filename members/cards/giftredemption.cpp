/*
 * Gathers gift lines in jxc_dhzp under a document number and the operator's name, then turns them
 * into a redemption. Adding, changing, deleting and discarding lines each run in a transaction of
 * their own. redeem reads the lines again from the table, checks their points against the stored
 * balance, then writes the document head, the points, the expense, the ledger rows and the stock
 * in one transaction. Two operators can start from the same number, so the statements that pick
 * lines by number also match a_name.
 */
#include "members/cards/giftredemption.h"

#include <cmath>

#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/posting/uncheckcommon.h"
#include "core/stockrows.h"
#include "members/cards/memberrecord.h"
#include "platform/db/field.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

const QString kRedemptionPrefix = u"DH"_s;

QString redemptionToday() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

// A number of today that neither a redeemed document nor any operator's lines hold.
QString freeRedemptionNo() {
  const QString today = redemptionToday();
  // Each table proposes its own next number and the greater text wins. That picks the later one as
  // long as both carry the same prefix, date and counter width.
  return std::max(nextDocNoForDate(u"jxc_dhd"_s, u"gl_djh"_s, kRedemptionPrefix, today),
                  nextDocNoForDate(u"jxc_dhzp"_s, u"gl_djh"_s, kRedemptionPrefix, today));
}

struct RedemptionTotals {
  double points = 0, pieces = 0;
  int lines = 0;
};

// Sums the current operator's lines; ifnull turns the null sums of a document without lines into 0
// points and 0 pieces.
RedemptionTotals totalsOf(const QString& docNo) {
  const posting::Row r = posting::firstRow(
      u"select ifnull(sum(dh_jf), 0), ifnull(sum(dh_sl), 0), count(*) from jxc_dhzp where gl_djh = :n and a_name = :a"_s,
      {{u"n"_s, docNo}, {u"a"_s, curOperatorName}});
  return {posting::num(r.value(0)), posting::num(r.value(1)), int(posting::num(r.value(2)))};
}

// The movement-ledger rows of the lines, in line order, at the goods' average cost.
void insertRedemptionLedgerRows(const QString& docNo, const QString& memberSn, const QString& memberName,
                                const QString& warehouseSn) {
  const QString today = redemptionToday();
  // The goods' average cost serves as price and as cost, and gl_lr is 0: 3 pieces at 2.50 give
  // gl_zje 7.50. The member goes into ghs_sn and ghs_name. :checker is also the line filter, so it
  // has to be the operator who entered the lines.
  posting::run(
      u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
      "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
      "gl_dqkc, gl_kc, gl_pjjj, gl_kczje, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_note, gl_tax, gl_taxdj, "
      "gl_taxje, gl_je, gl_lsj) "
      "select 'dh', :n, :today, g.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, ifnull(g.g_pjjj, 0), "
      "z.dh_sl, z.dh_sl * ifnull(g.g_pjjj, 0), 0, 1, :uname, z.a_name, :ck, "
      "(select ck_name from jxc_ckxx where ck_sn = :ck order by id limit 1), :member, :membername, z.dh_sl, '', 0, 0, "
      "ifnull(g.g_pjjj, 0), 0, :checker, :today, 0, 0, '兑换', 0, ifnull(g.g_pjjj, 0), 0, "
      "z.dh_sl * ifnull(g.g_pjjj, 0), 0 from jxc_dhzp z join jxc_goods g on g.g_sn = z.g_sn "
      "where z.gl_djh = :n and z.a_name = :checker order by z.id"_s,
      {{u"n"_s, docNo},
       {u"today"_s, today},
       {u"uname"_s, firstStaffName()},
       {u"ck"_s, warehouseSn},
       {u"member"_s, memberSn},
       {u"membername"_s, memberName},
       {u"checker"_s, curOperatorName}});
}

}  // namespace

// Looks at jxc_dhd alone, so the number may already stand on another operator's open lines;
// addGiftPiece and redeem replace it when it clashes.
QString newRedemptionNo() { return nextDocNo(u"jxc_dhd"_s, u"gl_djh"_s, kRedemptionPrefix); }

QString redemptionLinesSql(const QString& docNo, QVariantMap& params) {
  params.insert(u"n"_s, docNo);
  params.insert(u"a"_s, curOperatorName);
  // The left join keeps a line whose goods row is gone, with a null name, so it can still be seen
  // and deleted.
  return u"select z.id, z.g_sn, g.g_name, z.dh_zpjf, z.dh_sl, z.dh_jf from jxc_dhzp z left join jxc_goods g "
         "on g.g_sn = z.g_sn where z.gl_djh = :n and z.a_name = :a order by z.id"_s;
}

QString giftPickerSql(const QString& warehouseSn, const QString& filter, QVariantMap& params) {
  params.insert(u"ck"_s, warehouseSn);
  // The inner join drops gifts without a stock row in the warehouse, but kc_sl is not tested, so a
  // gift with 0 in stock is listed.
  QString sql =
      u"select g.g_sn, g.g_name, g.g_zpjf, g.dw_name, g.gg_name, g.color_name, k.kc_sl, g.g_jm from jxc_goods g "
      "join jxc_kcsp k on k.g_sn = g.g_sn and k.ck_sn = :ck where g.g_iszp <> 0 and g.g_sy <> 0 and "
      "ifnull(g.g_jy, 0) = 0 and g.g_sn <> '00000000'"_s;
  if (const QString key = filter.trimmed(); !key.isEmpty()) {
    params.insert(u"f"_s, qdb::containsPattern(key));
    sql += u" and (g.g_jm like :f escape '\\' or g.g_name like :f escape '\\' or g.g_sn like :f escape '\\')"_s;
  }
  return sql + u" order by g.g_sn"_s;
}

std::optional<GiftMember> findGiftMember(const QString& entry) {
  const QString key = storedName(entry);
  // A blank entry must stop here, or it would match members whose telephone column is empty.
  if (key.isEmpty()) return std::nullopt;
  // Several members may share a telephone number; the one with the lowest id is taken. The left
  // join still finds a member whose level no longer exists.
  openSelect(
      u"select a.hy_sn, a.hy_bh, a.hy_name, b.hl_name, ifnull(a.hy_jf, 0) from jxc_hyxx a left join jxc_hyfl b on "
      "b.hl_sn = a.hl_sn where a.hy_status <> 0 and a.hy_sn <> '100001' and (a.hy_bh = :k or a.hy_tele = :k or "
      "a.hy_mobile = :k) order by a.id limit 1"_s,
      {{u"k"_s, key}});
  qdb::Query& q = F_DataModule->QuerySelect;
  std::optional<GiftMember> found;
  if (!q.eof())
    found = GiftMember{q.field(0).asText(), q.field(1).asText(), q.field(2).asText(), q.field(3).asText(),
                       q.field(4).asNumber()};
  q.close();
  return found;
}

QString addGiftPiece(const QString& docNo, const QString& goodsSn) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  QString number = docNo;
  // The caller has to go on with the returned number, since later calls find the document's lines
  // by it.
  if (docNoTaken(u"jxc_dhzp"_s, u"gl_djh"_s, number))
    number = nextDocNoForDate(u"jxc_dhzp"_s, u"gl_djh"_s, kRedemptionPrefix, redemptionToday());
  const QVariantMap key{{u"n"_s, number}, {u"g"_s, goodsSn}, {u"a"_s, curOperatorName}};
  // The points grow by the line's own dh_zpjf, fixed when the line was made: 2 pieces at 50 with
  // 100 points become 3 pieces with 150, even if the gift's points have changed since.
  execSql(
      u"update jxc_dhzp set dh_sl = dh_sl + 1, dh_jf = dh_jf + dh_zpjf where gl_djh = :n and g_sn = :g and "
      "a_name = :a"_s,
      key);
  // No changed row means the document has no line for this gift yet. The count belongs to the last
  // statement, so nothing may run in between.
  if (F_DataModule->ADOConn.changes() == 0)
    execSql(
        u"insert into jxc_dhzp (gl_djh, g_sn, dh_zpjf, dh_sl, dh_jf, a_name) select :n, g_sn, ifnull(g_zpjf, 0), 1, "
        "ifnull(g_zpjf, 0), :a from jxc_goods where g_sn = :g"_s,
        key);
  transaction.commit();
  return number;
}

void setGiftPieces(qint64 lineId, int pieces) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The points are worked out afresh from the stored points per piece, so 4 pieces at 50 give 200
  // whatever stood there before.
  execSql(u"update jxc_dhzp set dh_sl = :q, dh_jf = dh_zpjf * :q where id = :id"_s,
          {{u"q"_s, pieces}, {u"id"_s, lineId}});
  transaction.commit();
}

void deleteGiftLine(qint64 lineId) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_dhzp where id = :id"_s, {{u"id"_s, lineId}});
  transaction.commit();
}

void discardRedemption(const QString& docNo) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_dhzp where gl_djh = :n and a_name = :a"_s, {{u"n"_s, docNo}, {u"a"_s, curOperatorName}});
  transaction.commit();
}

Redeemed redeem(const Redemption& r) {
  Redeemed done;
  // Both refusals return ahead of the first write, so a refused document keeps its lines and
  // number.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  done.docNo = r.docNo;
  const RedemptionTotals totals = totalsOf(r.docNo);
  const bool walkIn = r.memberSn.isEmpty();
  // A walk-in customer has no balance to draw on, so the lines must total exactly 0 points.
  if (walkIn && !qnum::exactlyZero(totals.points)) {
    done.refusal = u"您只能兑换积分为0的商品！"_s;
    return done;
  }
  const QString memberSn = walkIn ? kWalkInMember : r.memberSn;
  const posting::Row member = posting::firstRow(u"select hy_name, ifnull(hy_jf, 0) from jxc_hyxx where hy_sn = :sn"_s,
                                                {{u"sn"_s, memberSn}});
  // The balance is read here, not taken from the earlier lookup, which may be out of date.
  // Fractions are cut off on both sides: 99.9 does not cover 100, while 100.2 covers 100.7. A
  // member who is no longer on file is refused the same way.
  if (!walkIn && (member.isEmpty() || std::trunc(posting::num(member[1])) < std::trunc(totals.points))) {
    done.refusal = u"积分不足，不能兑换！"_s;
    return done;
  }
  // Another workstation of this operator redeemed a document of this number meanwhile: the
  // lines go under a number of their own.
  if (!queryValue(u"select 1 from jxc_dhd where gl_djh = :n limit 1"_s, {{u"n"_s, r.docNo}}).isEmpty()) {
    done.docNo = freeRedemptionNo();
    // From here on done.docNo is the document's number; r.docNo would no longer find the lines.
    execSql(u"update jxc_dhzp set gl_djh = :new where gl_djh = :n and a_name = :a"_s,
            {{u"new"_s, done.docNo}, {u"n"_s, r.docNo}, {u"a"_s, curOperatorName}});
  }
  const QString memberName = member.isEmpty() ? QString() : posting::text(member[0]);
  execSql(
      u"insert into jxc_dhd (gl_djh, hy_sn, dh_dhrq, dh_sl, dh_jf, a_name, ck_sn, dh_note) values (:n, :sn, :rq, :q, "
      ":p, :a, :ck, '兑换')"_s,
      {{u"n"_s, done.docNo},
       {u"sn"_s, memberSn},
       {u"rq"_s, qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
       {u"q"_s, totals.pieces},
       {u"p"_s, totals.points},
       {u"a"_s, curOperatorName},
       {u"ck"_s, r.warehouseSn}});
  execSql(u"update jxc_hyxx set hy_jf = ifnull(hy_jf, 0) - :p where hy_sn = :sn"_s,
          {{u"p"_s, totals.points}, {u"sn"_s, memberSn}});

  // Uses the same join and price as the ledger rows, so the expense agrees with their sum: 2
  // pieces at 3.50 and 1 at 5.00 cost 12.00. Goods without an average cost count as 0.
  const double cost = moneyOf(posting::value(
      u"select sum(z.dh_sl * ifnull(g.g_pjjj, 0)) from jxc_dhzp z join jxc_goods g on g.g_sn = z.g_sn where "
      "z.gl_djh = :n and z.a_name = :a"_s,
      {{u"n"_s, done.docNo}, {u"a"_s, curOperatorName}}));
  // Gifts that cost nothing book no expense. Otherwise the amount is entered as negative, -12.00
  // for a cost of 12.00.
  if (!isZeroMoney(cost))
    execSql(
        u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, de_sn, fy_kmmc, "
        "fy_chk) values (:n, :rq, '费用', :je, :usn, :note, :a, '费用', '1', '100001', '现金', '1')"_s,
        {{u"n"_s, done.docNo},
         {u"rq"_s, redemptionToday()},
         {u"je"_s, -cost},
         {u"usn"_s, firstStaffSn()},
         {u"note"_s, u"兑换赠品数量 "_s + qdb::Field::numberText(totals.pieces) + u" 的成本费用"_s},
         {u"a"_s, curOperatorName}});

  // Must be read before the insert: the ids above it mark the rows this redemption adds.
  const qint64 before = posting::lastLedgerId();
  insertRedemptionLedgerRows(done.docNo, memberSn, memberName, r.warehouseSn);
  const QVector<posting::Row> ledger = posting::rows(
      u"select g_sn, gl_sl, gl_pjjj from jxc_goodslist where id > :before and gl_djh = :n order by id"_s,
      {{u"before"_s, before}, {u"n"_s, done.docNo}});
  // The walks are collected in the loop and run after it, when the stock of every line has been
  // moved.
  CostWalkPlan walks;
  for (const posting::Row& row : ledger) {
    const QString goods = posting::text(row[0]);
    const double pieces = posting::num(row[1]);
    // Gifts leave the warehouse, so a line of 3 pieces passes -3 both here and to addToGoods.
    posting::moveStock(r.warehouseSn, goods, -pieces, -pieces, 0, posting::num(row[2]));
    addToGoods(goods, -pieces);
    walks.add(goods, r.warehouseSn, redemptionToday());
  }
  walks.run();
  // Counts ledger rows, not pieces: 5 pieces of 2 gifts are logged as 2.
  writeLog(u"增加赠品兑换单"_s + done.docNo + u"，共"_s + QString::number(ledger.size()) + u"种商品"_s);
  const QString month = qos::Clock::today().toString(u"yyyy-MM"_s);
  ensureStockRows(month, r.warehouseSn);
  // The lines stay in jxc_dhzp under done.docNo as the detail of the redeemed document.
  transaction.commit();
  return done;
}

}  // namespace members
