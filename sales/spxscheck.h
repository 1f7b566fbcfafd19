#pragma once
// "单据审核确认" of a pending sale, a member of the audit-confirmation family
// (documents/auditcheck.h): the paid amount, the settlement, the account and the note can
// still be changed; the stock shortage and the customer's prepayment are asked before it books.
#include "documents/auditcheck.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::AuditCheckKind& saleCheckKind();
}

class TF_Spxs_Check : public docs::AuditCheckDialog {
  Q_OBJECT
 public:
  explicit TF_Spxs_Check(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Spxs_Check, F_Spxs_Check)
