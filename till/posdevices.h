#pragma once
// The till's customer display and cash drawer, as this workstation chose them
// (till/workstation.h): the display on serial port COM1 … COM8 at the speed of cs_cs004, the
// drawer kicked through the receipt printer (its device file or its queue as a raw job) or
// through a port of its own (LPT1, COM1 … COM8); whether the payment opens the drawer is the
// shop's (pos_dkqx of jxc_poscs). A device that fails never stops a sale: the failure goes to
// the error log beside the database and the till goes on without a message.
#include <QByteArray>
#include <QString>

#include "platform/device/devicewrite.h"
#include "till/workstation.h"

namespace till {

// The display frame of an amount: clear, the total indicator, the amount and CR.
QByteArray displayFrame(const QString& amount);
// The drawer pulse ESC p 0 0x80 0x80.
QByteArray drawerCommand();

class PosDevices {
 public:
  // setPoscs: loads the settings (this workstation's devices, pos_dkqx of jxc_poscs) and the
  // display's speed.
  void load();
  // ComKxInit: sets the display port's speed and 8N1 once.
  void prepareDisplay();
  // setMoneyValue: shows the amount on the display ("0.00" for an empty one).
  void showAmount(const QString& amount);
  // openQx: kicks the drawer.
  void openDrawer();

  const WorkstationDevices& workstation() const { return devices_; }
  bool drawerAtPayment() const { return drawerAtPayment_; }
  int displayBaudRate() const { return baudRate_; }
  // "COM1" … "COM8" for the display port, empty when none.
  QString displayPortName() const { return devices_.displayPort; }

 private:
  WorkstationDevices devices_;
  bool drawerAtPayment_ = false;
  int baudRate_ = 9600;
};

// Sends command bytes to this workstation's receipt printer: to its device file when it is
// driven by its own commands and has one, else to its print queue as a raw job; to no printer
// when the workstation chose none.
qdev::DeviceError sendToReceiptPrinter(const WorkstationDevices& devices, const QByteArray& bytes);

// Appends a device failure to the error log beside the database.
void logDeviceFailure(const QString& what);

}  // namespace till
