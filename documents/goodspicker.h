#pragma once
// The goods picker of the document forms: a modal form over the goods that finds them by a
// quick filter as typed, by class and by sorting, stages the goods chosen in the operator's
// staging rows (documents/staging.h), directly or through the kind's line dialog, and on
// confirmation copies them into the document the opener named (docs::currentPickTarget()).
// A member is a PickerKind plus, where its lists differ, its own goods statement.
#include <QString>

#include "documents/staging.h"
#include "documents/stagingpicker.h"

class QCheckBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qui {
class DataGrid;
}

namespace docs {

// The statement of a goods list: its text (ending in its order clause) and values.
struct GoodsStatement {
  QString select;   // "select … from … where …" without filter and order
  QString order{};  // the list's own order ("a.g_sn"); empty: the kind's list order, then the number
  QVariantMap params;
  QString stockColumn;  // the expression "库存数" sorts by
  QString prefix;       // "a." where the goods columns are qualified
  // The expression the list price's column sorts by, where the list shows something else
  // under its name (a warehouse's cost); empty: the goods column.
  QString priceColumn{};
};

// The goods with a stock row in the pick target's warehouse (not disabled, not the
// price-difference goods), with that row's kc_sl; classSn limits it to one class when not
// null. The pickers of the stock documents list these.
GoodsStatement warehouseGoodsStatement(const QString& classSn);

// The two goods tabs of a picker: cxTab1 "商品清单" holding the list, cxTab2 "商品列表" holding
// the class tree beside the list of the class chosen there. Returns the tree (DBTreeView).
QTreeWidget* addPickerTabs(QTabWidget* tabs, QWidget* list, QWidget* classList);
// The class tree of the pickers: every class but the root, under its parent in gc_key order,
// each item carrying its gc_sn; the first class without sub-classes, in tree order, is chosen.
void fillPickerClassTree(QTreeWidget* tree);
// Draws the chosen class in red bold and the one chosen before in black regular again.
void markPickerClass(QTreeWidgetItem* current, QTreeWidgetItem* previous);
// The gc_sn of the class chosen in that tree, else empty.
QString pickerClassSn(const QTreeWidget* tree);

class GoodsPicker : public StagingPicker {
  Q_OBJECT
 public:
  GoodsPicker(const PickerKind& kind, QWidget* parent = nullptr);

  const PickerKind& pickerKind() const { return kind_; }

  // Refills the active tab's list with the filter typed.
  void refillGoods();
  // Stages the goods selected in the active list ("加入所选商品").
  void addSelected() override;
  // Stages the current goods directly (a double-click with csTmzdsc on).
  void autoSelect();
  // Confirms: the staged rows become lines of the target document; the picker closes.
  void confirmStaging();
  void modifyStaged() override;
  void deleteAllStaged();
  void addNewGoods();
  // Opens the operator's staged rows into Q_Tempspxf (id, g_sn and the staged columns).
  virtual void reopenStaged();

  QLabel* Label1;
  QLineEdit* tkey;
  QTabWidget* cxPageControl;
  qui::DataGrid* cxGrid1;  // 商品清单
  qui::DataGrid* cxGrid2;  // 商品列表
  QTreeWidget* DBTreeView;
  QDoubleSpinBox* tsl;
  QCheckBox* chkCk;
  QCheckBox* chkGhs;
  qui::DataGrid* cxGrid3;  // 所选商品
  QPushButton* btnSele;
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  // The goods list of the options ticked, the warehouse and the supplier; classSn limits it
  // to one class when not empty.
  virtual GoodsStatement goodsStatement(const QString& classSn) const;
  // The goods column the lists are ordered by (descending) before the number: the kind's.
  virtual QString listOrder() const { return kind_.listOrder; }
  // The operator's staged rows (:op) as the staged grid lists them, newest first.
  virtual QString stagedStatement() const;

  void takeStaged() override;
  void stagedChanged() override { reopenStaged(); }
  void formActivate() override;
  void formClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool formKeyDown(QKeyEvent* event) override;
  // Stages one goods of the row of the list by the default rules, asking through the action.
  virtual void stageRow(AddAction& action, qdb::Query& q, int row);
  // A field of the member's own beside the lists' options, with its caption.
  void addListOption(const QString& caption, QWidget* field);
  // Copies the staged rows into the target document and empties the staging, in one
  // transaction: by default through the kind's column map (confirmStaged).
  virtual void copyStaged();

 private:
  void openOnce();
  void fillClassTree();
  qui::DataGrid* activeGrid() const;
  // The query the active tab's grid shows: its kept whole list, or the list the search text
  // filters.
  qdb::Query& activeQuery() const;
  QString selectedClassSn() const;
  void showLineDialog(const QString& mode, const QString& goodsSn);
  void sortBy(int section);

  // The whole list of a tab (no search text) as last opened, with its statement.
  struct WholeList {
    qdb::Query* query = nullptr;
    qdb::QueryModel* model = nullptr;
    QString sql;
    QVariantMap params;
  };
  // Drops the kept whole lists, so the next fill opens them again.
  void forgetWholeLists();

  PickerKind kind_;
  QHBoxLayout* options_ = nullptr;
  WholeList wholeLists_[2];
  bool opened_ = false;
  bool enterPending_ = false;  // the Enter that left the search box is not released yet
  QString sortColumn_;
  bool sortDescending_ = false;
};

}  // namespace docs
