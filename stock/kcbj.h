#pragma once
// Stock alerts 库存报警查询 (TF_Kcbj): the goods whose stock has fallen below their lower
// limit, over all warehouses (the goods' total) or in one (its stock row there), with the
// purchases, purchase returns, sales and customer returns of the chosen goods in a period
// below; the lower limit is changed through TF_Kcbj_Modi.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace stock {
// The goods below their limit in the warehouse (empty or "-1": all), the key a contains-match
// on number, name and short code.
QString stockAlertStatement(const QString& warehouse, const QString& key, QVariantMap& params);
// The audited movements of the goods from..to ("yyyy-MM-dd") in the warehouse.
QString goodsMovementStatement(const QString& goods, const QString& warehouse, const QString& from, const QString& to,
                               QVariantMap& params);
}  // namespace stock

class TF_Kcbj : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Kcbj(QWidget* parent = nullptr);

  void runAlerts();
  void runMovements();
  // "修改数量": the limit dialog on the current goods, all warehouses only.
  void modifyLimit();
  bool allWarehouses() const;

  QComboBox* comCk;
  QLineEdit* tkey;
  QPushButton* btnCx;
  QPushButton* btnModi1;
  qui::DataGrid* cxGrid1;
  QWidget* lowerPanel;
  QLabel* khmsg;
  qui::PeriodPicker period;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid2;

 protected:
  void formActivate() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void printAlerts();
  bool refreshOff_ = false;
};

// 修改商品库存下限: the goods handed over in passDjh with its total stock and limit; "确定(F5)"
// writes the new limit.
class TF_Kcbj_Modi : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Kcbj_Modi(QWidget* parent = nullptr);

  QLabel* gsn;
  QLabel* gname;
  QLabel* ggg;
  QLabel* gdw;
  QLabel* gsccs;
  QLabel* gcolor;
  QLabel* gbz;
  QLabel* gkc;
  QLabel* gzdkc;
  QLineEdit* tsl;
  QPushButton* btnOK;
  QPushButton* btnExit;

 protected:
  void formActivate() override;

 private:
  void save();
  QString goods_;
};

QUI_FORM_INSTANCE(TF_Kcbj, F_Kcbj)
QUI_FORM_INSTANCE(TF_Kcbj_Modi, F_Kcbj_Modi)
