#pragma once
// FTP参数 (TF_Htgl_Ftp): the file server of the contract attachments (relations/ftpsettings).
// The password field is masked; an empty port shows "21". A tick requires the connection to be
// encrypted (FTPS).
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QCheckBox;
class QLineEdit;

class TF_Htgl_Ftp : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Htgl_Ftp(QWidget* parent = nullptr);

  QLineEdit* tip;
  QLineEdit* tuser;
  QLineEdit* tpwd;
  QLineEdit* tport;
  QLineEdit* tfolder;
  QCheckBox* chkTls;

 protected:
  void formActivate() override;
  bool saveValue() override;
};

QUI_FORM_INSTANCE(TF_Htgl_Ftp, F_Htgl_Ftp)
