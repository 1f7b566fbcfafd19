#pragma once
// 盘点数据导入 (TF_Kcpd_Import): counted quantities of a workbook (the count in the first
// column, the goods code in the second) read into the sheet being entered on F_Kcpd, on the
// frame's line import wizard. A row is refused when its count is empty, below 0 or no
// number, when its goods is unknown or has no stock row in the sheet's warehouse, or when the
// goods is on the sheet already or came in an earlier row.
#include <QStringList>
#include <QVariantMap>

#include "documents/lineimport.h"
#include "platform/ui/forminstance.h"

class QLabel;

namespace stock {
// The staging row of one workbook row counted in the warehouse for the sheet under `number`
// (the operator's lines): verdict in ts_dzl, why in ts_note, the cost in ts_dj, the count in
// ts_sl, the physical and book stock in ts_zje and ts_je.
QVariantMap stageCountRow(const QStringList& cells, const QString& warehouseSn, const QString& number);
}  // namespace stock

class TF_Kcpd_Import : public docs::LineImportWizard {
  Q_OBJECT
 public:
  explicit TF_Kcpd_Import(QWidget* parent = nullptr);

  QLabel* LabelCK;  // the sheet's warehouse

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Kcpd_Import, F_Kcpd_Import)
