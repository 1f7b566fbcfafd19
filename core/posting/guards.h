#pragma once
// The checks that decide whether a document may be audited or un-audited. They only read.
#include <QString>

// Empty when the warehouse's book stock covers every goods that the document takes out;
// otherwise the message naming the first short goods (by goods number). A goods without a
// stock row in the warehouse has stock 0. Kinds: "CJ", "CT", "XS", "XT", "DB", "JH" and "XH"
// (an exchange takes out what it issues less what it takes back, per goods); any other kind
// gives the empty text.
QString stockShortageMessage(const QString& docNo, const QString& warehouseSn, const QString& kind);

// What holds the audit of the document dated docDate: a pending stocktaking on or before the
// date, or an audited one after it, that counts one of the goods the document moves in the
// warehouse it moves it in (the lines' and a split's or bundle's own goods in the header's
// warehouse or a line's own, a transfer's goods in its source and its target); any stocktaking
// at all when the document's warehouse can't be found. A number whose kind moves no stock the
// guard knows of is held by none.
struct StocktakeHold {
  enum Kind { None, Pending, CountedLater } kind = None;
  QString stocktakeNo;
  QString goodsSn;  // a goods of the document it counts; empty when any sheet holds it
  explicit operator bool() const { return kind != None; }
};
StocktakeHold stocktakeHoldOf(const QString& docNo, const QString& docDate);

// "ok" unless a stocktaking holds the audit (stocktakeHoldOf); otherwise the back office's
// message.
QString checkStocktakeBlock(const QString& docNo, const QString& docDate);

// For a document audited as it is saved (a loan return, a repair's parts sale), inside its
// transaction once its lines are written: throws PostingRefused with the back office's message
// when a stocktaking holds it.
void refuseStocktakeHold(const QString& docNo, const QString& docDate);

// "ok" unless a stocktaking was posted after one of the document's ledger rows (a higher id,
// dated on the row's day or later) for its goods in its warehouse, in any warehouse the
// document touched. A warehousing-in or goods issue, which writes no ledger rows, is held by a
// stocktaking of its warehouse counting one of its goods that was audited on or after the day
// it was.
QString laterStocktakeCheck(const QString& docNo);
