#pragma once
// The settings of this workstation, kept beside the program in till.ini (each till has its
// own): which device file stands for each serial port "COM1" … "COM8" the shop's settings
// name, the printer port "LPT1", and the print queue of the receipt printer.
#include <QString>

namespace till {

// The device path of a port name ("COM1" … "COM8", "LPT1"): the workstation's setting, else
// /dev/ttyS0 … /dev/ttyS7 for COM1 … COM8 and /dev/lp0 for LPT1.
QString devicePathOf(const QString& portName);
void setDevicePath(const QString& portName, const QString& path);
// The print queue raw drawer kicks go to; empty: the default queue.
QString receiptPrinterQueue();
QString workstationSettingsPath();

}  // namespace till
