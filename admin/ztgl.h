#pragma once
// The account sets: the list 帐套管理 over jxc_xtzt in data/codeinfo.dll, its add and modify
// dialogs, and the copy of a set's file to a backup file and back. Sets other than the one
// in use are created, backed up, restored and deleted here, never opened for work. The main
// connection stays on the file in use while the list is shown.
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"
#include "platform/ui/recorddialog.h"

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;

// Opens QueryXtzt: every set in id order.
void openAccountSetQuery();
// When no set is the default, the built-in set "100001" becomes it.
void setDefaultZT();

class TF_Ztgl : public qui::MasterListForm {
  Q_OBJECT
 public:
  explicit TF_Ztgl(QWidget* parent = nullptr);

  QMenu* backupMenu() const { return backupMenu_; }
  void backupClick();
  void restoreClick();

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;

 private:
  QMenu* backupMenu_;
};

// The fields both dialogs share: name, note and the choice default / disabled / neither.
class AccountSetDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit AccountSetDialog(QWidget* parent = nullptr);

 protected:
  // The trimmed name when it may be stored; else shows the refusal and returns nothing.
  std::optional<QString> checkedName();

  QLineEdit* tname;
  QLineEdit* tnote;
  QRadioButton* chkDefault;
  QRadioButton* chkForbid;
};

class TF_Ztgl_Add : public AccountSetDialog {
  Q_OBJECT
 public:
  explicit TF_Ztgl_Add(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;
};

class TF_Ztgl_Modi : public AccountSetDialog {
  Q_OBJECT
 public:
  explicit TF_Ztgl_Modi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;
};

// What both copy dialogs share: the current set's name and note, the path field with its
// chooser button, the progress bar; confirming runs copy() on the trimmed path.
class AccountSetCopyDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  AccountSetCopyDialog(const QString& emptyPathMessage, QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;
  virtual QString choosePath() = 0;
  // Copies with the current row of QueryXtzt; false when it failed (the failure was shown).
  virtual bool copy(const QString& path) = 0;

  QLabel* lblName;
  QLabel* lblNote;
  QLineEdit* tpath;
  QProgressBar* progress;

 private:
  QString emptyPathMessage_;
};

class TF_Ztgl_BackUp : public AccountSetCopyDialog {
  Q_OBJECT
 public:
  explicit TF_Ztgl_BackUp(QWidget* parent = nullptr);

 protected:
  QString choosePath() override;
  bool copy(const QString& path) override;
};

class TF_Ztgl_Restore : public AccountSetCopyDialog {
  Q_OBJECT
 public:
  explicit TF_Ztgl_Restore(QWidget* parent = nullptr);

 protected:
  QString choosePath() override;
  bool copy(const QString& path) override;
};

QUI_FORM_INSTANCE(TF_Ztgl, F_Ztgl)
QUI_FORM_INSTANCE(TF_Ztgl_Add, F_Ztgl_Add)
QUI_FORM_INSTANCE(TF_Ztgl_Modi, F_Ztgl_Modi)
QUI_FORM_INSTANCE(TF_Ztgl_BackUp, F_Ztgl_BackUp)
QUI_FORM_INSTANCE(TF_Ztgl_Restore, F_Ztgl_Restore)
