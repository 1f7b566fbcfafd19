#pragma once
// Backup and restore of the database in use (TF_Backup), and the set-up guide's plain backup
// form (TF_Backup2). Both write their copies through admin/backupfiles.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTabWidget;

class TF_Backup : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Backup(QWidget* parent = nullptr);
  void btnOKClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void backupClick();
  void restoreClick();
  void saveSettings(const QString& path);

  QTabWidget* tabs_;
  QLineEdit* tPath_;
  QProgressBar* bar_;
  QCheckBox* chkAuto_;
  QSpinBox* tsj_;
  QCheckBox* chkExit_;
  QComboBox* comDays_;
  QFrame* notePanel_;
  QLineEdit* tPath1_;
  QProgressBar* bar1_;
};

class TF_Backup2 : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Backup2(QWidget* parent = nullptr);
  void btnOKClick();

 protected:
  void formActivate() override;

 private:
  QLineEdit* tPath_;
  QProgressBar* bar_;
  QCheckBox* chkExit_;
};

QUI_FORM_INSTANCE(TF_Backup, F_Backup)
QUI_FORM_INSTANCE(TF_Backup2, F_Backup2)
