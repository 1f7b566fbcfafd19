/*
 * Writes changes to a member's row in jxc_hyxx, each inside a transaction that is committed last.
 * Checks on the typed text come before the transaction opens and checks against the table come
 * inside it, ahead of the first update. The card and password changes answer with the refusal
 * text, or an empty string once committed. The two adjustments return nothing and write their log
 * line before the commit.
 */
#include "members/list/cardchanges.h"

#include <cmath>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/memberlevel.h"
#include "core/password.h"
#include "members/cards/memberrecord.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

const QString kPasswordsDiffer = u"两次密码输入不一致！"_s;

// hy_mm of the member's row, as stored.
QString storedPasswordOf(qint64 memberId) {
  return queryValue(u"select hy_mm from jxc_hyxx where id = :id"_s, {{u"id"_s, memberId}});
}

void writePassword(qint64 memberId, const QString& typed) {
  execSql(u"update jxc_hyxx set hy_mm = :mm where id = :id"_s,
          {{u"mm"_s, memberPasswordToStore(typed)}, {u"id"_s, memberId}});
}

}  // namespace

QString changeCard(const CardChange& c) {
  if (c.cardNo.trimmed().isEmpty()) return u"会员编号必须填写！"_s;
  if (c.password.trimmed() != c.confirmation.trimmed()) return kPasswordsDiffer;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Compared with what the row holds now, the write lock held.
  if (!memberPasswordMatches(c.oldPassword, storedPasswordOf(c.memberId))) return u"旧卡密码不正确！"_s;
  const QString cardNo = storedName(c.cardNo);
  // The member's own key is left out of the search, so keeping the same card number while changing
  // the password is not a duplicate.
  const bool taken =
      !queryValue(
           u"select 1 from jxc_hyxx where hy_bh = :bh and hy_sn <> (select hy_sn from jxc_hyxx where id = :id) "
           "limit 1"_s,
           {{u"bh"_s, cardNo}, {u"id"_s, c.memberId}})
           .isEmpty();
  if (taken) return u"会员编号不能重复！"_s;
  execSql(u"update jxc_hyxx set hy_bh = :bh where id = :id"_s, {{u"bh"_s, cardNo}, {u"id"_s, c.memberId}});
  writePassword(c.memberId, c.password);
  transaction.commit();
  return {};
}

QString changePassword(qint64 memberId, const QString& password, const QString& confirmation) {
  if (password.trimmed() != confirmation.trimmed()) return kPasswordsDiffer;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  writePassword(memberId, password);
  transaction.commit();
  return {};
}

void adjustPoints(const ListMember& m, int added) {
  if (added == 0) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The fraction is dropped only for choosing the level: with 120.7 stored and 30 added, the level
  // is looked up for 150 while the row ends at 150.7. A negative amount lowers the total and can
  // move the member down a level.
  const double total = std::trunc(
      queryValue(u"select ifnull(hy_zjf, 0) from jxc_hyxx where id = :id"_s, {{u"id"_s, m.id}}).toDouble());
  const QString level = memberLevelForPoints(qdb::Field::numberText(total + added));
  execSql(
      u"update jxc_hyxx set hy_zjf = ifnull(hy_zjf, 0) + :n, hy_jf = ifnull(hy_jf, 0) + :n, hl_sn = :hl "
      "where id = :id"_s,
      {{u"n"_s, added}, {u"hl"_s, level}, {u"id"_s, m.id}});
  writeLog(u"修改会员积分‘"_s + m.cardNo + u"，"_s + m.name + u"’，原积分："_s + qdb::Field::numberText(m.points) +
           u"，增加积分："_s + QString::number(added));
  transaction.commit();
}

void adjustConsumption(const ListMember& m, double added) {
  // An amount that counts as zero money leaves no update and no log line.
  if (isZeroMoney(added)) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  QVariantMap params{{u"a"_s, added}, {u"id"_s, m.id}};
  // Supplies :md, the number of decimals the new sum is rounded to.
  bindMoneyDecimals(params);
  execSql(u"update jxc_hyxx set hy_zje = round(ifnull(hy_zje, 0) + :a, :md) where id = :id"_s, params);
  writeLog(u"修改会员消费金额‘"_s + m.cardNo + u"，"_s + m.name + u"’，原消费金额："_s +
           qdb::Field::numberText(m.consumption) + u"，增加消费金额："_s + shownAmount(added));
  transaction.commit();
}

}  // namespace members
