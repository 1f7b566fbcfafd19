#pragma once
// The till's customer display and cash drawer, as the till settings (jxc_poscs) choose them:
// the display on serial port COM1 … COM8 (pos_kxjk) at the speed of cs_cs004, the drawer
// through the receipt printer (pos_qxjk 1: a raw print job) or the printer port LPT1
// (pos_qxjk 2). A device that fails never stops a sale: the failure goes to the error log
// beside the database and the till goes on without a message.
#include <QByteArray>
#include <QString>

namespace till {

// The display frame of an amount: clear, the total indicator, the amount and CR.
QByteArray displayFrame(const QString& amount);
// The drawer pulse ESC p 0 0x80 0x80.
QByteArray drawerCommand();

class PosDevices {
 public:
  // setPoscs: loads the settings (first row of jxc_poscs) and the display's speed.
  void load();
  // ComKxInit: sets the display port's speed and 8N1 once.
  void prepareDisplay();
  // setMoneyValue: shows the amount on the display ("0.00" for an empty one).
  void showAmount(const QString& amount);
  // openQx: kicks the drawer.
  void openDrawer();

  int drawerConnection() const { return drawerConnection_; }
  int displayPort() const { return displayPort_; }
  bool drawerAtPayment() const { return drawerAtPayment_; }
  int displayBaudRate() const { return baudRate_; }
  // "COM1" … "COM8" for the display port, empty when none.
  QString displayPortName() const;

 private:
  int drawerConnection_ = 0;
  int displayPort_ = 0;
  bool drawerAtPayment_ = false;
  int baudRate_ = 9600;
};

// Appends a device failure to the error log beside the database.
void logDeviceFailure(const QString& what);

}  // namespace till
