#pragma once
// Stored value moved from one member's card to another's: two movements "会员转帐" under one
// "XF" number (minus on the giving card, plus on the receiving one) and both stored values
// changed, in one transaction; no cash-journal row, points or log line. The members' text
// messages follow the commit.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "members/cards/membermessage.h"

namespace members {

// The members a transfer may go to: every member but the walk-in one and the giving card
// that has its level and scheme, newest first; with a filter (trimmed, in the stored form of
// card numbers), those whose card number, name or key contains it.
QString transferCandidatesSql(const QString& givingCardNo, const QString& filter, QVariantMap& params);

struct CardTransfer {
  QString givingSn;
  QString receivingCardNo;  // as the number box holds it
  double amount = 0;
};

struct TransferDone {
  QString refusal;  // not empty: nothing was written
  QString docNo;
  QString time;  // "yyyy-MM-dd hh:mm:ss" of both movements
};

// The refusals in the order the operator meets them: the receiving number is the giving
// card's ("转入会员不能与转出会员相同，请重新输入！"), no other member carries it
// ("转入会员不存在，请重新输入！"), the amount is not above 0 ("转账金额必须大于0！") or above
// what the giving card holds now ("转账金额不能大于卡内余额！"). The receiving member is the one
// whose card number the box holds.
TransferDone transferStoredValue(const CardTransfer& transfer);

// The two members' messages under one message number, when messages are on: to each member
// whose mobile number is on file.
QList<SmsOutcome> sendTransferMessages(const CardTransfer& transfer);

}  // namespace members
