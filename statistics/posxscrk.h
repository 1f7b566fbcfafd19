#pragma once
// Till cash movements POS 出入款管理 (TF_Posxs_Crk): the cash put into the tills and taken out
// of them, as the tills recorded it or as entered here, by period and cashier; and the entry
// of a movement for a chosen cashier (TF_Posxs_Crk_Add, "入款" or "出款" by passKey "r" / "c").
#include <QVariantMap>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;

namespace statistics {

// Writes the movement ("r" in, "c" out) dated today for the cashier, with the operator who
// entered it, under the number shown or, when another till took that number meanwhile, the
// next free one; one transaction. Returns the number written.
QString recordCashMovement(const QString& direction, const QString& shownNo, double amount, const QString& cashier);

}  // namespace statistics

class TF_Posxs_Crk : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Crk(QWidget* parent = nullptr);

  void runSearch();
  // "入款" ("r") and "出款" ("c"): the entry dialog, then the list again.
  void enterMovement(const QString& direction);

  QPushButton* btn_Rk;
  QPushButton* btn_Ck;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QComboBox* comSyy;
  qui::DataGrid* cxGrid1;  // Q_Poscrk

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void openList();

  QString sql_;
  QVariantMap params_;
};

class TF_Posxs_Crk_Add : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Crk_Add(QWidget* parent = nullptr);

  void btnOKClick();

  QLabel* gldjh;
  QDoubleSpinBox* tje;
  QComboBox* comSyy;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  QString direction_;
};

QUI_FORM_INSTANCE(TF_Posxs_Crk, F_Posxs_Crk)
QUI_FORM_INSTANCE(TF_Posxs_Crk_Add, F_Posxs_Crk_Add)
