#pragma once
// The picker of a stock-movement form ("增加商品(商品入库)", "增加商品(商品出库)"): open lines of
// audited sources of the document's party in its warehouse. Lines are staged by source line
// (id2), with the open quantity or through the member's line dialog, and written into the
// document on confirm; "整单…" takes every open line of one source straight into the entry
// while it is empty. A member names its form kind, its line dialog and mode tag, its form,
// and answers the hooks where it differs (the stock checks).
#include "documents/movementqueries.h"
#include "documents/stagingpicker.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace qui {
class DataGrid;
}

namespace docs {

class MovementForm;

class MovementPicker : public StagingPicker {
  Q_OBJECT
 public:
  // `modeTag` is the line dialog's openMode stem ("cgjh": "cgjh_add", "cgjh_modi").
  MovementPicker(const MovementFormKind& kind, const QString& caption, const QString& lineDialog,
                 const QString& modeTag, QWidget* parent = nullptr);

  QLineEdit* tkey;
  QTabWidget* cxPageControl;
  qui::DataGrid* cxGrid1;  // open source lines ("商品清单")
  QTreeWidget* DBTreeView;
  qui::DataGrid* cxGrid3;  // open source lines of the class chosen in the tree ("商品列表")
  QWidget* stagedHalf;
  qui::DataGrid* cxGrid2;  // staged rows
  QPushButton* btnSele;
  QPushButton* btnZdrk;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  // The movement form whose entry the picker fills.
  virtual MovementForm* form() const = 0;
  // The refusal of staging the open quantity of the goods without the dialog (the issue's
  // stock), empty to go on; the row is then not staged.
  virtual QString directStageRefusal(const QString&, double) const { return {}; }
  // Whether the whole source may go into the entry; false closes the picker.
  virtual bool mayTakeWholeSource(const QString&) { return true; }
  const QString& warehouseSn() const { return warehouseSn_; }

  void resizeEvent(QResizeEvent* event) override;
  void formActivate() override;
  void addSelected() override;
  void modifyStaged() override;
  void takeStaged() override { save(); }
  void stagedChanged() override;

 private:
  // Refills the active tab's list with the filter typed (and the class on the second tab).
  void refill();
  qui::DataGrid* activeGrid() const;
  qdb::Query& activeQuery() const;
  void save();
  // Stages the list row with its open quantity; false when it was taken already.
  bool stageDirectly(int row);
  void takeWholeSourceIntoEntry();
  void setZdrk();
  void duplicateMessage();

  const MovementFormKind& kind_;
  QString lineDialog_, modeTag_;
  QString docNo_, warehouseSn_, partySn_;
  bool entryMode_ = true;
  bool duplicateShown_ = false;
};

}  // namespace docs
