#pragma once
// The audit of a stocktaking sheet (PD): the counted quantity becomes the stock of record.
// Each line is counted against the stock row as it stands at the audit (the line keeps that
// physical and book stock and the amount of the difference): one "pd" ledger row per line
// carries the count less the book stock, the stock row takes the counted quantity as physical
// and book stock, the goods' total moves by the count less the physical stock and the month row
// by the ledger's difference, the cost walk runs from the sheet's date, and the value of all
// differences is booked as one expense or income row of jxc_yyfy.
#include <QString>

namespace posting {

// Books the audited sheet inside the caller's transaction (a savepoint of its own). Throws
// PostingRefused before anything is written when the sheet, its warehouse, its handler or a
// line's goods is missing.
void postStocktake(const QString& docNo);

// What stops a pending sheet dated `date` from being audited: a movement of one of its goods
// (any warehouse) dated after the day, which the count would overwrite. Empty when nothing
// stands in the way.
QString stocktakeAuditBlock(const QString& docNo, const QString& date);

// The save's refusals of a sheet under `number` (the operator's lines) dated `date`: a sheet
// of any warehouse dated later, or a movement of one of its goods after the day; empty to go
// on.
QString stocktakeSaveRefusal(const QString& number, const QString& date);

// The profit or loss of counting `counted` against stock `stock` at unit cost `cost`:
// rounded to csJews decimals while csZjews is on.
double stocktakeAmount(double counted, double stock, double cost);

}  // namespace posting
