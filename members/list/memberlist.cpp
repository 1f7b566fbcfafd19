/*
 * Builds the SQL of the member list and of its purchase, top-up and birthday pages, and carries
 * out the changes made to members. The builders return the text and put the values into the
 * caller's params map, so the two must be handed on together. Optional conditions are fragments
 * that begin with " and " and can only follow an existing condition. Since they share one map,
 * their parameter names must differ. Changes run in a transaction on ADOConn and are committed
 * last.
 */
#include "members/list/memberlist.h"

#include <QFile>

#include "basicdata/goods/picturefiles.h"
#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "members/cards/memberrecord.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

QString keyCondition(const QStringList& columns, const QString& typed, QVariantMap& params,
                     const QString& param = u"k"_s) {
  const QString key = storedName(typed);
  // An empty key adds no condition, so the search then lists everything. The param prefix keeps
  // several keys in one statement apart, such as "k", "azj" and "adz".
  if (key.isEmpty()) return {};
  return u" and "_s + queries::containsAny(columns, param, key, params);
}

// The page's period over the whole last day on the date column, and its key.
QString periodAndKey(const QString& dateColumn, const PageSearch& s, const QStringList& keyColumns,
                     QVariantMap& params) {
  params.insert(u"d1"_s, s.from);
  // The columns are compared as text with a time of day: "2024-03-31 14:20:00" sorts after
  // "2024-03-31", so without the added time sales of the last day would be left out.
  params.insert(u"d2"_s, s.to + u" 23:59:59"_s);
  return dateColumn + u" >= :d1 and "_s + dateColumn + u" <= :d2"_s + keyCondition(keyColumns, s.key, params);
}

// "(:sn0, :sn1, …)" with the keys bound.
QString keyList(const QStringList& sns, QVariantMap& params) {
  // Needs at least one key, since an empty list would give "()"; updateMembers never calls it with
  // none.
  QStringList names;
  for (qsizetype i = 0; i < sns.size(); ++i) {
    const QString name = u"sn"_s + QString::number(i);
    names << u":"_s + name;
    params.insert(name, sns[i]);
  }
  return u"("_s + names.join(u", "_s) + u")"_s;
}

// Runs the update over the members in slices the engine's parameter limit allows.
void updateMembers(const QString& assignments, const QStringList& sns) {
  constexpr qsizetype kSlice = 500;
  // 1200 members are updated in slices of 500, 500 and 200, and an empty list runs nothing. The
  // map is new for each slice because the names start again at sn0. The caller's transaction holds
  // the slices together.
  for (qsizetype at = 0; at < sns.size(); at += kSlice) {
    QVariantMap params;
    const QString list = keyList(sns.mid(at, kSlice), params);
    execSql(u"update jxc_hyxx set "_s + assignments + u" where hy_sn in "_s + list, params);
  }
}

// Any status other than 0 counts as usable; a state that is neither of the two adds no condition.
QString stateCondition(MemberState state, const QString& column) {
  if (state == MemberState::Usable) return u" and "_s + column + u" <> 0"_s;
  if (state == MemberState::Unusable) return u" and "_s + column + u" = 0"_s;
  return {};
}

// The comparison's operator, from the fixed list.
QString comparisonSign(AdvancedSearch::Comparison c) {
  // An operator cannot be bound as a parameter, so its text is chosen here and never taken from
  // input.
  switch (c) {
    case AdvancedSearch::Comparison::Greater:
      return u">"_s;
    case AdvancedSearch::Comparison::Less:
      return u"<"_s;
    default:
      return u"="_s;
  }
}

// Adds one condition for each part of the search that is switched on, all joined by "and". The
// columns carry the alias a, which the statement in memberListSql gives to jxc_hyxx.
QString advancedConditions(const AdvancedSearch& a, QVariantMap& params) {
  QString sql;
  if (a.schemeSn) {
    sql += u" and a.hh_sn = :asch"_s;
    params.insert(u"asch"_s, *a.schemeSn);
  }
  // The amounts compare at the money decimals: a card emptied exactly holds 0.
  const QList<std::tuple<const AdvancedSearch::Number*, QString, QString>> numbers{
      {&a.points, u"ifnull(a.hy_jf, 0)"_s, u"ajf"_s},
      {&a.consumption, roundedMoneySql(u"a.hy_zje"_s), u"azje"_s},
      {&a.stored, roundedMoneySql(u"a.hy_zhje"_s), u"azhje"_s}};
  for (const auto& [n, value, param] : numbers) {
    if (!n->on) continue;
    // Stored value, Greater and 100 give the rounded hy_zhje followed by "> :azhje", with 100
    // bound to azhje.
    sql += u" and "_s + value + u" "_s + comparisonSign(n->comparison) + u" :"_s + param;
    params.insert(param, n->value);
  }
  // Goes with roundedMoneySql, so it is needed only when one of the two money conditions is in the
  // text; points are compared unrounded.
  if (a.consumption.on || a.stored.on) bindMoneyDecimals(params);
  const QList<std::tuple<const AdvancedSearch::Dates*, QString, QString>> ranges{{&a.birthday, u"a.hy_sr"_s, u"asr"_s},
                                                                                 {&a.joined, u"a.hy_jrrq"_s, u"ajr"_s},
                                                                                 {&a.expiry, u"a.hy_dqrq"_s, u"adq"_s}};
  for (const auto& [d, column, param] : ranges) {
    if (!d->on) continue;
    // Both ends are included. The birthday range binds asr1 and asr2 and compares whole dates with
    // their year, unlike birthdaysSql, which looks at month and day only.
    sql += u" and "_s + column + u" >= :"_s + param + u"1 and "_s + column + u" <= :"_s + param + u"2"_s;
    params.insert(param + u"1"_s, d->from);
    params.insert(param + u"2"_s, d->to);
  }
  if (a.idNo) sql += keyCondition({u"a.hy_zjhm"_s}, *a.idNo, params, u"azj"_s);
  if (a.address) sql += keyCondition({u"a.hy_address"_s}, *a.address, params, u"adz"_s);
  return sql + stateCondition(a.state, u"a.hy_status"_s);
}

}  // namespace

QString memberListSql(const MemberSearch& s, QVariantMap& params) {
  // Both joins are inner, so a member whose level or scheme has no row in its table is not listed.
  // The fixed condition on hy_sn also gives the optional fragments a where clause to follow.
  QString sql =
      u"select a.hy_bh, a.hy_name, case when a.hy_status = 0 then '不可用' else '可用' end as status, a.hy_sex, "
      "a.hy_jrrq, c.hh_name, b.hl_name, a.hy_jf, a.hy_zje, a.hy_zhje, case when a.hy_sj = 0 then '否' else '是' end "
      "as jfsj, a.hy_zjf, case when a.hy_qx = 0 then '无期限' else '有期限' end as qx, a.hy_dqrq, a.hy_sr, "
      "a.hy_tele, a.hy_mobile, a.hy_email, a.hy_zjlx, a.hy_zjhm, a.hy_dwzy, a.hy_address, a.hy_qtxx, a.hy_note, "
      "a.id, a.hy_sn, a.hy_jm, a.hl_sn, a.hh_sn, a.hy_status, a.hy_sj, a.hy_qx, a.hy_ye, a.hy_mm, b.hl_zk "
      "from jxc_hyxx a join jxc_hyfl b on b.hl_sn = a.hl_sn join jxc_hyyh c on c.hh_sn = a.hh_sn "
      "where a.hy_sn <> '100001'"_s;
  if (!s.levelSn.isEmpty()) {
    sql += u" and a.hl_sn = :level"_s;
    params.insert(u"level"_s, s.levelSn);
  }
  sql += keyCondition({u"a.hy_bh"_s, u"a.hy_jm"_s, u"a.hy_name"_s, u"a.hy_tele"_s, u"a.hy_mobile"_s}, s.key, params);
  sql += stateCondition(s.status, u"a.hy_status"_s);
  if (s.advanced) sql += advancedConditions(*s.advanced, params);
  return sql + u" order by a.id desc"_s;
}

QString purchasesSql(const PageSearch& s, QVariantMap& params) {
  // ifnull is needed because comparing a null note with 'gd' yields null, which would drop every
  // sale without a note.
  return u"select p.pos_xsrq as xsrq, h.hy_bh, h.hy_name, p.gl_djh, p.pos_yfje as yfje, p.pos_sfje as sfje, "
         "p.pos_xj, p.pos_czk, p.pos_yhk, p.pos_djq, p.pos_wxje, p.pos_zfbje, p.pos_zlje, p.pos_mlje, p.hy_sn, "
         "h.hy_jm, p.a_name from jxc_posxsd p join jxc_hyxx h on h.hy_sn = p.hy_sn where ifnull(p.pos_note, '') <> "
         "'gd' and "_s +
         periodAndKey(u"p.pos_xsrq"_s, s, {u"h.hy_bh"_s, u"h.hy_name"_s, u"h.hy_jm"_s}, params) +
         u" order by p.gl_djh desc"_s;
}

QString topUpsSql(const PageSearch& s, QVariantMap& params) {
  // For sjje each part falls back to 0, as one null would make the whole sum null: xf_je 100 and
  // xf_yhje 20 give 120, a null xf_yhje gives 100. Rows marked '计次卡续费' count 0.
  return u"select x.xf_rq, h.hy_bh, h.hy_name, x.xf_je, case when x.xf_zt = '计次卡续费' then 0 else "
         "ifnull(x.xf_je, 0) + ifnull(x.xf_yhje, 0) end as sjje, x.xf_xj, x.xf_xyk, x.xf_wxje, x.xf_zfbje, x.xf_zlje, "
         "x.xf_zt, x.gl_djh, x.xf_note, x.id, x.hy_sn, x.xf_yhje, x.xf_czk, x.xf_djq, x.a_name, h.hy_jm "
         "from jxc_hyxf x join jxc_hyxx h on h.hy_sn = x.hy_sn where "_s +
         periodAndKey(u"x.xf_rq"_s, s, {u"h.hy_bh"_s, u"h.hy_jm"_s, u"h.hy_name"_s}, params) + u" order by x.id desc"_s;
}

QString birthdaysSql(int days, QVariantMap& params) {
  const QDate today = qos::Clock::today();
  // Month and day in two digits each sort as text in calendar order, and substr(hy_sr, 6, 5) cuts
  // the same form out of a birthday: "1990-12-30" gives "12-30". From 28 December, 10 days reach
  // "01-07"; the start is then the larger text, and the two bounds are joined by "or".
  const QString from = today.toString(u"MM-dd"_s);
  // Zero or a negative number of days falls back to 10.
  const QString to = today.addDays(days > 0 ? days : 10).toString(u"MM-dd"_s);
  params.insert(u"from"_s, from);
  params.insert(u"to"_s, to);
  // A window across the year's end holds the days up to the year's end and those from its
  // start.
  const QString within = from <= to ? u"substr(hy_sr, 6, 5) >= :from and substr(hy_sr, 6, 5) <= :to"_s
                                    : u"(substr(hy_sr, 6, 5) >= :from or substr(hy_sr, 6, 5) <= :to)"_s;
  return u"select hy_bh, hy_name, hy_sr, hy_sex, hy_tele, hy_mobile, hy_email, hy_address, hy_note, id, hy_sn "
         "from jxc_hyxx where length(hy_sr) >= 10 and "_s +
         within + u" order by id"_s;
}

// One row in jxc_lsxsd is enough to refuse; an empty result means the member may be deleted.
QString memberDeleteRefusal(const QString& memberSn) {
  if (!queryValue(u"select 1 from jxc_lsxsd where hy_sn = :sn limit 1"_s, {{u"sn"_s, memberSn}}).isEmpty())
    return u"该会员已发生过业务，不能删除！"_s;
  return {};
}

QString deleteMember(const QString& memberSn) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Asked again with the write lock held: a till may have sold to the member meanwhile.
  if (const QString refusal = memberDeleteRefusal(memberSn); !refusal.isEmpty()) return refusal;
  execSql(u"delete from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, memberSn}});
  // The member's top-ups go in the same transaction, so neither deletion is kept without the
  // other.
  execSql(u"delete from jxc_hyxf where hy_sn = :sn"_s, {{u"sn"_s, memberSn}});
  transaction.commit();
  // The photo is removed only after the commit, because a deleted file cannot be rolled back along
  // with the rows.
  if (const QString photo = picturePath(u"HY"_s + memberSn); !photo.isEmpty() && QFile::exists(photo))
    QFile::remove(photo);
  return {};
}

void clearMembers(MemberClearing what, const QStringList& memberSns, const QString& logLine) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Clearing points also sets the level to '100001'; the other choice zeroes hy_zje and hy_ye.
  // Neither touches the stored value hy_zhje.
  updateMembers(what == MemberClearing::Points ? u"hy_zjf = 0, hy_jf = 0, hl_sn = '100001'"_s
                                               : u"hy_zje = 0, hy_ye = 0"_s,
                memberSns);
  writeLog(logLine);
  transaction.commit();
}

void flipMemberStatus(const QString& memberSn) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The new status is worked out from the stored one inside the statement, so a list read earlier
  // cannot mislead it: 0 becomes 1, anything else becomes 0.
  execSql(u"update jxc_hyxx set hy_status = case when hy_status = 0 then 1 else 0 end where hy_sn = :sn"_s,
          {{u"sn"_s, memberSn}});
  transaction.commit();
}

}  // namespace members
