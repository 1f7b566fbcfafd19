#pragma once
// The sale ("XS") as a member of the document frame: its descriptor and the rules its save
// and audit add to the frame's.
#include "documents/documentrules.h"

namespace sales {

const docs::DocumentKind& saleKind();

// Values the sale's save reads from SaveRequest::values.
inline const QString kPaid = QStringLiteral("paid");          // double
inline const QString kDue = QStringLiteral("due");            // double, as the due box shows it
inline const QString& kSettleMode = docs::kSettleModeValue;   // int: 0 按实付款结算, 1 余款记入应收帐
inline const QString kOrderTaken = QStringLiteral("order");   // the sales order taken over into the sale
inline const QString& kDirectOut = docs::kDirectStockValue;   // bool: 本单商品直接出库 (shown and ticked)
inline const QString& kContract = docs::kContractValue;       // contract number made for the sale
inline const QString kDateTime = QStringLiteral("datetime");  // "yyyy-MM-dd HH:mm:ss" while csCs014 keeps times

// The prepayment question of a remainder booked to the customer (csCs001): asked when what
// the customer paid in advance (the negated balance) is below due − paid; empty otherwise.
QString prepaymentQuestion(const QString& customerSn, double due, double paid);

// Marks the sales order taken over into a sale (ls_qk = 1); nothing for an empty number.
void markSalesOrderTaken(const QString& orderNo);

class SaleRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return saleKind(); }
  QString refuseSave(const docs::SaveRequest& request) const override;
  // The stock shortage of the lines (refused or asked by csKc), then the prepayment question.
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest& request) const override;
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  void markAudited(const QString& docNo) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// The prepayment question of the pending sale with the paid amount given, by its stored
// settlement, customer and due; empty when there is none to ask.
QString pendingPrepaymentQuestion(const QString& docNo, double paid);
// The questions an audit of a pending sale asks before it books, as verdicts: the stock
// shortage in its warehouse, then the prepayment question with its stored paid amount.
docs::SaveVerdicts auditVerdicts(const QString& docNo);

}  // namespace sales
