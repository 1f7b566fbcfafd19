#pragma once
// The checks that decide whether a document may be audited or un-audited. They only read.
#include <QString>

// Empty when the warehouse's book stock covers every goods that the document takes out;
// otherwise the message naming the first short goods (by goods number). A goods without a
// stock row in the warehouse has stock 0. Kinds: "CJ", "CT", "XS", "XT", "DB", "JH" and "XH"
// (an exchange takes out what it issues less what it takes back, per goods); any other kind
// gives the empty text.
QString stockShortageMessage(const QString& docNo, const QString& warehouseSn, const QString& kind);

// "ok" unless a stocktaking stands in the way of auditing the document dated docDate: a
// pending one on or before the date, or an audited one after it, that counts any of the
// document's goods in its warehouse (any stocktaking at all when the document's warehouse
// can't be found). A number whose kind moves no stock the guard knows of is "ok".
QString checkStocktakeBlock(const QString& docNo, const QString& docDate);

// "ok" unless a stocktaking was posted after the document's last ledger row for one of its
// goods in that row's warehouse. A warehousing-in or goods issue, which writes no ledger
// rows, is held by a stocktaking of its warehouse counting one of its goods that was audited
// on or after the day it was.
QString laterStocktakeCheck(const QString& docNo);
