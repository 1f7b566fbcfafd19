#pragma once
// Barcode labels 条码打印 (TF_Tmdy): the label queue jxc_tm with a count per goods, the print
// of one label per count through report/txm.fr3, and the designer on that layout. The count
// dialog 条码数量 (TF_Tmdy_Modi) edits the current queue row.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;
class QSpinBox;
class QLabel;
namespace qui {
class DataGrid;
}

namespace labels {
// Queues the goods (by number) with the count: refusals and the question shown; true when
// the queue changed.
bool queueGoods(const QString& goodsSn, int count);
// Rebuilds the label rows (jxc_txm) from the queue: one row per whole count, in queue order.
void buildLabelRows();
// Opens Q_GoodsPrin on the label rows with each label's goods.
void openLabelPrintQuery();
// The layout file of the labels.
QString labelTemplatePath();
}  // namespace labels

class TF_Tmdy : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Tmdy(QWidget* parent = nullptr);
  qui::DataGrid* grid() const { return grid_; }
  qui::DataGrid* picker() const { return picker_; }
  void addClick();
  void modifyClick();
  void deleteClick();
  void printClick();
  void designClick();

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void openQueue();
  void filterPicker();
  QLineEdit* search_;
  QSpinBox* count_;
  qui::DataGrid* grid_;
  qui::DataGrid* picker_;
};

class TF_Tmdy_Modi : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Tmdy_Modi(QWidget* parent = nullptr);
  void saveClick();

 protected:
  void formActivate() override;

 private:
  QLabel* sn_;
  QSpinBox* count_;
};

QUI_FORM_INSTANCE(TF_Tmdy, F_Tmdy)
QUI_FORM_INSTANCE(TF_Tmdy_Modi, F_Tmdy_Modi)
