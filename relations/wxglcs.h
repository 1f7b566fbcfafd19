#pragma once
// "维修参数清理" (TF_Wxgl_Cs): the five lists of ready-made texts the repair order entry
// offers (core/repairlists.h). The type box "参数类型：" chooses the list; "增加" adds an empty
// entry whose name the operator types into the grid in place (saved as soon as it changes,
// Enter or leaving the cell); "删除" removes the current entry after a question.
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"

class QComboBox;

class TF_Wxgl_Cs : public qui::MasterListForm {
  Q_OBJECT
 public:
  explicit TF_Wxgl_Cs(QWidget* parent = nullptr);

  // The entries of the chosen type, in the order they were added.
  void listEntries();

  QComboBox* comType;

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
  bool formKeyDown(QKeyEvent* event) override;
};

QUI_FORM_INSTANCE(TF_Wxgl_Cs, F_Wxgl_Cs)
