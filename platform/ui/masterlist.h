#pragma once
#include "platform/ui/baseform.h"

class QHBoxLayout;
class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace qui {

class DataGrid;

// The frame of a master-data list: an optional search row, a read-only grid over one query
// with its footer, and the buttons "增加" (btnAdd), "修改" (btnModi), "删除" (btnDele) and
// "退出" (btnExit, also Esc). A double click on a row modifies it; a right click on the grid
// opens gridMenu() when it has actions. The form supplies the rules: what adding, modifying,
// deleting and searching do.
class MasterListForm : public BaseForm {
  Q_OBJECT
 public:
  explicit MasterListForm(QWidget* parent = nullptr);

  DataGrid* grid() const { return grid_; }
  QMenu* gridMenu() const { return menu_; }
  // True when the grid's query is open and shows rows.
  bool hasRows() const;
  // The grid's query; nullptr before one is bound.
  qdb::Query* query() const;

  // Runs the buttons' rules as a click does.
  void addClick() { onAdd(); }
  void modifyClick();
  void deleteClick();
  // Runs the search with the search field's text.
  void searchClick();

 protected:
  // Binds the grid to the data source of a query.
  void bindModel(qdb::QueryModel* model);
  // Shows the search row: the caption, the field (tSearch) that refuses reserved
  // punctuation, and the button "查询(F2)" (btnSearch); F2 searches too.
  void enableSearch(const QString& caption);
  // Adds the standard items "增加(&V)", "修改(&W)", "删除(&X)" to the grid's menu.
  void addStandardMenuItems();
  // Layout where forms put further buttons (before 退出).
  QHBoxLayout* buttonRow() const { return buttons_; }

  virtual void onAdd() {}
  // Called only when the grid shows rows.
  virtual void onModify() {}
  virtual void onDelete() {}
  virtual void onSearch(const QString& text) {}

  bool formKeyDown(QKeyEvent* event) override;

 private:
  QVBoxLayout* layout_;
  QHBoxLayout* buttons_;
  QWidget* searchRow_ = nullptr;
  QLineEdit* search_ = nullptr;
  DataGrid* grid_;
  QMenu* menu_;
};

}  // namespace qui
