#pragma once
// The goods issue ("CK"): goods of audited sales that were sold on paper only (csSpck on)
// leave the warehouse later. Its audit lowers the physical stock kc_sl of the warehouse and
// the goods' g_kc and raises the sale lines' issued quantity ls_cksl; it writes no ledger row,
// no cost and no money, which the sale posted already. An issue line meets its sale line by
// id2 and goods.
#include <QString>

#include "core/posting/movement.h"
#include "core/posting/verdict.h"

namespace posting {

// The issue's lines (jxc_cksp) on the sale lines (jxc_lsxssp) with the refusal's words.
const MovementTables& goodsIssueTables();

// The goods issue as its audit and un-audit read it: the header jxc_ckd, the sale's un-audit
// right for another operator's issue, the customer return a cancel-issue writes.
const MovementDocument& goodsIssueDocument();

// The over-issue refusal: the first line of the issue (only the operator's lines when one is
// named) whose sale line it would take beyond ls_sl together with the issue's other lines of
// that sale line; empty when every line fits.
QString overIssueMessage(const QString& docNo, const QString& operatorName = {});

// Books the audited issue, inside the caller's transaction (a savepoint of its own): throws
// PostingRefused with the over-issue refusal before anything is written.
void postGoodsIssue(const QString& docNo);

// The audited customer return that cancel-issue wrote over a sale line of the issue (its
// ledger rows carry the sale line's id2), or empty; while it stands the issue stays audited.
QString cancelIssueReturnOfIssue(const QString& issueNo);

// Un-audit of an audited issue: refused when the operator at work may not take back another
// operator's audit (xsgl 11, tested on the operator at work), while a cancel-issue return
// holds one of its sale lines, or after a later stocktaking; asks the confirmation; then, in
// one transaction, gives the quantities back to kc_sl and g_kc, takes them off ls_cksl and
// makes the issue pending.
Verdict unCheckGoodsIssue(const QString& docNo, const Consent& consent = {});

}  // namespace posting
