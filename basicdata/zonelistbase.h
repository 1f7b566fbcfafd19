#pragma once
// The frame shared by the region list and the supplier-type list: a list whose rows are a
// name with a "默认选择" flag, edited in a panel under the grid ("添加" and "修改" open it and
// stay disabled until it closes; its "确定" saves, its "退出" closes it unsaved).
#include "platform/ui/masterlist.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

class NamedRowListForm : public qui::MasterListForm {
  Q_OBJECT
 public:
  NamedRowListForm(const QString& nameCaption, int nameLength, QWidget* parent = nullptr);

  bool panelOpen() const;
  void panelOkClick();
  void panelExitClick();

 protected:
  enum class EditMode { None, Add, Modi };
  EditMode editMode() const { return mode_; }
  void forgetEditMode();

  void onAdd() override;
  void onModify() override;
  // The current row's name and flag, shown when the panel opens to modify.
  virtual QString currentName() const = 0;
  virtual bool currentDefault() const = 0;
  // Checks and stores the panel's input; false keeps the panel open.
  virtual bool savePanel(EditMode mode, const QString& trimmedName, bool isDefault) = 0;

  QLineEdit* tname_;
  QCheckBox* chkDefault_;

 private:
  void openPanel(EditMode mode);
  void closePanel();

  QWidget* panel_;
  EditMode mode_ = EditMode::None;
};
