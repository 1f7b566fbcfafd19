#pragma once
// The exchange of goods ("XH") as a member of the document frame: each line issues a goods to
// the customer (ls_dj, ls_sl) and takes goods of it back (ls_dj2, ls_sl2), either side may be
// 0, and the line's total is the difference. Its audit copies the exchange into the sales
// tables as one sale whose taken-back lines are negative and posts it (postExchange); the
// sales query un-audits it (unCheckExchange).
#include "documents/documentrules.h"

namespace sales {

const docs::DocumentKind& exchangeKind();

// The stock check of an exchange: what it issues less what it takes back, per goods, against
// the warehouse's book stock; refused while negative stock is forbidden (csKc), asked while it
// is allowed.
docs::SaveVerdict exchangeShortage(const QString& docNo, const QString& warehouseSn);

class ExchangeRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return exchangeKind(); }
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest& request) const override;
  // Status, checker and date; a settlement "0" books the rest as discount (ls_yhje).
  void markAudited(const QString& docNo) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// The questions an audit of a pending exchange asks before it posts: its stock shortage.
docs::SaveVerdicts exchangeAuditVerdicts(const QString& docNo);

}  // namespace sales
