#pragma once
// Data clearing 软件数据清理(系统初始化) and the clearings it shares with the set-up guide:
// for the administrator role "100001" only, whoever opens the forms.
#include "platform/os/progress.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QProgressBar;
class QRadioButton;
class QStackedWidget;

enum class Clearing {
  Everything,      // every table recreated: only the operator admin, with an empty password
  KeepGoods,       // goods and operators kept; stock, partners, members and business gone
  KeepMasterData,  // goods, partners, operators, staff, warehouses and members kept; stock 0
};

// True for the administrator role; otherwise shows "只有系统管理员才能使用此功能！".
bool administratorOnly();
// Runs the clearing in one transaction and logs what it removed; refused (false) for any role
// but the administrator. `progress` hears how much of it is done.
bool clearDatabase(Clearing kind, const qos::Progress& progress = {});
// Copies the database in use into the backups' folder as productTitle + the time stamp +
// ".DAT", its progress on the bar, and tells the operator where it went, or that it failed;
// true when it was written.
bool backupBeforeClearing(QProgressBar* bar = nullptr);
// A clearing's progress bar "清理进度：" in a row of its own.
QWidget* clearingProgressRow(QProgressBar*& bar, QWidget* parent);

class TF_Sjql : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Sjql(QWidget* parent = nullptr);

  void btnOkClick();
  void btnOK2Click();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  QStackedWidget* pages_;
  QRadioButton* rSele11_;
  QRadioButton* rSele12_;
  QRadioButton* rSele21_;
  QRadioButton* rSele22_;
  QProgressBar* progress_;
};

QUI_FORM_INSTANCE(TF_Sjql, F_Sjql)
