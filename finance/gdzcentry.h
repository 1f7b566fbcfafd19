#pragma once
// 资产信息 (TF_Gdzc_Zj): one movement of a fixed asset, entered (openMode "add") or modified
// ("modi", the register's current row). A positive amount is an increase, a negative one a
// decrease. Leaving the number field with a number other than the one it held copies that
// asset's first movement into the fields with the amount 0, so a further movement needs only
// its amount and date. "增加(F5)" saves in both modes.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
struct AssetMovement;

class TF_Gdzc_Zj : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Gdzc_Zj(QWidget* parent = nullptr);
  // The id of the movement the last showing saved; 0 when it was closed unsaved.
  qint64 savedId() const { return savedId_; }

  QLineEdit* tbh;
  QLineEdit* tmc;
  QDateEdit* tdate;
  QLineEdit* tlx;
  QLineEdit* tdw;
  QDoubleSpinBox* tje;
  QLineEdit* tbm;
  QLineEdit* tzjys;
  QLineEdit* tghs;
  QLineEdit* tnbfl;
  QLineEdit* tggxh;
  QComboBox* comUser;
  QLineEdit* tnote;

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  void lookUpNumber();
  void fillFields(const AssetMovement& movement);
  AssetMovement entered() const;

  bool modifying_ = false;
  qint64 id_ = 0;
  qint64 savedId_ = 0;
  QString lookedUp_;  // the number the fields were last filled for
};

QUI_FORM_INSTANCE(TF_Gdzc_Zj, F_Gdzc_Zj)
