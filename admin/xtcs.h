#pragma once
// The system settings: the own company, the system parameters and the till parameters.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;

class TF_Xtcs : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Xtcs(QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }

  // 确定(F5): saves, then reloads the parameters; a successful save closes the form.
  void btnOKClick();
  // 恢复默认系统设置.
  void btnDefaultClick();
  // Checks and writes the three tables; false (nothing written) on a refusal.
  bool saveValue();

 protected:
  void formActivate() override;

 private:
  QWidget* buildCompanyTab();
  QWidget* buildSystemTab();
  QWidget* buildPosTab();
  void fillControls();
  // The refusal of a separate stock-in or stock-out flow that still has lines waiting; empty
  // when none waits.
  static QString waitingStockInText();
  static QString waitingStockOutText();
  void chkCgyhClick();
  void chkShtcClick();

  QLineEdit* edit(const QString& name) const;
  QCheckBox* box(const QString& name) const;

  QTabWidget* tabs_;
  QGroupBox* wxzfGroup_ = nullptr;
  QString employDate_;
  bool sprkAtLoad_ = false;
  bool spckAtLoad_ = false;
  bool loading_ = false;
};

QUI_FORM_INSTANCE(TF_Xtcs, F_Xtcs)
