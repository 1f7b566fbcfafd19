#pragma once
// 重新计算结存数据 (TF_Kccx_Js): the ledger recompute of core/stocktools/ledgerrecompute from a
// start date, for one warehouse or all, with its progress; opened from the stock check.
#include "platform/ui/forminstance.h"
#include "stock/tooldialog.h"

class QComboBox;
class QDateEdit;

class TF_Kccx_Js : public stock::ToolDialog {
  Q_OBJECT
 public:
  explicit TF_Kccx_Js(QWidget* parent = nullptr);

  // One goods in one warehouse from the dialog's start date.
  void updateglist(const QString& goodsSn, const QString& warehouseSn);
  void btnSaveClick();

  QDateEdit* tdate1;
  QComboBox* comCk;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Kccx_Js, F_Kccx_Js)
