#pragma once
// What the pickers that stage rows for the operator before they become lines share
// (docs::GoodsPicker, docs::MovementPicker): F8 adds what the lists select, F9 opens the
// selected staged row's line dialog, Delete removes it after a question, and closing with rows
// staged asks whether they are taken into the document (Yes), dropped (No) or the picker stays
// open (Cancel).
#include <QString>

#include "platform/ui/baseform.h"

namespace qui {
class DataGrid;
}

namespace docs {

class StagingPicker : public qui::BaseForm {
  Q_OBJECT
 public:
  // A picker is a list window: large on a large screen, where its lists gain the rows.
  explicit StagingPicker(QWidget* parent = nullptr);

  virtual void addSelected() = 0;
  virtual void modifyStaged() = 0;
  // Removes the staged row selected in the staged grid, after a question.
  void deleteStaged();

 protected:
  // The staged rows' grid and the question put when closing with rows staged.
  void setStaging(qui::DataGrid* grid, const QString& closeQuestion);
  // Takes the staged rows into the document (Yes to the closing question).
  virtual void takeStaged() = 0;
  // The staged rows were read again after a change.
  virtual void stagedChanged() = 0;

  bool formKeyDown(QKeyEvent* event) override;
  bool formCloseQuery() override;

 private:
  qui::DataGrid* stagedGrid_ = nullptr;
  QString closeQuestion_;
};

}  // namespace docs
