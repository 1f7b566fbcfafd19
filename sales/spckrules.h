#pragma once
// The goods issue ("CK") as a member of the document frame, the outbound half of the frame's
// stock movements (documents/stockmovement): goods of audited sales that were sold on paper
// (csSpck on) leave the warehouse later. Its audit and un-audit are the engine's
// (core/posting/postissue); the cancel of what is still open on a sale books a customer return
// (core/posting/cancelissue). A sale line's ls_sl splits into issued ls_cksl, cancelled
// ls_qxsl and open (the rest); every proposal and check here works on the open quantity.
#include <QString>

#include "documents/documentrules.h"
#include "documents/movementqueries.h"
#include "documents/stockmovement.h"

namespace sales {

const docs::DocumentKind& issueKind();
// The frame's outbound movement on sale lines.
const docs::StockMovementKind& saleIssue();
// The form's lists and words.
const docs::MovementFormKind& issueForm();

class IssueRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return issueKind(); }
  // With audit on save: the over-issue refusal of the operator's lines.
  QString refuseSave(const docs::SaveRequest& request) const override;
  // The header's total issued quantity ck_zsl.
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// Cancel-issue: the open remainder of every line of the audited sale is cancelled (ls_qxsl) and
// an audited customer return of exactly that remainder is written and booked, in one
// transaction. Returns the return's number, empty when nothing was open.
QString cancelIssue(const QString& saleNo);

// The first goods of the sale whose open quantity exceeds the physical stock of its stock row
// in the warehouse (goods without a row there are not caught); empty when none.
QString wholeSaleShortage(const QString& saleNo, const QString& warehouseSn);
// The whole sale's stock check as the operator sees it: with a shortage, the refusal while
// negative stock is forbidden (csKc off), else the question. True to go on.
bool wholeSaleMayIssue(const QString& saleNo, const QString& warehouseSn);

}  // namespace sales
