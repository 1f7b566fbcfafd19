#pragma once
// The member the cashier attaches to the open sale: found by card, telephone or mobile number
// with the member's password, and the sale's working lines priced for him (his level discount,
// the member-day discount or the goods' own discounts) or, when he is taken off, for nobody.
#include <QString>

namespace till {

struct MemberFound {
  QString memberSn;  // empty when refused
  QString refusal;   // the message for the cashier, empty when found
};

// The first usable member (hy_status not 0), in the order of the file, whose card, telephone
// or mobile number is the typed number and whose password matches the typed one; refused
// alike when there is none or the password is wrong, and when the card has expired (a card
// expiring today still counts). Both entries are brought into their stored form first.
MemberFound findMemberAtTill(const QString& typedNumber, const QString& typedPassword);

// Prices the cashier's lines of the sale for the member attached with the level discount
// (`member` true), or for nobody. On a member day every line takes the member-day discount
// on its unit price, or, for nobody, the non-gift lines are undiscounted. On other days the
// non-gift lines take the goods' current sale price with the level discount, or the goods' own
// discount where the level gives none. A discount that is empty, 0 or below counts as none.
void priceLinesForMember(const QString& saleNo, bool member, const QString& levelDiscount);

}  // namespace till
