#pragma once
// "维修状态设置" (TF_Wxgl_Set): the repair state of the current open order of the repair
// orders form (openMode "wxgl_zt": only 维修状态 changes, and the pickup state is saved as
// "未完成"), or its completion as the first step of the hand-over ("wxgl_qz": only 完成状态 and
// 取机日期 change). Saving a completion "已完成" writes nothing here: it leaves openMode "ok"
// and the pickup for the hand-over, which records it in its own transaction; any other save
// writes the two states. "返回(Esc)" closes without saving.
#include "core/posting/repairhandover.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;

class TF_Wxgl_Set : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Wxgl_Set(QWidget* parent = nullptr);

  // "保存(F5)"; false when refused.
  bool save();
  // The completion the last save recorded.
  const posting::RepairPickup& pickup() const { return pickup_; }

  QLabel* lblDjh;
  QLabel* lblSpmc;
  QComboBox* comZt;      // 维修状态
  QComboBox* comQz;      // 完成状态
  QDateTimeEdit* tQjrq;  // 取机日期
  QPushButton* btnSave;
  QPushButton* btnExit;

 protected:
  void formActivate() override;

 private:
  QString number_;
  posting::RepairPickup pickup_;
};

QUI_FORM_INSTANCE(TF_Wxgl_Set, F_Wxgl_Set)
