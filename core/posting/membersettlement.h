#pragma once
// What a member's settlement of a till document books on his record (jxc_hyxx), and its exact
// reversal. The till works the figures out by the points rules (till/membersettlement) and
// books them here; the document's till header (jxc_posxsd) keeps them beside what the receipt
// prints, so that the document's un-audit gives back exactly what was booked, whatever the
// rules or the member's level ranges say by then.
#include <QString>

namespace posting {

// Each figure is kept on the document in the column named; a return's are negative. What the
// card paid is the document's own tender (a till return pays nothing back to the card).
struct MemberSettlement {
  double points = 0;       // onto hy_jf and hy_zjf (pos_bcjf)
  double pointsAfter = 0;  // the member's points after the document, as the receipt shows them (pos_zjf)
  double spent = 0;        // paid from the card, off hy_zhje (pos_czk)
  double credited = 0;     // the scheme's credit, onto hy_zhje (pos_jfye)
  double consumption = 0;  // onto hy_zje (pos_hyzje)
  int purchases = 0;       // onto hy_cs (pos_hycs)
  QString levelBefore;     // hl_sn before (pos_hlsn1)
  QString levelAfter;      // hl_sn after (pos_hlsn2), the same when the level stays
};

// Books the settlement on the member, by relative updates so that two tills settling him at
// once both count, and records it on the document; inside the caller's transaction.
void bookMemberSettlement(const QString& docNo, const QString& memberSn, const MemberSettlement& settlement);

// The member's carried amount hy_ye: the whole total consumption modulo the whole amount per
// point, while the carry-over is on and an amount per point is set; otherwise left alone.
void updateMemberBalance(const QString& memberSn);

// Why what the till document's settlement booked can no longer be given back whole, beginning
// with the member ("会员张三（卡号8001）…"), or empty: the points it earned are spent, the
// stored value its scheme credited is spent from the card, or the document was settled before
// settlements were recorded. A document without a member, or whose member is gone, has
// nothing to give back.
QString memberSettlementRefusal(const QString& docNo);

// Gives back what the till document's settlement booked, inside the caller's transaction: the
// member's points, consumption, purchases and stored value by the recorded amounts, and his
// level as it was while it is still the level the settlement left. Call it only when
// memberSettlementRefusal has nothing to say.
void takeBackMemberSettlement(const QString& docNo);

}  // namespace posting
