#pragma once
// Price levels by formula 批量定义批发价 (TF_Spxxgl_Pfj): target price := source price × factor,
// for the goods of the current class alone or for every goods, in one statement.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

// The one statement; target and source are item indexes of the dialog's lists.
void applyPriceFormula(int target, int source, double factor, const QString& classCode);

class TF_Spxxgl_Pfj : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_Pfj(QWidget* parent = nullptr);
  // The current goods row's class, shown and used for "当前类别".
  void setCurrentClass(const QString& code, const QString& name);
  void saveClick();

 protected:
  void formActivate() override;

 private:
  QString classCode_;
  QLabel* className_;
  QComboBox *scope_, *target_, *source_;
  QDoubleSpinBox* factor_;
};

QUI_FORM_INSTANCE(TF_Spxxgl_Pfj, F_Spxxgl_Pfj)
