#pragma once
// The two class dialogs of the goods list: the chooser 修改商品类别 (TF_Spxxgl_Class) that
// gives selected goods another class, and the move dialog 商品类别移动 (TF_Spxxgl_Move).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLabel;
class QTreeWidget;

// In: passDjh = the number of selected goods. Out: passDjh = the chosen class code, empty
// when the operator leaves without choosing.
class TF_Spxxgl_Class : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Class(QWidget* parent = nullptr);
  QTreeWidget* tree() const { return tree_; }
  void okClick();

 protected:
  void formActivate() override;
  void reject() override;

 private:
  QTreeWidget* tree_;
  QLabel *count_, *chosen_;
  QString code_;
};

class TF_Spxxgl_Move : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Move(QWidget* parent = nullptr);
  // The class to move, by row id.
  void setSource(int classRowId);
  QTreeWidget* tree() const { return tree_; }
  void okClick();

 protected:
  void formActivate() override;

 private:
  int source_ = 0;
  int target_ = 0;
  QTreeWidget* tree_;
  QLabel *sourceName_, *targetName_;
  QComboBox* mode_;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Class, F_Spxxgl_Class)
QUI_FORM_INSTANCE(TF_Spxxgl_Move, F_Spxxgl_Move)
