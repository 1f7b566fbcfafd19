#pragma once
// The audit confirmations of the receipt and the purchase return: the frame's dialog
// (documents/auditcheck.h) on each kind's descriptor.
#include "documents/auditcheck.h"

class TF_Cgjh_Check : public docs::AuditCheckDialog {
  Q_OBJECT
 public:
  explicit TF_Cgjh_Check(QWidget* parent = nullptr);
};
class TF_Cgth_Check : public docs::AuditCheckDialog {
  Q_OBJECT
 public:
  explicit TF_Cgth_Check(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgjh_Check, F_Cgjh_Check)
QUI_FORM_INSTANCE(TF_Cgth_Check, F_Cgth_Check)
