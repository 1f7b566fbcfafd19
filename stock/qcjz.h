#pragma once
// Opening stock 库存商品期初建帐 (TF_Qcjz): on the left the goods of the chosen warehouse's
// shop, all of them or those of one class, red once set up there; on the right the
// warehouse's stock rows, green once the goods has had business there. A goods is set up
// alone (TF_Qcjz_Add) or with the rest of its class (TF_Qcjz_Pl); an entry is changed while
// the goods has had no business in the warehouse, and deleted likewise. The writes are
// core/stocktools/openingstock's. The form holds right 14 of qtcz itself, whoever opens it.
#include <QString>

#include "platform/db/query.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace qui {
class DataGrid;
}

class TF_Qcjz : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Qcjz(QWidget* parent = nullptr);

  // The warehouse chosen in comCkxx.
  QString warehouseSn() const;
  // The goods list of the shown tab; the stock list.
  void loadGoods();
  void loadStock();
  // F2, a double click on a goods: sets up the current goods of the shown tab.
  void btnAddClick();
  // F3, a double click on a stock row: changes its entry.
  void btnModiClick();
  void btnDeleClick();
  void btnPlAddClick();
  // F4: the stock list filtered by tkey2.
  void btnSearchClick();

  QComboBox* comCkxx;
  QGroupBox* goodsGroup;
  QLineEdit* tKey;
  QPushButton* btnAdd;
  QPushButton* btnPlAdd;
  QTabWidget* cxPage;
  qui::DataGrid* cxGridGoods1View;
  QTreeWidget* DBTreeView;
  qui::DataGrid* cxGridGoods2View;
  QGroupBox* RzGroupBox_Kcsp;
  QLineEdit* tkey2;
  QPushButton* btnSearch;
  QPushButton* btnModi;
  QPushButton* btnExit;
  qui::DataGrid* cxGridView;
  QMenu* stockMenu;
  QAction* btnRModi;
  QAction* btnRDisp;
  QAction* btnDele;
  QAction* btnRAll;

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildGoodsGroup();
  QWidget* buildStockGroup();
  // The grid of the shown tab.
  qui::DataGrid* goodsGrid() const;
  QString currentClassSn() const;

  QString goodsSort_;
  bool goodsDescending_ = false;
  QString stockSort_;
  bool stockDescending_ = false;
  QString stockClass_;  // "显示该类别商品": the class the stock list keeps to
  bool activating_ = false;
  qdb::Query classes_;  // the class tree's rows
};

QUI_FORM_INSTANCE(TF_Qcjz, F_Qcjz)
