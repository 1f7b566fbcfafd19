#pragma once
// The goods list 商品信息管理 (TF_Spxxgl): the class tree with its commands, the goods grid
// with its search, sorting and bulk commands, and the forms opened from it.
#include "basicdata/goods/spxxglquery.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class ClassTreeEditor;
class QCheckBox;
class QLineEdit;
class QMenu;
class QTreeWidget;
namespace qui {
class DataGrid;
}

class TF_Spxxgl : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl(QWidget* parent = nullptr);
  qui::DataGrid* grid() const { return grid_; }
  QTreeWidget* classTree() const { return tree_; }
  ClassTreeEditor* classEditor() const { return editor_; }
  QMenu* gridMenu() const { return gridMenu_; }

  // The commands, as their buttons and menu items run them.
  void addGoods();
  void modifyGoods();
  void deleteGoods();
  void bulkDelete();
  void toggleDisabled();
  void bulkToggleDisabled();
  void copyGoods();
  void pasteGoods();
  void changeClass();
  void moveClass();
  void editShortCode();
  void priceFormula();
  void viewPicture();
  void printList();
  void exportGrid();
  void defineLayout();
  void openLabels();
  void printPriceTags(bool all);
  void reloadGoods();
  void sortBy(const QString& column, bool descending);
  void search();
  // Selects grid rows by their goods numbers (for bulk commands).
  void selectGoods(const QStringList& numbers);

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  QString currentSn() const;
  QList<int> selectedRows() const;
  void classClicked();

  QTreeWidget* tree_;
  ClassTreeEditor* editor_;
  QLineEdit* classSearch_;
  QLineEdit* search_;
  QCheckBox* showDisabled_;
  qui::DataGrid* grid_;
  QMenu* gridMenu_;
  QAction* pasteAction_;
  QAction* disableAction_;
  GoodsListFilter filter_;
  qint64 copiedId_ = 0;
  bool copied_ = false;
};

QUI_FORM_INSTANCE(TF_Spxxgl, F_Spxxgl)
