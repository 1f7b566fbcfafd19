#pragma once
// The branch identity: the branch-name form 分店名设置 and the export of this branch's data
// to the head office as a workbook of five sheets.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;

class TF_Fdsz : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Fdsz(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tsn_;
  QLineEdit* tname_;
};

QUI_FORM_INSTANCE(TF_Fdsz, F_Fdsz)
