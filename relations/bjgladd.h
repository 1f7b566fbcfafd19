#pragma once
// 添加报价商品: the batch entry of quotations, one form over a quotation side. Goods are found
// in the goods list (all goods, or those of a class chosen in the tree) by a filter as typed
// and staged in the operator's staging rows with a price (TF_Bjgl_Sele); "确定(F5)" names the
// party confirmed in its picker (and, for customers, the staff member who quotes) and turns
// every staged goods into one quotation dated today, in one transaction. TF_Bjgl_Add serves
// the customer quotations, TF_Bjgl_Add2 the supplier ones.
#include "documents/stagingpicker.h"
#include "platform/ui/forminstance.h"
#include "queries/partypicker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb
namespace qui {
class DataGrid;
}
namespace relations {
struct QuotationSide;
}

class QuotationEntryForm : public docs::StagingPicker {
  Q_OBJECT
 public:
  // Saves the batch; false when a check refused and nothing was written.
  bool saveBatch();
  void refillGoods();

  QLineEdit* tkey;
  QPushButton* btnSele;
  QTabWidget* cxPageControl;
  qui::DataGrid* cxGrid1;  // 商品清单
  qui::DataGrid* cxGrid2;  // 商品列表
  QTreeWidget* DBTreeView;
  QLineEdit* tName;
  QPushButton* btnName;
  queries::PartyPicker* partyPanel;
  QComboBox* comUser = nullptr;
  QLineEdit* tnote;
  qui::DataGrid* cxGrid3;  // 所选商品
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  QuotationEntryForm(const relations::QuotationSide& side, QWidget* parent);

  void addSelected() override;
  void modifyStaged() override;
  void takeStaged() override { saveBatch(); }
  void stagedChanged() override;
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  qui::DataGrid* activeGrid() const;
  void sortBy(qui::DataGrid* grid, int section);

  const relations::QuotationSide& side_;
  const queries::PartyList parties_;  // the panel's: the side's parties under the form's names
  QString sortColumn_;
  bool sortDescending_ = false;
};

class TF_Bjgl_Add : public QuotationEntryForm {
  Q_OBJECT
 public:
  explicit TF_Bjgl_Add(QWidget* parent = nullptr);
};

class TF_Bjgl_Add2 : public QuotationEntryForm {
  Q_OBJECT
 public:
  explicit TF_Bjgl_Add2(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Bjgl_Add, F_Bjgl_Add)
QUI_FORM_INSTANCE(TF_Bjgl_Add2, F_Bjgl_Add2)
