/*
 * Moves stored value between two member cards, lists the members who may receive it and texts both
 * sides. The transfer resolves the receiving card number to a member key, runs its refusals, then
 * writes two movements and two balance changes before one commit. The messages are a separate step
 * that looks both members up again, so it belongs after a transfer that came back without a
 * refusal.
 */
#include "members/list/cardtransfer.h"

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/sysparams.h"
#include "members/cards/memberrecord.h"
#include "members/cards/storedvalue.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

const QString kTransferKind = u"会员转帐"_s;

// The member carrying the card number, the walk-in member and the giving card aside.
QString receivingMemberOf(const QString& cardNo, const QString& givingSn) {
  // An empty result means that nobody else carries the number. If several rows do, the lowest id
  // wins, so the transfer and its messages settle on the same member.
  return queryValue(
      u"select hy_sn from jxc_hyxx where hy_bh = :bh and hy_sn <> :giving and hy_sn <> :walkin "
      "order by id limit 1"_s,
      {{u"bh"_s, cardNo}, {u"giving"_s, givingSn}, {u"walkin"_s, kWalkInMember}});
}

void insertTransferMovement(const QString& docNo, const QString& memberSn, const QString& time, double amount,
                            const QString& note) {
  // The signed amount goes into both xf_je and xf_czk, and the other payment columns stay 0. A
  // transfer of 50 gives -50 in both columns for the giving card and 50 for the receiving one.
  execSql(
      u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_djq, xf_czk, xf_xj, xf_xyk, xf_wxje, "
      "xf_zfbje, xf_zlje, a_name, xf_note, xf_zt) values (:n, :sn, :rq, :je, 0, 0, 0, :je, 0, 0, 0, 0, :a, :note, "
      ":zt)"_s,
      {{u"n"_s, docNo},
       {u"sn"_s, memberSn},
       {u"rq"_s, time},
       {u"je"_s, amount},
       {u"a"_s, curOperatorName},
       {u"note"_s, note},
       {u"zt"_s, kTransferKind}});
}

struct TransferParty {
  QString sn, cardNo, name, mobile;
};

// Reads through the shared QuerySelect and closes it again, so the values are copied out first.
// The key is filled in even when no row is found; only the other three fields then stay empty.
TransferParty transferParty(const QString& memberSn) {
  openSelect(u"select hy_bh, hy_name, hy_mobile from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, memberSn}});
  qdb::Query& q = F_DataModule->QuerySelect;
  TransferParty p{.sn = memberSn, .cardNo = {}, .name = {}, .mobile = {}};
  if (!q.eof()) {
    p.cardNo = q.field(0).asText();
    p.name = q.field(1).asText();
    p.mobile = q.field(2).asText();
  }
  q.close();
  return p;
}

}  // namespace

QString transferCandidatesSql(const QString& givingCardNo, const QString& filter, QVariantMap& params) {
  params.insert(u"giving"_s, givingCardNo);
  QString sql =
      u"select a.hy_sn, a.hy_bh, a.hy_name, c.hh_name, b.hl_name, a.hy_zhje, a.hy_jf, a.hy_zje, a.hy_mobile "
      "from jxc_hyxx a join jxc_hyfl b on b.hl_sn = a.hl_sn join jxc_hyyh c on c.hh_sn = a.hh_sn "
      "where a.hy_sn <> '100001' and a.hy_bh <> :giving"_s;
  // A filter that is empty in its stored form adds no condition, and the full candidate list is
  // returned.
  if (const QString key = storedName(filter); !key.isEmpty())
    sql += u" and "_s + queries::containsAny({u"a.hy_bh"_s, u"a.hy_name"_s, u"a.hy_sn"_s}, u"k"_s, key, params);
  return sql + u" order by a.id desc"_s;
}

TransferDone transferStoredValue(const CardTransfer& t) {
  TransferDone done;
  const QString receivingCardNo = storedName(t.receivingCardNo);
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const TransferParty giving = transferParty(t.givingSn);
  // Both sides are compared as stored card numbers, which is why the typed one went through
  // storedName first.
  if (receivingCardNo == giving.cardNo) {
    done.refusal = u"转入会员不能与转出会员相同，请重新输入！"_s;
    return done;
  }
  const QString receivingSn = receivingMemberOf(receivingCardNo, t.givingSn);
  if (receivingSn.isEmpty()) {
    done.refusal = u"转入会员不存在，请重新输入！"_s;
    return done;
  }
  // Written as a negation so that a value that is not a number is refused as well as zero and
  // negative amounts.
  if (!(t.amount > 0)) {
    done.refusal = u"转账金额必须大于0！"_s;
    return done;
  }
  // What the card holds now, the write lock held: a till may have paid from it meanwhile.
  const double held =
      queryValue(u"select ifnull(hy_zhje, 0) from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, t.givingSn}}).toDouble();
  // The second test lets through an excess that counts as zero money, so emptying a card is not
  // refused over floating-point noise: 0.1 + 0.2 is slightly more than 0.3.
  if (t.amount > held && !isZeroMoney(t.amount - held)) {
    done.refusal = u"转账金额不能大于卡内余额！"_s;
    return done;
  }
  done.time = qos::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s);
  // The number is drawn once and shared by both movements, which is what ties the two halves of
  // the transfer together.
  done.docNo = nextDocNoForDate(u"jxc_hyxf"_s, u"gl_djh"_s, u"XF"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s));
  const QString amount = qdb::Field::numberText(t.amount);
  insertTransferMovement(done.docNo, t.givingSn, done.time, -t.amount,
                         done.time + u":向会员"_s + receivingCardNo + u"转出"_s + amount + u"元"_s);
  insertTransferMovement(done.docNo, receivingSn, done.time, t.amount,
                         done.time + u":由会员"_s + giving.cardNo + u"转入"_s + amount + u"元"_s);
  addToStoredValue(t.givingSn, -t.amount);
  addToStoredValue(receivingSn, t.amount);
  transaction.commit();
  return done;
}

QList<SmsOutcome> sendTransferMessages(const CardTransfer& t) {
  QList<SmsOutcome> outcomes;
  if (!strToBool(csSms)) return outcomes;
  const TransferParty giving = transferParty(t.givingSn);
  const TransferParty receiving = transferParty(receivingMemberOf(storedName(t.receivingCardNo), t.givingSn));
  const QString amount = qdb::Field::numberText(t.amount);
  // One number serves both messages. It is drawn before the mobile numbers are checked, whether or
  // not a message goes out.
  const QString messageNo = nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s);
  // The texts carry no placeholders; names are sent as they stand.
  if (!giving.mobile.isEmpty())
    outcomes.append(sendMemberMessage(giving.name + u" 您好：您的会员卡："_s + giving.cardNo + u" 转出金额："_s +
                                          amount + u"元到其他会员卡。特此提醒！"_s,
                                      {}, giving.sn, giving.mobile, messageNo));
  // The key is empty when the card number no longer leads to a member, and then only the giving
  // side is told.
  if (!receiving.sn.isEmpty() && !receiving.mobile.isEmpty())
    outcomes.append(sendMemberMessage(receiving.name + u" 您好：您的会员卡："_s + receiving.cardNo +
                                          u" 收到从其他会员卡转入的金额："_s + amount + u"元。特此提醒！"_s,
                                      {}, receiving.sn, receiving.mobile, messageNo));
  return outcomes;
}

}  // namespace members
