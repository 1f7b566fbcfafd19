#pragma once
// 出库成本价同步 (TF_Jxctj_Tb): the outbound cost sync of core/stocktools/outboundcostsync from
// a start date, for one warehouse or all, with its progress; opened by the statistics' "价格核对".
// The statistics' detail list shows the new costs afterwards.
#include "platform/ui/forminstance.h"
#include "stock/tooldialog.h"

class QComboBox;
class QDateEdit;

class TF_Jxctj_Tb : public stock::ToolDialog {
  Q_OBJECT
 public:
  explicit TF_Jxctj_Tb(QWidget* parent = nullptr);

  void btnSaveClick();

  QDateEdit* tdate1;
  QComboBox* comCk;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Jxctj_Tb, F_Jxctj_Tb)
