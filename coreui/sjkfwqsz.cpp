/*
 * Edits where the workstation's database is and how its server is reached. Each new showing fills
 * the fields from the stored settings, and a change of location or TLS mode greys out what no
 * longer applies. Saving checks the server's values and the password before anything is written,
 * then writes the settings, and last a changed password. The index of cbTls is used directly as an
 * index into kTlsModes, so the two lists must change together.
 */
#include "coreui/sjkfwqsz.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/datamodule.h"
#include "core/dbpassword.h"
#include "core/sealedsettings.h"
#include "core/serversettings.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {
using Tls = qdb::ServerAddress::Tls;
// The TLS modes in the order cbTls lists them.
constexpr Tls kTlsModes[] = {Tls::Off, Tls::Require, Tls::VerifyFull};
}  // namespace

TF_Sjkfwqsz::TF_Sjkfwqsz(QWidget* parent) : qui::RecordDialog(u"连接设置"_s, parent) {
  setObjectName(u"F_Sjkfwqsz"_s);
  setWindowTitle(u"数据库服务器设置"_s);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);

  cbLocation = new QComboBox;
  cbLocation->addItems({u"本机数据库文件"_s, u"数据库服务器"_s});
  tHost = new QLineEdit;
  tHost->setPlaceholderText(u"服务器的名称或IP地址"_s);
  tPort = new QLineEdit;
  tDatabase = new QLineEdit;
  tUser = new QLineEdit;
  tPwd = new QLineEdit;
  tPwd2 = new QLineEdit;
  for (QLineEdit* e : {tPwd, tPwd2}) e->setEchoMode(QLineEdit::Password);
  tPwd->setPlaceholderText(u"不修改请留空"_s);
  cbTls = new QComboBox;
  cbTls->addItems({u"不加密"_s, u"加密，不验证服务器证书"_s, u"加密并验证服务器证书"_s});
  tCaFile = new QLineEdit;
  btnCaFile = qui::chooserButton(nullptr, u"btnCaFile"_s);
  auto* caRow = new QWidget;
  auto* caLayout = new QHBoxLayout(caRow);
  caLayout->setContentsMargins(0, 0, 0, 0);
  caLayout->addWidget(tCaFile, 1);
  caLayout->addWidget(btnCaFile);
  // addField is given the whole row and not this edit, so the edit's object name is set here.
  tCaFile->setObjectName(u"tCaFile"_s);
  sbTimeout = new QSpinBox;
  // The spin box clamps what it is given: a stored timeout of 90 is shown as 60, and saved as 60
  // too.
  sbTimeout->setRange(2, 60);
  sbTimeout->setSuffix(u" 秒"_s);

  addField(u"数据库位置："_s, cbLocation, u"cbLocation"_s);
  addField(u"服务器："_s, tHost, u"tHost"_s);
  addField(u"端口："_s, tPort, u"tPort"_s);
  addField(u"数据库（帐套）："_s, tDatabase, u"tDatabase"_s);
  addField(u"用户："_s, tUser, u"tUser"_s);
  addField(u"数据库密码："_s, tPwd, u"tPwd"_s);
  addField(u"确认密码："_s, tPwd2, u"tPwd2"_s);
  addField(u"加密方式："_s, cbTls, u"cbTls"_s);
  addField(u"CA证书文件："_s, caRow);
  addField(u"连接超时："_s, sbTimeout, u"sbTimeout"_s);
  resize(460, 455);

  // Connected only after all fields exist: the first item added to a combo box moves its index
  // from -1 to 0, and that signal would run enableFields on pointers not yet set.
  connect(cbLocation, &QComboBox::currentIndexChanged, this, &TF_Sjkfwqsz::enableFields);
  connect(cbTls, &QComboBox::currentIndexChanged, this, &TF_Sjkfwqsz::enableFields);
  connect(btnCaFile, &QPushButton::clicked, this, &TF_Sjkfwqsz::chooseCaFile);
}

void TF_Sjkfwqsz::formActivate() {
  // Without a new showing the fields stay as they are; filling them again would replace unsaved
  // typing with the stored settings.
  if (!takeShowing()) return;
  showSettings();
  cbLocation->setFocus();
}

void TF_Sjkfwqsz::showSettings() {
  const core::ServerSettings settings = core::readServerSettings();
  const qdb::ServerAddress& a = settings.address;
  cbLocation->setCurrentIndex(settings.onServer ? 1 : 0);
  tHost->setText(a.host);
  tPort->setText(QString::number(a.port));
  tDatabase->setText(a.database);
  tUser->setText(a.user);
  // The password in force is never put in the fields; left empty, they mean no change
  // (newPassword).
  tPwd->clear();
  tPwd2->clear();
  cbTls->setCurrentIndex(int(std::find(std::begin(kTlsModes), std::end(kTlsModes), a.tls) - std::begin(kTlsModes)));
  tCaFile->setText(a.caFile);
  sbTimeout->setValue(a.connectTimeoutSeconds);
  // Called directly because the combo boxes signal only a changed index: reopening with the same
  // location and TLS mode would otherwise leave the fields' state to chance.
  enableFields();
}

// A disabled field keeps its text and saveValue still reads it, so a switch to the local file
// doesn't lose the server's address.
void TF_Sjkfwqsz::enableFields() {
  const bool onServer = cbLocation->currentIndex() == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{tHost, tPort, tDatabase, tUser, tPwd, tPwd2, cbTls, sbTimeout})
    w->setEnabled(onServer);
  // The certificate file matters only for a server whose certificate is verified: location index 1
  // together with TLS index 2.
  const bool verifies = onServer && kTlsModes[cbTls->currentIndex()] == Tls::VerifyFull;
  tCaFile->setEnabled(verifies);
  btnCaFile->setEnabled(verifies);
}

void TF_Sjkfwqsz::chooseCaFile() {
  const QString path = qui::chooseOpenFile(u"选择CA证书文件"_s, QFileInfo(tCaFile->text()).absolutePath(),
                                           u"证书文件 (*.crt *.pem);;所有文件 (*)"_s);
  // An empty path means that no file was chosen; the one already entered stays.
  if (!path.isEmpty()) tCaFile->setText(path);
  tCaFile->setFocus();
}

// An empty result covers both nothing typed and the present password typed again, so neither leads
// to the warning or to a write.
QString TF_Sjkfwqsz::newPassword() const {
  const QString typed = tPwd->text();
  return typed.isEmpty() || typed == core::databasePassword() ? QString() : typed;
}

bool TF_Sjkfwqsz::passwordAccepted() {
  auto refuse = [this](const QString& text) {
    qui::info(text);
    tPwd->setFocus();
    return false;
  };
  // Compared before the empty case is let through: with the first entry empty and "abc" in the
  // second, the save is refused, not taken as no change.
  if (tPwd->text() != tPwd2->text()) return refuse(u"两次输入的数据库密码不一致！"_s);
  if (tPwd->text() != tPwd->text().trimmed()) return refuse(u"数据库密码的开头和结尾不能是空格！"_s);
  if (newPassword().isEmpty()) return true;
  // The password is the key of the files too: what it encrypted before stays under the old one.
  if (!qui::question(u"数据库密码也是本机数据库文件和备份文件的密码，修改后用原密码加密的文件将不能打开。"
                     "确定修改数据库密码吗？"_s)) {
    tPwd->setFocus();
    return false;
  }
  return true;
}

QWidget* TF_Sjkfwqsz::fieldOf(core::ServerSettingsFault::Field field) const {
  using Field = core::ServerSettingsFault::Field;
  switch (field) {
    case Field::Host:
      return tHost;
    case Field::Port:
      return tPort;
    case Field::Database:
      return tDatabase;
    case Field::User:
      return tUser;
    case Field::CaFile:
      return tCaFile;
    case Field::ConnectTimeout:
      return sbTimeout;
  }
  // Reached only by a value outside the cases above, so that the caller has a field to focus
  // whatever comes.
  return tHost;
}

bool TF_Sjkfwqsz::saveValue() {
  core::ServerSettings settings;
  settings.onServer = cbLocation->currentIndex() == 1;
  qdb::ServerAddress& a = settings.address;
  a.host = tHost->text().trimmed();
  bool portIsNumber = false;
  a.port = tPort->text().trimmed().toInt(&portIsNumber);
  // Text that is no number, such as "54x", counts as port 0 and is left to serverSettingsFault to
  // judge with the other values.
  if (!portIsNumber) a.port = 0;
  a.database = tDatabase->text().trimmed();
  a.user = tUser->text().trimmed();
  a.tls = kTlsModes[cbTls->currentIndex()];
  a.caFile = tCaFile->text().trimmed();
  a.connectTimeoutSeconds = sbTimeout->value();

  // Read before writeServerSettings replaces them, since sameServer below compares the old address
  // with the new. Only host, port and database count there: another user or TLS mode is still the
  // same server.
  const core::ServerSettings before = core::readServerSettings();
  QString password;
  // For the local file the server's values are stored unchecked and typed passwords are ignored,
  // as `password` stays empty.
  if (settings.onServer) {
    if (const auto fault = core::serverSettingsFault(a)) {
      qui::info(fault->message);
      fieldOf(fault->field)->setFocus();
      return false;
    }
    if (!passwordAccepted()) return false;
    password = newPassword();
  }
  // A failure here returns before the password file is touched.
  if (!core::writeServerSettings(settings)) {
    qui::warning(u"无法写入设置文件：%1"_s.arg(core::serverSettingsFile()));
    return false;
  }
  // The connection open now is on the server the settings keep: its secrets follow the password.
  const bool sameServer = before.onServer && before.address.host == a.host && before.address.port == a.port &&
                          before.address.database == a.database;
  if (!password.isEmpty() && !savePassword(password, sameServer)) return false;
  if (!appliesAtOnce_) qui::info(u"数据库服务器设置已保存，重新启动程序后生效！"_s);
  return true;
}

bool TF_Sjkfwqsz::savePassword(const QString& password, bool sameServer) {
  qdb::Database& db = F_DataModule->ADOConn;
  // Taken before the new password is saved, because resealing needs both: the old one to open the
  // secrets, the new one to seal them.
  const QString before = core::databasePassword();
  QFile file(core::databasePasswordFile());
  // No value stands for a file that couldn't be opened, as when none exists yet, and is kept apart
  // from an empty file.
  const std::optional<QByteArray> previousFile = file.open(QIODevice::ReadOnly) ? std::optional(file.readAll())
                                                                                : std::nullopt;
  // Closed before saveDatabasePassword writes to the same path.
  file.close();
  // The settings' secrets are sealed again under the new password in the transaction that
  // ends with the password file written, so that they open under the password in force.
  std::optional<qdb::Transaction> transaction;
  // Stays empty when the open connection isn't the server being saved; then only the password file
  // is written and the function ends before the resealing.
  if (sameServer && db.isOpen() && db.engine() == qdb::Engine::Postgres) transaction.emplace(db);
  if (!core::saveDatabasePassword(password)) {
    qui::warning(u"无法写入数据库密码文件：%1"_s.arg(core::databasePasswordFile()));
    return false;
  }
  if (!transaction) return true;
  try {
    core::resealSettingsSecrets(db, before, core::databasePassword());
    // The commit comes last, so an exception from the resealing or from the commit itself ends in
    // the handler below.
    transaction->commit();
  } catch (const std::exception&) {
    // The uncommitted transaction is ended first, before the password file is dealt with and
    // before the message waits for the operator.
    transaction.reset();
    if (previousFile)
      core::saveDatabasePassword(QString::fromUtf8(*previousFile));
    else
      QFile::remove(core::databasePasswordFile());
    qui::warning(u"数据库中保存的FTP和短信密码不能改用新密码加密，数据库密码没有修改！"_s);
    return false;
  }
  return true;
}
