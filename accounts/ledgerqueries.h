#pragma once
// The statements of the receivable and payable ledgers over jxc_ysyfk, and their recompute.
//
// Detail: per partner its opening row (the balance of its last row before the period, only
// for every handler) and its movements in the period with the running balance; summary: per
// partner the opening balance, what fell due and what was paid in the period, and the
// closing balance, with the partners that only have rows before the period when asked.
#include <QString>
#include <QVariantMap>

#include "accounts/registrations.h"
#include "platform/os/progress.h"

struct RegistrationPartner;

struct LedgerFilter {
  QString from, to;                        // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  QString handler = QStringLiteral("-1");  // "-1": every handler
  bool byPartner = false;                  // only partnerSn
  QString partnerSn;
  QString key;                 // number or note of the movements contains it
  bool hideZero = false;       // leave out partners whose balance is 0
  bool quietPartners = false;  // summary: also partners without movements in the period
};

// Creates the covering index the summaries read on a database made before it.
void ensureLedgerIndex();

Statement ledgerDetail(const RegistrationPartner& side, const LedgerFilter& filter);
Statement ledgerSummary(const RegistrationPartner& side, const LedgerFilter& filter);

// Recomputes the running balances from the date on, of every partner of the side (in id
// order, forbidden ones included) or of the one given, and stores each final balance
// (kh_lwje / ghs_lwje): one transaction. `progress` hears the partners done.
void recomputeLedger(const RegistrationPartner& side, const QString& fromDate, const QString& onlyPartner = {},
                     const qos::Progress& progress = {});
