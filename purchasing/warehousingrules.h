#pragma once
// Warehousing-in ("RK") as a member of the document frame, the inbound half of the frame's
// stock movements (documents/stockmovement): goods of audited receipts that were received on
// paper (csSprk on) are taken into a warehouse later. The document's audit raises
// the physical stock kc_sl, the goods' g_kc and the receipt lines' warehoused quantity
// jh_rksl; it writes no ledger row, no cost and no money, which the receipt posted already.
//
// A receipt line's quantity jh_sl splits into warehoused jh_rksl, cancelled jh_qxsl and open
// (the rest). Every proposal and check here works on the open quantity.
#include <QString>

#include "documents/documentrules.h"
#include "documents/entrystate.h"
#include "documents/movementform.h"
#include "documents/movementqueries.h"
#include "documents/stockmovement.h"

namespace purchasing {

const docs::DocumentKind& warehousingKind();
// The frame's inbound movement on receipt lines (documents/stockmovement).
const docs::StockMovementKind& receiptWarehousing();
// The form's lists and words (documents/movementqueries).
const docs::MovementFormKind& warehousingForm();

// Value of SaveRequest::values the save reads: the number being saved, for the over-receipt
// test of a save that audits at once.
inline const QString kEntryNumber = docs::kMovementEntryNumber;
// The supplier of the receipts the lines come from (a whole-document inbound takes the
// receipt's), stored as the document's supplier.
inline const QString kSupplier = QStringLiteral("supplier");

// jh_sl − jh_rksl − jh_qxsl of the receipt line with the id2 (0 when there is none).
double openReceiptQuantity(const QString& id2);
// The line dialog's check of a quantity taken from the receipt line: "入库数量不能大于进货数量！"
// beyond the open quantity, "数量不能为0！" for 0; empty to accept.
QString warehousingQuantityRefusal(const QString& id2, double quantity);

// The over-receipt refusal of the document's lines (only the operator's lines when one is
// named): the first receipt line, by document line, that the document would take beyond its
// open quantity; empty when every line fits.
QString overReceiptMessage(const QString& docNo, const QString& operatorName = {});

class WarehousingRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return warehousingKind(); }
  QString refuseSave(const docs::SaveRequest& request) const override;
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  // Throws PostingRefused with the over-receipt message; otherwise raises the stock.
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// The warehousing-in as the engine's movement audit and un-audit read it
// (core/posting/movement): the header jxc_rkd, the receipt's un-audit right for another
// operator's document, the purchase return a cancel-inbound writes.
const posting::MovementDocument& warehousingDocument();
// Un-audit of an audited warehousing-in document: the refusal (the operator may not un-audit
// another operator's document without the receipt un-audit right, a cancel-inbound return
// holds one of its receipt lines, a later stocktaking), empty when it may go.
QString unauditRefusal(const QString& docNo);
// Takes the document's quantities back out of kc_sl, g_kc and jh_rksl and makes it pending
// again, in one transaction, with the confirmation given; false when it was not audited or is
// refused.
bool unauditWarehousing(const QString& docNo);

// Whole-document inbound: the operator's lines of the entry are replaced by every open line of
// the receipt at its open quantity. Returns the number of lines written.
int takeWholeReceipt(docs::EntryState& entry, const QString& receiptNo);

// Cancel-inbound: the open remainder of every line of the receipt is cancelled (jh_qxsl) and an
// audited purchase return of exactly that remainder is written and booked, lowering the book
// stock kc_zsl only. One transaction. Returns the return's number, empty when nothing was open.
QString cancelInbound(const QString& receiptNo);

// The picker's staging rows (jxc_tempspxf of the operator): ghs_sn holds the receipt line's
// id2, t_zp the receipt number, ts_sl the quantity to take in.
void stageReceiptLine(const QString& goodsSn, double quantity, const QString& id2, const QString& receiptNo);

}  // namespace purchasing
