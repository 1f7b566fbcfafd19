/*
 * Finds a member by number and password, and rewrites the prices of a sale's working lines when
 * one is attached or removed. The lookup only reads and hands back either the member's hy_sn or a
 * message. The pricing touches just the lines of the given sale, operator and window: one
 * statement sets discounts on the prices already there, then, outside a member day, a second pass
 * reprices the non-gift lines. Both run in one transaction.
 */
#include "till/memberlookup.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/password.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/numeric/decimalround.h"
#include "platform/os/clock.h"
#include "till/saleentry.h"
#include "till/tillstatements.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

const QString kNoSuchMember = u"会员不存在或密码错误，请重新输入！"_s;
const QString kMemberExpired = u"该会员已到期，不能使用！"_s;

// A discount factor as the lines take it: one that is empty, 0 or below gives no discount.
double usableDiscount(double factor) { return factor > 0 ? factor : 1; }

}  // namespace

MemberFound findMemberAtTill(const QString& typedNumber, const QString& typedPassword) {
  const QString number = safeName(typedNumber.trimmed());
  // An empty number would meet every member without a telephone.
  if (number.isEmpty()) return {{}, kNoSuchMember};
  qdb::Query candidates(&F_DataModule->ADOConn);
  openQuery(candidates,
            u"select hy_sn, ifnull(hy_mm, '') as hy_mm, ifnull(hy_dqrq, '') as hy_dqrq from jxc_hyxx "
            "where hy_status <> 0 and (hy_bh = :n or hy_tele = :n or hy_mobile = :n) order by id"_s,
            {{u"n"_s, number}});
  // A wrong password moves on to the next record with the same number, but an expired card ends
  // the search, even if a later record would match too.
  for (int r = 0; r < candidates.recordCount(); ++r) {
    if (!memberPasswordMatches(typedPassword, candidates.value(r, u"hy_mm"_s).toString())) continue;
    const QString expiry = candidates.value(r, u"hy_dqrq"_s).toString();
    // Dates in yyyy-MM-dd form sort as text: on 2024-05-31 a card expiring 2024-05-31 is not yet
    // past, on 2024-06-01 it is. An empty expiry never runs out.
    if (!expiry.isEmpty() && qos::Clock::today().toString(u"yyyy-MM-dd"_s) > expiry) return {{}, kMemberExpired};
    return {candidates.value(r, u"hy_sn"_s).toString(), {}};
  }
  return {{}, kNoSuchMember};
}

void priceLinesForMember(const QString& saleNo, bool member, const QString& levelDiscount) {
  const QVariantMap mine{{u"n"_s, saleNo}, {u"a"_s, curOperatorName}, {u"win"_s, saleWindow().mark()}};
  const bool memberDay = memberDayToday == u"1"_s;
  const UnsyncedLineWrite unsynced;
  qdb::Transaction t(F_DataModule->ADOConn);
  if (member) {
    QVariantMap params = mine;
    // Text that is empty or no number converts to 0 and so becomes factor 1. Gift lines are
    // included here: price 10, quantity 3 and factor 0.9 give 9 and 27.
    params.insert(u"f"_s, usableDiscount((memberDay ? jfHyrzk : levelDiscount).toDouble()));
    execSql(
        u"update jxc_lsxssp set ls_dzl = :f, ls_dhdj = ls_dj * :f, ls_zje = ls_sl * ls_dj * :f "
        "where gl_djh = :n and a_name = :a and a_window = :win"_s,
        params);
  } else {
    execSql(
        u"update jxc_lsxssp set ls_dzl = 1, ls_dhdj = ls_dj, ls_zje = ls_sl * ls_dj "
        "where gl_djh = :n and a_name = :a and a_window = :win and ifnull(t_zp, '') = ''"_s,
        mine);
  }
  if (!memberDay) {
    // The goods' current price, with the level discount or else the goods' own.
    qdb::Query lines(&F_DataModule->ADOConn);
    // The inner join leaves out a line whose goods record is gone; it keeps what the first
    // statement gave it.
    openQuery(lines,
              u"select l.id, ifnull(g.g_sj, 0) as g_sj, ifnull(g.g_dzll, 0) as g_dzll from jxc_lsxssp l "
              "join jxc_goods g on g.g_sn = l.g_sn where l.gl_djh = :n and l.a_name = :a and l.a_window = :win "
              "and ifnull(l.t_zp, '') <> '(赠品)' order by l.id"_s,
              mine);
    const double level = member && !levelDiscount.trimmed().isEmpty() ? levelDiscount.toDouble() : 1;
    for (int r = 0; r < lines.recordCount(); ++r) {
      const double goodsDiscount = lines.value(r, u"g_dzll"_s).toDouble();
      // The goods' own discount counts only while the level is exactly 1: goods 0.8 with level 1
      // gives 0.8, with level 0.9 gives 0.9. Goods 0 with level 1 ends as 1.
      const double factor = usableDiscount(
          !qnum::exactlyEqual(goodsDiscount, 1) && qnum::exactlyEqual(level, 1) ? goodsDiscount : level);
      const double price = lines.value(r, u"g_sj"_s).toDouble();
      cachedExec(
          u"update jxc_lsxssp set ls_dj = :p, ls_dzl = :f, ls_dhdj = :pf, ls_zje = ls_sl * :p * :f "
          "where id = :id"_s,
          {{u"p"_s, price}, {u"f"_s, factor}, {u"pf"_s, price * factor}, {u"id"_s, lines.value(r, u"id"_s)}});
    }
  }
  t.commit();
}

}  // namespace till
