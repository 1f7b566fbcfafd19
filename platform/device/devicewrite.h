#pragma once
// Writes command bytes to a device: a serial port set to a speed with 8 data bits, no parity
// and one stop bit; a device file (a printer port, a receipt printer's USB device) written
// raw; or a print queue handed the bytes as a raw job. Each call opens the device, writes and
// closes it: nothing stays open between calls. Failures come back as text, never thrown.
#include <QByteArray>
#include <QString>

namespace qdev {

// Empty on success, else what failed (with the device's path).
using DeviceError = QString;

// Opens the serial port, sets the speed and 8N1, and closes it again.
DeviceError prepareSerialPort(const QString& portPath, int baudRate);
// Opens the serial port at the speed (8N1), writes the bytes, waits for them to leave, closes.
DeviceError writeSerialPort(const QString& portPath, int baudRate, const QByteArray& bytes);
// Opens the file or device for writing (appending to a plain file), writes the bytes, closes.
DeviceError writeDeviceFile(const QString& path, const QByteArray& bytes);
// Hands the bytes to the print system as one raw job ("lp -o raw") on the queue named; an
// empty name is refused, so nothing meant for a receipt printer reaches whatever printer the
// system takes by default.
DeviceError writeRawPrintJob(const QString& queue, const QByteArray& bytes);

}  // namespace qdev
