#pragma once
// The purchase query "进退货查询": the audited purchase receipts and returns of a period as
// documents, per goods and line by line from the movement ledger; the place where purchase
// documents are un-audited (one or all listed), paid one by one, returned whole, viewed and
// printed. It is a member of the union query form (docs::UnionQueryForm) over the purchase
// statements (purchasing/jthcxqueries) and the purchase un-audit routines.
#include "documents/unionqueryform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/jthcxqueries.h"

class TF_Jthcx : public docs::UnionQueryForm {
  Q_OBJECT
 public:
  explicit TF_Jthcx(QWidget* parent = nullptr);

  // "整单退货": hands the receipt to the purchase return form.
  void returnWhole();

  QPushButton* btn_Fukuan;
  QAction* btnJhd;
  QAction* btnRTh;

 protected:
  bool paymentSettled(const QString& number, double due, double paid, double discount) const override;
  void startShowing() override;
  void applyRights() override;
  void lowerListRefreshed() override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Jthcx, F_Jthcx)
