#pragma once
// The cash and bank accounts 现金银行期初建账 (TF_Yhzh), opened from the journal's "期初建账":
// the accounts of jxc_yhzh in id order with their opening amounts, added (TF_Yhzh_Add),
// modified (TF_Yhzh_Modi), deleted, and given a new opening amount (TF_Yhzh_Qcjz). The
// dialogs work on the list's current row of Q_Yhzh; the writes are core/cashaccounts.
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"

class QPushButton;

class TF_Yhzh : public qui::MasterListForm {
  Q_OBJECT
 public:
  explicit TF_Yhzh(QWidget* parent = nullptr);

  // Reopens the list on the account of that number (the current one when empty).
  void reopenAt(const QString& sn = {});
  void openingAmountClick();

  QPushButton* btnQcje;

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
};

QUI_FORM_INSTANCE(TF_Yhzh, F_Yhzh)
