#pragma once
// The purchase receipt ("CJ") as a member of the document frame: its descriptor and the
// rules its save and audit add to the frame's.
#include "documents/documentrules.h"

namespace purchasing {

const docs::DocumentKind& receiptKind();

// Values the receipt's save reads from SaveRequest::values.
inline const QString kPaid = QStringLiteral("paid");            // double
inline const QString kDue = QStringLiteral("due");              // double
inline const QString kSettleMode = QStringLiteral("jsfs");      // int: 0 按实付款结算, 1 余款记入应付帐
inline const QString kOrderImported = QStringLiteral("order");  // the purchase order taken into the receipt
inline const QString kDirectIn = QStringLiteral("direct");      // bool: 本单商品直接入库
inline const QString kContract = QStringLiteral("contract");    // contract number made for the receipt

class ReceiptRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return receiptKind(); }
  QString refuseSave(const docs::SaveRequest& request) const override;
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  void markAudited(const QString& docNo) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

}  // namespace purchasing
