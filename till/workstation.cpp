/*
 * Reads and writes the device choices of this workstation in its settings file. The first read
 * finds no print mode there, builds the choices from the shop's database and the older settings
 * file, and saves them. Later reads take the settings file alone and drop port names that are not
 * in the known list. Device paths are kept apart under their own keys and looked up in order: the
 * setting, the older file, the built-in default.
 */
#include "till/workstation.h"

#include <QPrinterInfo>
#include <QSettings>

#include "core/dbo.h"
#include "core/workstation.h"
#include "core/workstationconf.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

const QString kPrinter = u"receipt/printer"_s;
// Its presence marks the workstation as having chosen, so a save has to write it, or the database
// would be read again each time.
const QString kPrintMode = u"receipt/mode"_s;
const QString kPrinterDevice = u"receipt/device"_s;
const QString kDrawer = u"drawer/way"_s;
const QString kDrawerPort = u"drawer/port"_s;
const QString kDisplayPort = u"display/port"_s;

// Unset means the system's queues; an empty list that is set still counts as a list, with no
// printers in it.
std::optional<QStringList>& printersOfTest() {
  static std::optional<QStringList> names;
  return names;
}

QString defaultDevicePath(const QString& portName) {
  if (portName.startsWith(u"COM"_s)) {
    const int n = portName.mid(3).toInt();
    // COM ports count from 1 and the device files from 0: COM3 gives /dev/ttyS2. Text that is no
    // number reads as 0 and gives no path.
    if (n >= 1) return u"/dev/ttyS"_s + QString::number(n - 1);
  }
  if (portName == u"LPT1"_s) return u"/dev/lp0"_s;
  return {};
}

// What an earlier version kept beside the program (till.ini): the device of a port, the queue
// the drawer kicks went to.
QString earlierSetting(const QString& key) {
  const QSettings file(::workstationSettingsPath(), QSettings::IniFormat);
  return file.value(u"devices/"_s + key).toString().trimmed();
}

QString drawerWayName(DrawerWay way) {
  switch (way) {
    case DrawerWay::ReceiptPrinter:
      return u"printer"_s;
    case DrawerWay::Port:
      return u"port"_s;
    case DrawerWay::None:
      break;
  }
  return u"none"_s;
}

// A word it does not know counts as no drawer.
DrawerWay drawerWayOf(const QString& name) {
  if (name == u"printer"_s) return DrawerWay::ReceiptPrinter;
  if (name == u"port"_s) return DrawerWay::Port;
  return DrawerWay::None;
}

QString comPort(int n) { return n >= 1 && n <= 8 ? u"COM"_s + QString::number(n) : QString(); }

// What the shop's database held for every till: the receipt settings' printer, as its place
// among this computer's printers, and print mode; the till settings' drawer and display.
WorkstationDevices devicesOfTheDatabase() {
  WorkstationDevices d;
  const QStringList printers = installedPrinters();
  const int at = queryValue(u"select pp_dyj from jxc_posprint order by id limit 1"_s).toInt();
  // The database holds a position counted from 0, so 1 picks the second queue; one outside the
  // list leaves the name to the older file.
  if (at >= 0 && at < printers.size()) d.printer = printers.at(at);
  if (d.printer.isEmpty()) d.printer = earlierSetting(u"printer"_s);
  if (queryValue(u"select pp_dyfs from jxc_posprint order by id limit 1"_s).toInt() == 1)
    d.printMode = PrintMode::ReceiptPrinter;
  switch (queryValue(u"select pos_qxjk from jxc_poscs order by id limit 1"_s).toInt()) {
    case 1:
      d.drawer = DrawerWay::ReceiptPrinter;
      break;
    case 2:
      d.drawer = DrawerWay::Port;
      d.drawerPort = u"LPT1"_s;
      break;
    default:
      break;
  }
  // A number outside 1 to 8 gives an empty name, which means no display.
  d.displayPort = comPort(queryValue(u"select pos_kxjk from jxc_poscs order by id limit 1"_s).toInt());
  return d;
}

}  // namespace

WorkstationDevices workstationDevices() {
  if (!core::workstationHas(kPrintMode)) {
    const WorkstationDevices first = devicesOfTheDatabase();
    // A file that cannot be written takes them over at the next reading.
    saveWorkstationDevices(first);
    return first;
  }
  WorkstationDevices d;
  d.printer = core::workstationValue(kPrinter).toString();
  d.printMode = core::workstationValue(kPrintMode).toInt() == 1 ? PrintMode::ReceiptPrinter : PrintMode::System;
  d.printerDevice = core::workstationValue(kPrinterDevice).toString().trimmed();
  d.drawer = drawerWayOf(core::workstationValue(kDrawer).toString());
  const QString port = core::workstationValue(kDrawerPort).toString();
  // A name not in the list leaves the default LPT1 in place.
  if (devicePortNames().contains(port)) d.drawerPort = port;
  const QString display = core::workstationValue(kDisplayPort).toString();
  // LPT1 is in the list too, so the COM test keeps it from the display.
  d.displayPort = display.startsWith(u"COM"_s) && devicePortNames().contains(display) ? display : QString();
  return d;
}

bool saveWorkstationDevices(const WorkstationDevices& d) {
  return core::setWorkstationValues({{kPrinter, d.printer},
                                     {kPrintMode, static_cast<int>(d.printMode)},
                                     {kPrinterDevice, d.printerDevice.trimmed()},
                                     {kDrawer, drawerWayName(d.drawer)},
                                     {kDrawerPort, d.drawerPort},
                                     {kDisplayPort, d.displayPort}});
}

QStringList devicePortNames() {
  QStringList names{u"LPT1"_s};
  for (int n = 1; n <= 8; ++n) names << comPort(n);
  return names;
}

QString devicePathOf(const QString& portName) {
  // A blank setting counts as none, so saving an empty path brings back the older file's path or
  // the default.
  QString path = core::workstationValue(u"ports/"_s + portName).toString().trimmed();
  if (path.isEmpty()) path = earlierSetting(portName);
  return path.isEmpty() ? defaultDevicePath(portName) : path;
}

bool setDevicePath(const QString& portName, const QString& path) {
  return core::setWorkstationValues({{u"ports/"_s + portName, path.trimmed()}});
}

QStringList installedPrinters() {
  if (printersOfTest()) return *printersOfTest();
  return QPrinterInfo::availablePrinterNames();
}

void setInstalledPrinters(std::optional<QStringList> names) { printersOfTest() = std::move(names); }

}  // namespace till
