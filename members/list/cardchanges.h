#pragma once
// The changes of one member card that the member list's small dialogs make: a new card
// number with its password, a new password, the points and the consumption moved by a signed
// amount. Each is one transaction on the member's row (by its id); a refusal leaves nothing
// written. The member keeps its key, so its stored value, movements and sales stay with it.
#include <QString>

#include "members/list/listmember.h"

namespace members {

// The card change as typed.
struct CardChange {
  qint64 memberId = 0;
  QString cardNo;
  QString oldPassword;
  QString password, confirmation;
};
// The first refusal ("会员编号必须填写！", "两次密码输入不一致！", "旧卡密码不正确！",
// "会员编号不能重复！"), else writes the card number and the new password (empty boxes store
// an empty password) and returns empty.
QString changeCard(const CardChange& change);

// "两次密码输入不一致！", else writes the password (two empty boxes clear it) and returns
// empty. The old password is not asked for.
QString changePassword(qint64 memberId, const QString& password, const QString& confirmation);

// Adds the points to the current and the total points and puts the member on the level whose
// range holds the new total ("100001" when none does), whatever its upgrade flag says; the
// log line names the points the list showed. Nothing is done for 0.
void adjustPoints(const ListMember& member, int added);
// Adds the amount to the total consumption, with its log line; nothing for 0.
void adjustConsumption(const ListMember& member, double added);

}  // namespace members
