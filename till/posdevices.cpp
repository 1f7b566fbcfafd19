/*
 * Drives the customer display and the cash drawer and writes their failures to the error log.
 * load() comes first, since the other methods work from the devices and speed it stores. Display
 * output is skipped without a port name; the drawer pulse takes the way the workstation chose.
 * Errors come back as text, empty on success, and the display and drawer methods log them instead
 * of passing them on.
 */
#include "till/posdevices.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/device/devicewrite.h"
#include "platform/device/escpos.h"
#include "platform/os/clock.h"
#include "platform/os/errorlog.h"
#include "till/workstation.h"

using namespace Qt::StringLiterals;

namespace till {

QByteArray displayFrame(const QString& amount) {
  // Only the outer blanks go: an amount of 12.5 with spaces around it is shown as 12.5, with no
  // decimals added.
  const QString shown = amount.trimmed().isEmpty() ? u"0.00"_s : amount.trimmed();
  return QByteArray("\x0C\x1B\x73\x32\x1B\x51\x41") + shown.toLatin1() + QByteArray("\x0D");
}

QByteArray drawerCommand() { return qdev::escPosDrawerPulse(); }

void PosDevices::load() {
  drawerAtPayment_ = strToBool(queryValue(u"select pos_dkqx from jxc_poscs order by id limit 1"_s));
  devices_ = workstationDevices();
  // Only the exact setting 0 selects 2400; anything else, an empty setting included, gives 9600.
  baudRate_ = csCs004 == u"0"_s ? 2400 : 9600;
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
  switch (devices_.drawer) {
    case DrawerWay::ReceiptPrinter:
      error = sendToReceiptPrinter(devices_, drawerCommand());
      break;
    case DrawerWay::Port: {
      // A port name starting with COM, such as COM2, goes through the serial writer; another, such
      // as LPT1, is written as a device file.
      const QString path = devicePathOf(devices_.drawerPort);
      // A drawer on a serial port opens on any byte at any speed; the pulse is sent as to a printer.
      error = devices_.drawerPort.startsWith(u"COM"_s) ? qdev::writeSerialPort(path, 9600, drawerCommand())
                                                       : qdev::writeDeviceFile(path, drawerCommand());
      break;
    }
    case DrawerWay::None:
      return;
  }
  if (!error.isEmpty()) logDeviceFailure(u"cash drawer: "_s + error);
}

qdev::DeviceError sendToReceiptPrinter(const WorkstationDevices& devices, const QByteArray& bytes) {
  if (devices.printMode == PrintMode::ReceiptPrinter && !devices.printerDevice.isEmpty())
    return qdev::writeDeviceFile(devices.printerDevice, bytes);
  // The text is returned as the error, so openDrawer() logs a workstation without a printer as a
  // failure, unlike DrawerWay::None, which returns silently.
  if (devices.printer.isEmpty()) return u"no receipt printer chosen on this workstation"_s;
  return qdev::writeRawPrintJob(devices.printer, bytes);
}

void logDeviceFailure(const QString& what) {
  qos::appendErrorLog(qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u"\tdevice\t"_s + what);
}

}  // namespace till
