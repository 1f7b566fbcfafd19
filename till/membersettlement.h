#pragma once
// A member's settlement of a till document. A sale (or a return) brings the member's record up
// to date — total consumption, number of purchases, stored value, points (current and total),
// level and the amount carried towards the next point — and the document's header records the
// points earned or taken back (pos_bcjf), the member's points after it (pos_zjf) and the stored
// value the consumption-to-cash scheme credited (pos_jfye). Everything runs inside the caller's
// transaction: a failure later in the save leaves the member as he was. The counters change by
// relative statements, so two tills settling one member at once both count.
#include <QString>

namespace till {

enum class SettledDocument {
  Sale,    // "XS": amounts positive
  Return,  // "XT": amounts stored negative; takes back what the returned amount earned
};

// Settles the document for the member once its jxc_posxsd row and jxc_posxssp lines are written:
// works the figures out by the points rules and books them through
// posting::bookMemberSettlement, which records them on the document for its un-audit. A return
// takes back points and scheme credit only as far as the member holds them now, never leaving
// him below 0; what it could not take back is returned as the text that names it ("会员张三
// （卡号8001）现有积分5分…"), empty when it took back everything.
QString settleMemberPos(const QString& docNo, const QString& memberSn, SettledDocument kind);

// Stored value paid in a sale must be on the member's card as the database holds it now (another
// till or the back office may have spent it since the member was attached): throws
// PostingRefused, with nothing written, when the card does not cover it or no member pays.
void requireStoredValue(const QString& memberSn, double storedValue);

}  // namespace till
