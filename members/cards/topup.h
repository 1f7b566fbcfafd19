#pragma once
// Top-ups of stored value: one member's, paid through the payment window, and the batch
// top-up of every ticked member in cash. Each booking is one transaction (the movements, the
// cash rows, the stored value, points and level); the text messages go out after the commit.
#include <QList>
#include <QString>

#include "members/cards/membermessage.h"
#include "members/cards/storedvalue.h"

namespace members {

// One member's top-up as the top-up dialog takes it.
struct MemberTopUp {
  QString memberSn;
  double paid = 0;      // 续费金额
  double credited = 0;  // 实际续费: what a bonus-on-deposit scheme credits
  QString note;
  Tender tender;
};

struct TopUpBooking {
  QString refusal;  // not empty: nothing was written
  QString docNo;
  double points = 0;  // earned by the top-up
};

// The bonus of the member's scheme: kind 0 the credited amount less the amount, kind 2 the
// bonus row of exactly the amount, kind 1 none.
double bonusOfTopUp(const TopUpScheme& scheme, double paid, double credited);

// Books the top-up: the movement and its cash row, the stored value plus amount and bonus,
// and while points are earned on storing value (jfJfgz "0") the points and the level they
// reach. A member no longer on file is refused.
TopUpBooking topUpMember(const MemberTopUp& topUp);
// The top-up message to the member's stored mobile number, from the member as it is now.
SmsOutcome sendTopUpMessage(const QString& memberSn, double paid, double points);

// The members the batch top-up lists: all but the walk-in member that have a level and a
// scheme, newest first, with their tick hy_chk (shown as "√" in `tick`).
QString batchMembersSql();
// The ticks of the batch, kept in jxc_hyxx.hy_chk: one member's, or every member's.
void setBatchTick(const QString& memberSn, bool ticked);
void setAllBatchTicks(bool ticked);

// A member the batch topped up, with the values its message shows.
struct BatchTopped {
  QString sn, cardNo, name, birthday, mobile;
  QString storedBefore, pointsBefore;  // as listed, before the top-up
  double points = 0;
};
// Tops up every ticked member of the list in list order with the amount paid in cash: one
// transaction for the whole batch.
QList<BatchTopped> batchTopUp(double amount, const QString& note);
// The batch's messages under one message number, to the members with a listed mobile number.
QList<SmsOutcome> sendBatchMessages(const QList<BatchTopped>& topped, double amount);

}  // namespace members
