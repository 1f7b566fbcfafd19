#pragma once
// "单据审核确认" of a pending customer return, a member of the audit-confirmation family
// (documents/auditcheck.h): the amount paid back shown positive and stored negated, the rest
// always owed ("余款记入应收帐款"), posted by postSaleReturn.
#include "documents/auditcheck.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::AuditCheckKind& saleReturnCheckKind();
}

class TF_Xsth_Check : public docs::AuditCheckDialog {
  Q_OBJECT
 public:
  explicit TF_Xsth_Check(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Xsth_Check, F_Xsth_Check)
