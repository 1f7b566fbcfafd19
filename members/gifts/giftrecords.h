#pragma once
// The gift management's rules: the redemption records by period, member and gift, the undo of
// one redeemed line (points and stock given back, its ledger row taken out of the cost walk
// and deleted, its cost taken off the redemption's expense), and the gift list (goods that may
// be a gift, put on the list with their points per piece or taken off it). Each write is one
// transaction.
#include <QString>
#include <QVariantMap>

namespace members {

struct GiftRecordSearch {
  QString from, to;   // "yyyy-MM-dd"
  QString memberKey;  // as typed: card number or name
  QString giftKey;    // as typed: number, name or short code
};
// The redeemed lines with their document, member, gift and warehouse, newest line first.
QString giftRecordsSql(const GiftRecordSearch& search, QVariantMap& params);

// Undoes the redeemed line: the header's pieces and points lowered (the header deleted with
// whatever is left under its number once no piece is left), the points given back to the
// member, the pieces back into the goods' and the warehouse's stock, the line's ledger row
// walked past and deleted, and its cost taken off the redemption's expense row. A line undone
// meanwhile is left alone.
void undoRedeemedLine(qint64 lineId);

// The goods that may be a gift and are not on the gift list yet (not disabled, not the
// built-in goods), by number; with a filter, those whose short code, name or number holds it.
QString availableGiftsSql(const QString& filter, QVariantMap& params);
// The goods on the gift list, with their points per piece, by number.
QString giftListSql();
// The goods' points per piece; putOnList puts it on the gift list too.
void setGiftPoints(const QString& goodsSn, int points, bool putOnList);
// Takes the goods off the gift list, its points per piece back to 0.
void withdrawGift(const QString& goodsSn);

}  // namespace members
