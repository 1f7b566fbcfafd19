#pragma once
// Customer types are the fixed price levels "1000" to "1005": the list TF_Khgl_Type renames
// them (TF_Khgl_Type_Sele) and hands the chosen one back to the customer dialog that opened it.
#include "basicdata/formparts.h"
#include "platform/ui/forminstance.h"

class QLineEdit;

class TF_Khgl_Type : public BasicDataList {
  Q_OBJECT
 public:
  explicit TF_Khgl_Type(QWidget* parent = nullptr);
  // Hands the current type's name back as "comType" and closes.
  void btnQdClick();

 protected:
  void formActivate() override;
  void formClose() override;
  void onModify() override;
};

class TF_Khgl_Type_Sele : public FieldDialog {
  Q_OBJECT
 public:
  explicit TF_Khgl_Type_Sele(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tname_;
  QString shownName_;
};

QUI_FORM_INSTANCE(TF_Khgl_Type, F_Khgl_Type)
QUI_FORM_INSTANCE(TF_Khgl_Type_Sele, F_Khgl_Type_Sele)
