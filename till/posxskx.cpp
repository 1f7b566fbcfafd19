/*
 * Lets a workstation pick the serial port of its customer display and send test amounts to it. A
 * showing loads the stored port into the combo box, and each change there refills the device path
 * from the workstation's settings. Confirming writes the settings first and jxc_poskx after them,
 * so a failure in the settings leaves the table as it was. The test buttons use the path as it
 * stands in the edit, before anything is saved.
 */
#include "till/posxskx.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "core/workstationconf.h"
#include "platform/db/transaction.h"
#include "platform/device/devicewrite.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "till/posdevices.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Kx, F_Posxs_Kx)

namespace {

// Entry 0 of the combo box. The settings hold an empty port instead of this text, so it is
// translated both when the dialog loads and when it saves.
const QString kNoDisplay = u"无"_s;

}  // namespace

TF_Posxs_Kx::TF_Posxs_Kx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Kx"_s);
  setWindowTitle(u"客显设置"_s);
  auto* page = new QVBoxLayout(this);

  auto* portGroup = new QGroupBox(u"选择端口"_s, this);
  auto* portForm = new QFormLayout(portGroup);
  comDk = new QComboBox(portGroup);
  comDk->setObjectName(u"comDk"_s);
  comDk->addItem(kNoDisplay);
  for (int n = 1; n <= 8; ++n) comDk->addItem(u"COM"_s + QString::number(n));
  tDevice = new QLineEdit(portGroup);
  tDevice->setObjectName(u"tDevice"_s);
  portForm->addRow(u"选择客显使用的端口："_s, comDk);
  portForm->addRow(u"本机设备文件："_s, tDevice);
  connect(comDk, &QComboBox::currentTextChanged, this, [this](const QString& port) { showDevicePath(port); });
  page->addWidget(portGroup);

  auto* testGroup = new QGroupBox(u"客显测试"_s, this);
  auto* testForm = new QFormLayout(testGroup);
  auto amountRow = [&](const QString& name, const QString& caption) {
    auto* edit = new QLineEdit(testGroup);
    edit->setObjectName(name);
    edit->setMaxLength(8);
    auto* test = new QPushButton(u"测试"_s, testGroup);
    test->setObjectName(u"btnTest_"_s + name);
    // The edit is captured by value: the local pointer is gone by the time the button is clicked.
    connect(test, &QPushButton::clicked, this, [this, edit] { testAmount(edit); });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(test);
    testForm->addRow(caption, row);
    return edit;
  };
  tdj = amountRow(u"tdj"_s, u"单价："_s);
  tzj = amountRow(u"tzj"_s, u"总计："_s);
  tsk = amountRow(u"tsk"_s, u"收款："_s);
  tzl = amountRow(u"tzl"_s, u"找零："_s);
  page->addWidget(testGroup);

  btnOK = new QPushButton(u"确定(F5)"_s, this);
  btnOK->setObjectName(u"btnOK"_s);
  btnExit = new QPushButton(u"退出(Esc)"_s, this);
  btnExit->setObjectName(u"btnExit"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  page->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TF_Posxs_Kx::btnOKClick);
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Posxs_Kx::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Kx::FormActivate() {
  for (QLineEdit* e : {tdj, tzj, tsk, tzl}) e->setText(u"0"_s);
  const QString port = till::workstationDevices().displayPort;
  // findText gives -1 for a stored port that is not in the list, such as COM9. Nothing is selected
  // then, and both btnOKClick and testAmount return at once until an entry is picked.
  comDk->setCurrentIndex(port.isEmpty() ? 0 : comDk->findText(port));
  // Called directly because currentTextChanged stays silent when the selection has not changed
  // since the last showing, while the edit may still hold a path typed then.
  showDevicePath(comDk->currentText());
  comDk->setFocus();
}

void TF_Posxs_Kx::showDevicePath(const QString& port) {
  const bool display = !port.isEmpty() && port != kNoDisplay;
  tDevice->setText(display ? till::devicePathOf(port) : QString());
  tDevice->setEnabled(display);
}

void TF_Posxs_Kx::btnOKClick() {
  if (comDk->currentIndex() < 0) return;
  const QString port = comDk->currentText() == kNoDisplay ? QString() : comDk->currentText();
  till::WorkstationDevices devices = till::workstationDevices();
  devices.displayPort = port;
  if (!till::saveWorkstationDevices(devices) || (!port.isEmpty() && !till::setDevicePath(port, tDevice->text()))) {
    qui::warning(u"本机的客显设置没有保存：设置文件 %1 无法写入。"_s.arg(core::workstationConfFile()));
    return;
  }
  // With no display chosen the table keeps its row. Otherwise delete and insert are committed
  // together, so no committed state has the table empty between them.
  if (!port.isEmpty()) {
    qdb::Transaction t(F_DataModule->ADOConn);
    execSql(u"delete from jxc_poskx"_s);
    execSql(u"insert into jxc_poskx (pos_com) values (:p)"_s, {{u"p"_s, port}});
    t.commit();
  }
  accept();
}

void TF_Posxs_Kx::testAmount(QLineEdit* amount) {
  // Index 0 is "无" and -1 is no selection; neither has a port to write to.
  if (comDk->currentIndex() <= 0) return;
  const QString path = tDevice->text().trimmed();
  // Only the exact text "0" selects 2400 baud; a blank or any other setting gives 9600.
  const int baud = csCs004 == u"0"_s ? 2400 : 9600;
  const qdev::DeviceError error = qdev::writeSerialPort(path, baud, till::displayFrame(amount->text()));
  if (!error.isEmpty()) till::logDeviceFailure(u"customer display test: "_s + error);
}
