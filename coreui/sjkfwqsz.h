#pragma once
// 数据库服务器设置, opened from the login: whether this workstation's database is the file or a
// shop's server, and how to reach the server (core/serversettings). A database password typed
// here is kept in the database password file (core/dbpassword); the setting file never holds
// it. What is saved takes effect at the program's next start, or at once where the login of a
// workstation without its database opened it (setAppliesAtOnce).
#include "core/serversettings.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TF_Sjkfwqsz : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Sjkfwqsz(QWidget* parent = nullptr);

  QComboBox* cbLocation;
  QLineEdit* tHost;
  QLineEdit* tPort;
  QLineEdit* tDatabase;
  QLineEdit* tUser;
  QLineEdit* tPwd;
  QLineEdit* tPwd2;
  QComboBox* cbTls;
  QLineEdit* tCaFile;
  QPushButton* btnCaFile;
  QSpinBox* sbTimeout;

  // The setting saved is taken at once by the caller: no word of a restart.
  void setAppliesAtOnce(bool atOnce) { appliesAtOnce_ = atOnce; }

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  void showSettings();
  void enableFields();
  void chooseCaFile();
  QWidget* fieldOf(core::ServerSettingsFault::Field field) const;
  // The typed password when it is one to write: typed, and not the database password already.
  QString newPassword() const;
  // Refuses a typed password that cannot be kept (the two entries differ, blanks at its ends)
  // and a change the operator declines; true when the save may go on.
  bool passwordAccepted();
  // Writes the password file; with `sameServer`, the open connection's secrets are sealed
  // again under the new password in the same step, the file put back when that fails. False
  // when told.
  bool savePassword(const QString& password, bool sameServer);

  bool appliesAtOnce_ = false;
};

QUI_FORM_INSTANCE(TF_Sjkfwqsz, F_Sjkfwqsz)
