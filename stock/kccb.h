#pragma once
// Stock cost statistics 库存成本统计 (TF_Kccb): month by month the stock quantity and cost the
// monthly stock rows hold, beside the purchases and sales of the same months, for one
// warehouse or all of them, as a table and as a bar chart of the stock cost drawn from the
// same rows. It only reads.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QChartView;
class QComboBox;
class QTabWidget;

namespace stock {
// The months from..to ("yyyy-MM") of the warehouse (empty or "-1": all, named by the text).
QString stockCostStatement(const QString& warehouse, const QString& warehouseText, const queries::MonthBounds& months,
                           QVariantMap& params);
}  // namespace stock

class TF_Kccb : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Kccb(QWidget* parent = nullptr);

  void runQuery();

  queries::MonthPicker months;
  QComboBox* comCk;
  QPushButton* btnSearch1;
  QTabWidget* cxPage;
  qui::DataGrid* cxGrid1;
  QChartView* DBChart_Kccbtj;

 protected:
  void formActivate() override;

 private:
  void applyColumnRights();
};

QUI_FORM_INSTANCE(TF_Kccb, F_Kccb)
