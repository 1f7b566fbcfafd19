/*
 * Credits payments to member cards, for one member or for all ticked ones, and sends the messages
 * about them. Both ways go through bookTopUp for the movement and creditMember for balance, points
 * and level, then write the log and commit, all in one transaction, so a card isn't credited
 * without its movement. They differ in the bonus: topUpMember derives it from the credited amount
 * it is given, batchTopUp calculates it from each member's scheme. Messages are separate calls
 * that take the results of a finished top-up.
 */
#include "members/cards/topup.h"

#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/numberformat.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

const QString kTopUpKind = u"储值卡续费"_s;

// The stored value plus amount and bonus; with points on storing value, the points and the
// level they reach (the level taken before the points are added).
double creditMember(const QString& memberSn, double paid, double bonus) {
  addToStoredValue(memberSn, paid + bonus);
  // The balance has already been changed here; without points on storing value, points and level
  // stay as they are.
  if (jfJfgz != u"0"_s) return 0;
  const double points = topUpPoints(paid);
  const QString level = memberLevelAfterPoints(memberSn, points);
  // An empty level from memberLevelAfterPoints keeps the member's present one. Both point columns
  // rise by the same number, a null counting as 0.
  execSql(
      u"update jxc_hyxx set hy_jf = ifnull(hy_jf, 0) + :p, hy_zjf = ifnull(hy_zjf, 0) + :p, "
      "hl_sn = case when :hl = '' then hl_sn else :hl end where hy_sn = :sn"_s,
      {{u"p"_s, points}, {u"hl"_s, level}, {u"sn"_s, memberSn}});
  return points;
}

MessageFields topUpFields(const QString& name, const QString& cardNo, const QString& birthday, double paid,
                          double points, const QString& stored, const QString& totalPoints) {
  return {{u"{hyname}"_s, name},
          {u"{hybh}"_s, cardNo},
          {u"{hysr}"_s, birthday},
          {u"{czje}"_s, qdb::Field::numberText(paid)},
          {u"{bcjf}"_s, qdb::Field::numberText(points)},
          {u"{czkje}"_s, stored},
          {u"{zjf}"_s, totalPoints}};
}

}  // namespace

// Unlike topUpBonus, kind 0 ignores the scheme's factor and takes what was credited beyond the
// payment: 100 paid and 110 credited give 10. Kind 2 ignores the credited amount and looks up the
// row for the payment.
double bonusOfTopUp(const TopUpScheme& scheme, double paid, double credited) {
  switch (scheme.kind) {
    case DepositBonus:
      return qnum::roundHalfAway(credited - paid, 6);
    case TopUpBonus:
      return bonusRowFor(paid);
    default:
      return 0;
  }
}

TopUpBooking topUpMember(const MemberTopUp& t) {
  TopUpBooking done;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  openSelect(u"select hy_name, hh_sn from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, t.memberSn}});
  qdb::Query& member = F_DataModule->QuerySelect;
  const bool found = !member.eof();
  // The values are copied out before closing because member is the shared QuerySelect, which
  // topUpScheme opens again below.
  const QString name = found ? member.field(0).asText() : QString();
  const QString schemeSn = found ? member.field(1).asText() : QString();
  member.close();
  // Only a read has happened so far, so returning without a commit leaves nothing written.
  if (!found) {
    done.refusal = u"该会员已不存在，不能续费！"_s;
    return done;
  }
  const double bonus = bonusOfTopUp(topUpScheme(schemeSn), t.paid, t.credited);
  const QString note = t.note.trimmed();
  // Number, movement and cash row come first; the card is credited next, and its points are
  // returned for the caller's message.
  done.docNo = bookTopUp({.memberSn = t.memberSn,
                          .memberName = name,
                          .paid = t.paid,
                          .bonus = bonus,
                          .tender = t.tender,
                          .note = note,
                          .cashKind = kTopUpKind,
                          .cashNote = note});
  done.points = creditMember(t.memberSn, t.paid, bonus);
  writeLog(u"会员充值："_s + name + u"，单号："_s + done.docNo + u"，金额："_s + moneyText(t.paid) +
           (!isZeroMoney(bonus) ? u"，赠送："_s + moneyText(bonus) : QString()));
  transaction.commit();
  return done;
}

SmsOutcome sendTopUpMessage(const QString& memberSn, double paid, double points) {
  if (!strToBool(csSms)) return {};
  // The member is read afresh, so after a committed top-up the message shows the new balance and
  // points. The amount paid and the points earned come from the caller, as the member's row
  // doesn't hold them singly.
  openSelect(u"select hy_name, hy_bh, hy_sr, hy_mobile, hy_zhje, hy_jf from jxc_hyxx where hy_sn = :sn"_s,
             {{u"sn"_s, memberSn}});
  qdb::Query& q = F_DataModule->QuerySelect;
  if (q.eof()) {
    q.close();
    return {};
  }
  const QString mobile = q.field(3).asText();
  const MessageFields fields = topUpFields(q.field(0).asText(), q.field(1).asText(), q.field(2).asText(), paid, points,
                                           q.field(4).asText(), q.field(5).asText());
  q.close();
  if (mobile.isEmpty()) return {};
  return sendMemberMessage(smsTopupNote, fields, memberSn, mobile, nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s));
}

// batchTopUp reads this same list, so its limits apply there too: the inner joins leave out a
// member whose level or scheme has no row, and the walk-in member is excluded. tick is for
// display, while hy_chk keeps the number that is tested.
QString batchMembersSql() {
  return u"select a.hy_sn, case when a.hy_chk <> 0 then '√' else '' end as tick, a.hy_bh, a.hy_name, c.hh_name, "
         "b.hl_name, a.hy_jf, a.hy_zje, a.hy_zhje, a.hy_chk, a.hy_mobile, a.hy_sr, a.hh_sn from jxc_hyxx a "
         "join jxc_hyfl b on b.hl_sn = a.hl_sn join jxc_hyyh c on c.hh_sn = a.hh_sn where a.hy_sn <> '100001' "
         "order by a.id desc"_s;
}

// The tick is committed at once, since batchTopUp takes its members from the table and not from a
// form.
void setBatchTick(const QString& memberSn, bool ticked) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"update jxc_hyxx set hy_chk = :c where hy_sn = :sn"_s, {{u"c"_s, ticked ? 1 : 0}, {u"sn"_s, memberSn}});
  transaction.commit();
}

void setAllBatchTicks(bool ticked) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Without a condition this also marks the walk-in member, whom batchMembersSql leaves out.
  execSql(u"update jxc_hyxx set hy_chk = :c"_s, {{u"c"_s, ticked ? 1 : 0}});
  transaction.commit();
}

QList<BatchTopped> batchTopUp(double amount, const QString& note) {
  QList<BatchTopped> topped;
  QList<QString> schemes;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Read with the write lock held: the ticks are those of this moment.
  {
    // A query of its own, closed off by the block: the rows are copied into the lists before the
    // bookings begin, which reuse the shared QuerySelect.
    qdb::Query list(&F_DataModule->ADOConn);
    openQuery(list, batchMembersSql());
    for (int r = 0; r < list.recordCount(); ++r) {
      if (list.value(r, u"hy_chk"_s).toInt() == 0) continue;
      topped.append({.sn = list.value(r, u"hy_sn"_s).toString(),
                     .cardNo = list.value(r, u"hy_bh"_s).toString(),
                     .name = list.value(r, u"hy_name"_s).toString(),
                     .birthday = list.value(r, u"hy_sr"_s).toString(),
                     .mobile = list.value(r, u"hy_mobile"_s).toString(),
                     .storedBefore = qdb::Field::numberText(list.value(r, u"hy_zhje"_s).toDouble()),
                     .pointsBefore = qdb::Field::numberText(list.value(r, u"hy_jf"_s).toDouble()),
                     .points = 0});
      // Appended in step with topped, so schemes[i] is the scheme of topped[i]; the loop below
      // relies on it.
      schemes.append(list.value(r, u"hh_sn"_s).toString());
    }
  }
  const QString trimmedNote = note.trimmed();
  for (qsizetype i = 0; i < topped.size(); ++i) {
    BatchTopped& m = topped[i];
    const TopUpScheme scheme = topUpScheme(schemes[i]);
    // Calculated per member, as the same amount can earn differently: 100 brings 20 under kind 0
    // with factor 1.2 and nothing under kind 1.
    const double bonus = topUpBonus(scheme, amount);
    // A batch has no tender of its own to pass on, so the whole amount is booked as cash. The
    // commit comes after the loop: an exception at the third member leaves the first two
    // uncommitted as well.
    bookTopUp({.memberSn = m.sn,
               .memberName = m.name,
               .paid = amount,
               .bonus = bonus,
               .tender = {.cash = amount},
               .note = trimmedNote,
               .cashKind = kTopUpKind,
               .cashNote = trimmedNote});
    m.points = creditMember(m.sn, amount, bonus);
  }
  if (!topped.isEmpty()) writeLog(u"会员批量充值：共%1个会员，每人金额："_s.arg(topped.size()) + moneyText(amount));
  transaction.commit();
  return topped;
}

QList<SmsOutcome> sendBatchMessages(const QList<BatchTopped>& topped, double amount) {
  QList<SmsOutcome> outcomes;
  if (!strToBool(csSms)) return outcomes;
  // Drawn once, so all messages of the batch share one number.
  const QString messageNo = nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s);
  for (const BatchTopped& m : topped) {
    // Skipped members add no outcome, so the result can be shorter than topped and its indexes
    // needn't match.
    if (m.mobile.isEmpty()) continue;
    // Balance and points are the texts batchTopUp read before crediting, unlike the single
    // message, which reads the member's row when it is sent.
    outcomes.append(sendMemberMessage(
        smsTopupNote, topUpFields(m.name, m.cardNo, m.birthday, amount, m.points, m.storedBefore, m.pointsBefore), m.sn,
        m.mobile, messageNo));
  }
  return outcomes;
}

}  // namespace members
