#pragma once
// The login TF_Login: makes an operator of jxc_admin the current operator. Modes: start-up
// (no mode), operator change (openMode "hb", Cancel keeps the current operator) and the
// till (dialogFlag "PosLogin": no log line, no parameter load, no upgrade). Closing it
// without a login ends the program.
//
// "服务器设置(F8)" opens 数据库服务器设置, where this workstation's database is.
//
// A workstation that could not open its database at start (its server out of reach, refusing,
// or a setting that can't be used) shows the reason here instead of the operators, and
// "重新连接(F5)": the retry, and a setting saved in 数据库服务器设置, connect at once.
//
// The operator list carries each operator's number (a_sn) as the item's key, and the
// password is checked against that row, so two operators of one name stay apart.
#include <functional>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Login : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Login(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Image2;
  QLabel* lMsg;
  QComboBox* comAdmin;
  QLineEdit* tpwd;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnServer;

  void FormActivate();
  void FormClose();
  void btnOKClick();
  void btnCancelClick();
  void btnServerClick();
  void comAdminPropertiesChange();
  // Connects again to the workstation's database and shows its operators, or why it could not.
  void connectAgain();

 protected:
  void formActivate() override { FormActivate(); }
  void formClose() override { FormClose(); }
  bool formKeyDown(QKeyEvent* event) override;

 private:
  // Without the database: the reason in lMsg, the operator fields off, F5 connecting again.
  void showConnectFault();
  void fitHeight();
};

QUI_FORM_INSTANCE(TF_Login, F_Login)

// Ends the program: the login closed without an operator, or the main window's exit.
void terminateApplication();
// True once terminateApplication ran in this run.
bool terminationRequested();
// Replaces what terminateApplication does (tests record it instead); empty: the default,
// which quits the event loop, also one that has yet to start. Resets the request flag.
void setTerminateHook(std::function<void()> hook);

// The machine's first non-loopback IPv4 address, else "127.0.0.1".
QString localIpAddress();
