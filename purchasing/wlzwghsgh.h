#pragma once
// The advanced search of the supplier accounts form's supply and sales tabs: the caller
// shows its period and supplier, the operator types part of a goods name, short code or
// number. "确定(F5)" sets dialogFlag to "1" and closes; the caller, having cleared
// dialogFlag before, takes the trimmed goods text when it is set.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TF_WlzwGhs_GhsGh : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_WlzwGhs_GhsGh(QWidget* parent = nullptr);

  // What the calling tab searches: its period and its supplier text.
  void setSearchContext(const QString& from, const QString& to, const QString& supplierText);
  QString goodsKey() const;

  QLabel* lblDate;
  QLabel* lblGhs;
  QLineEdit* tSpxx;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_WlzwGhs_GhsGh, F_WlzwGhs_GhsGh)
