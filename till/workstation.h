#pragma once
// The till's devices as this workstation chose them, kept in its own settings file
// (core/workstationconf.h), so each till of a shop's server keeps its own: the receipt
// printer by its name and how it is driven, the way to the cash drawer, the customer display's
// port, and which device file each port name is on this computer. A workstation that has not
// chosen yet takes what the shop's database held for every till (the receipt settings' printer
// position and print mode, the till settings' drawer and display), once, as its first choice.
#include <QString>
#include <QStringList>
#include <optional>

namespace till {

// "普通打印机": the system's printing; "POS打印机": the printer's own commands (ESC/POS).
enum class PrintMode { System = 0, ReceiptPrinter = 1 };
// "无", "接小票机" (the receipt printer's kick), "接端口" (a serial or parallel port).
enum class DrawerWay { None = 0, ReceiptPrinter = 1, Port = 2 };

struct WorkstationDevices {
  QString printer;  // the receipt printer's print queue; empty: none chosen
  PrintMode printMode = PrintMode::System;
  // With PrintMode::ReceiptPrinter: the device file the commands are written to in place of
  // the queue (a USB receipt printer's /dev/usb/lp0); empty: the queue, as a raw job.
  QString printerDevice;
  DrawerWay drawer = DrawerWay::None;
  QString drawerPort = QStringLiteral("LPT1");  // with DrawerWay::Port: LPT1 or COM1 … COM8
  QString displayPort;                          // COM1 … COM8; empty: no display
  bool operator==(const WorkstationDevices&) const = default;
};

// This workstation's devices; the first time, what the database held, kept as its own.
WorkstationDevices workstationDevices();
// False when the settings file could not be written.
bool saveWorkstationDevices(const WorkstationDevices& devices);

// The port names a device can be on: LPT1, COM1 … COM8.
QStringList devicePortNames();
// The device path of a port name: this workstation's setting, else /dev/ttyS0 … /dev/ttyS7
// for COM1 … COM8 and /dev/lp0 for LPT1.
QString devicePathOf(const QString& portName);
bool setDevicePath(const QString& portName, const QString& path);

// The system's print queues; a test sets a list of its own (nullopt: the system's again).
QStringList installedPrinters();
void setInstalledPrinters(std::optional<QStringList> names);

}  // namespace till
