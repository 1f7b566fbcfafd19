#pragma once
// Gifts for points: the redemption document ("DH") whose lines (jxc_dhzp) an operator puts
// together under its number, and its redemption, which takes the points from the member,
// issues the gifts from one warehouse as stock movements of kind 'dh' at their average cost,
// and books that cost as an audited expense. Each write is one transaction. Both programs build
// the redemption from this unit.
#include <QString>
#include <QVariantMap>
#include <optional>

namespace members {

// The redemption number of today, over the redeemed documents.
QString newRedemptionNo();

// The operator's lines of the document: id, goods, name, points per piece, pieces, points.
QString redemptionLinesSql(const QString& docNo, QVariantMap& params);
// The gifts on the gift list with a stock row in the warehouse, with that row's stock, by
// goods number; with a filter, those whose short code, name or number contains it.
QString giftPickerSql(const QString& warehouseSn, const QString& filter, QVariantMap& params);

// A member as the redemption looked it up.
struct GiftMember {
  QString sn, cardNo, name, levelName;
  double points = 0;
};
// The active member whose card number, telephone or mobile number equals the entry (trimmed,
// through safeText).
std::optional<GiftMember> findGiftMember(const QString& entry);

// Adds one piece of the gift to the document: to its line when it has one, else a new line
// at the gift's points. When another operator's lines hold the number, a new number of
// today is drawn first; the number the line went under is returned.
QString addGiftPiece(const QString& docNo, const QString& goodsSn);
// The line's pieces and points at its points per piece.
void setGiftPieces(qint64 lineId, int pieces);
void deleteGiftLine(qint64 lineId);
// Deletes the operator's lines of the document (it is not redeemed).
void discardRedemption(const QString& docNo);

struct Redemption {
  QString docNo;
  QString memberSn;  // empty: a walk-in customer without a card
  QString warehouseSn;
};
struct Redeemed {
  QString refusal;  // not empty: nothing was written
  QString docNo;    // the number the document was redeemed under
};
// Redeems the operator's lines of the document: refused for a walk-in customer whose gifts
// cost points ("您只能兑换积分为0的商品！") and for a member whose points, as they are now,
// fall short ("积分不足，不能兑换！"). A number another workstation redeemed meanwhile is
// replaced by a new one.
Redeemed redeem(const Redemption& redemption);

}  // namespace members
