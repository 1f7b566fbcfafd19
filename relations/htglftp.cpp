/*
 * Edits the file server's settings in a record dialog. Activation loads the stored settings into
 * the fields, and saveValue() checks them and writes them back as one set.
 */
#include "relations/htglftp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "relations/ftpsettings.h"

using namespace Qt::StringLiterals;

namespace {

// The limit cuts text set by the program as well as typed text.
QLineEdit* ftpField(int maxLength) {
  auto* edit = new QLineEdit;
  edit->setMaxLength(maxLength);
  return edit;
}

}  // namespace

TF_Htgl_Ftp::TF_Htgl_Ftp(QWidget* parent) : qui::RecordDialog(u"FTP服务器参数"_s, parent) {
  setWindowTitle(u"FTP参数"_s);
  tip = ftpField(16);
  tuser = ftpField(32);
  tpwd = ftpField(16);
  tpwd->setEchoMode(QLineEdit::Password);
  // Five digits: every port number fits.
  tport = ftpField(5);
  tfolder = ftpField(32);
  addField(u"IP地址："_s, tip, u"tip"_s);
  addField(u"用户名："_s, tuser, u"tuser"_s);
  addField(u"密码："_s, tpwd, u"tpwd"_s);
  addField(u"端口号："_s, tport, u"tport"_s);
  addField(u"文件夹名："_s, tfolder, u"tfolder"_s);
  addWideRow(new QLabel(u"用于存放文件的文件夹名称"_s));
  // Beside the server: a server that offers encryption is always spoken to encrypted; ticked,
  // one that doesn't is refused before the password is sent.
  chkTls = new QCheckBox(u"要求加密连接（FTPS），不加密时不连接"_s);
  chkTls->setObjectName(u"chkTls"_s);
  addWideRow(chkTls);
  auto* note = new QLabel(
      u"说明：FTP功能需要架设FTP服务器，用于多台电脑或异地共享数据时存放合同附件；"
      "单机使用可以不设置。"_s);
  note->setWordWrap(true);
  addWideRow(note);
  setButtonTexts(u"确定(F5)"_s, u"退出(Esc)"_s);
}

void TF_Htgl_Ftp::formActivate() {
  if (!takeShowing()) return;
  const relations::FtpSettings s = relations::readFtpSettings();
  tip->setText(s.ip);
  tuser->setText(s.user);
  tpwd->setText(s.password);
  // A blank port is shown as "21", while a stored "2121" is shown as it is.
  tport->setText(s.port.trimmed().isEmpty() ? u"21"_s : s.port);
  tfolder->setText(s.folder);
  chkTls->setChecked(s.requireTls);
  tip->setFocus();
  if (s.passwordRefused) qui::info(u"保存的FTP密码已无法读取，请重新输入密码！"_s);
}

// The first failing check reports and returns false before anything is written. Address and user
// name are trimmed for the check only and are stored as typed. The password isn't trimmed, so
// blanks count as characters of it. The folder may stay empty.
bool TF_Htgl_Ftp::saveValue() {
  if (tip->text().trimmed().isEmpty()) {
    qui::info(u"IP地址必须填写！"_s);
    return false;
  }
  if (tuser->text().trimmed().isEmpty()) {
    qui::info(u"用户名必须填写！"_s);
    return false;
  }
  if (tpwd->text().isEmpty() || tport->text().isEmpty()) {
    qui::info(u"密码、端口号必须填写！"_s);
    return false;
  }
  // The five texts are given by position, so their order must follow the struct's members: a swap
  // would still compile.
  relations::FtpSettings settings{tip->text(), tuser->text(), tpwd->text(), tport->text(), tfolder->text()};
  settings.requireTls = chkTls->isChecked();
  relations::saveFtpSettings(settings);
  return true;
}

QUARROW_COMMAND_FORM(TF_Htgl_Ftp, F_Htgl_Ftp)
