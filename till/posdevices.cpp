#include "till/posdevices.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/device/devicewrite.h"
#include "platform/os/clock.h"
#include "platform/os/errorlog.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace till {

QByteArray displayFrame(const QString& amount) {
  const QString shown = amount.trimmed().isEmpty() ? u"0.00"_s : amount.trimmed();
  return QByteArray("\x0C\x1B\x73\x32\x1B\x51\x41") + shown.toLatin1() + QByteArray("\x0D");
}

QByteArray drawerCommand() { return QByteArray("\x1B\x70\x00\x80\x80", 5); }

void PosDevices::load() {
  openSelect(u"select pos_qxjk, pos_kxjk, pos_dkqx from jxc_poscs order by id limit 1"_s);
  auto& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    drawerConnection_ = static_cast<int>(q.field("pos_qxjk").asInteger());
    displayPort_ = static_cast<int>(q.field("pos_kxjk").asInteger());
    drawerAtPayment_ = q.field("pos_dkqx").asBool();
  } else {
    drawerConnection_ = displayPort_ = 0;
    drawerAtPayment_ = false;
  }
  q.close();
  baudRate_ = csCs004 == u"0"_s ? 2400 : 9600;
}

QString PosDevices::displayPortName() const {
  return displayPort_ >= 1 && displayPort_ <= 8 ? u"COM"_s + QString::number(displayPort_) : QString();
}

void PosDevices::prepareDisplay() {
  if (displayPortName().isEmpty()) return;
  const qdev::DeviceError error = qdev::prepareSerialPort(devicePathOf(displayPortName()), baudRate_);
  if (!error.isEmpty()) logDeviceFailure(u"customer display "_s + displayPortName() + u": "_s + error);
}

void PosDevices::showAmount(const QString& amount) {
  if (displayPortName().isEmpty()) return;
  const qdev::DeviceError error = qdev::writeSerialPort(devicePathOf(displayPortName()), baudRate_,
                                                        displayFrame(amount));
  if (!error.isEmpty()) logDeviceFailure(u"customer display "_s + displayPortName() + u": "_s + error);
}

void PosDevices::openDrawer() {
  qdev::DeviceError error;
  switch (drawerConnection_) {
    case 1:
      error = qdev::writeRawPrintJob(receiptPrinterQueue(), drawerCommand());
      break;
    case 2:
      error = qdev::writeDeviceFile(devicePathOf(u"LPT1"_s), drawerCommand());
      break;
    default:
      return;
  }
  if (!error.isEmpty()) logDeviceFailure(u"cash drawer: "_s + error);
}

void logDeviceFailure(const QString& what) {
  qos::appendErrorLog(qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u"\tdevice\t"_s + what);
}

}  // namespace till
