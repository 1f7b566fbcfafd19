/*
 * Sends bytes to a serial port, a device file or a print queue, blocking the caller until the
 * write has ended or failed. Both serial functions go through one helper that opens and sets the
 * port, and a failure at any step becomes the returned text.
 */
#include "platform/device/devicewrite.h"

#include <QFile>
#include <QProcess>
#include <QSerialPort>

using namespace Qt::StringLiterals;

namespace qdev {

namespace {

constexpr int kWriteTimeoutMs = 1000;

DeviceError openSerial(QSerialPort& port, const QString& portPath, int baudRate, QIODevice::OpenMode mode) {
  port.setPortName(portPath);
  if (!port.open(mode)) return portPath + u": "_s + port.errorString();
  // The chain stops at the first setting refused, so the error text read below, before the port is
  // closed, is about that one.
  const bool set = port.setBaudRate(baudRate) && port.setDataBits(QSerialPort::Data8) &&
                   port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop) &&
                   port.setFlowControl(QSerialPort::NoFlowControl);
  if (!set) {
    const QString why = portPath + u": "_s + port.errorString();
    port.close();
    return why;
  }
  return {};
}

}  // namespace

DeviceError prepareSerialPort(const QString& portPath, int baudRate) {
  QSerialPort port;
  const DeviceError error = openSerial(port, portPath, baudRate, QIODevice::ReadWrite);
  if (error.isEmpty()) port.close();
  return error;
}

DeviceError writeSerialPort(const QString& portPath, int baudRate, const QByteArray& bytes) {
  QSerialPort port;
  if (DeviceError error = openSerial(port, portPath, baudRate, QIODevice::WriteOnly); !error.isEmpty()) return error;
  DeviceError error;
  if (port.write(bytes) != bytes.size()) error = portPath + u": "_s + port.errorString();
  // The time limit holds for one wait, not for the whole job: at 9600 baud about 960 bytes leave
  // in a second, so a longer job goes on as long as each wait sees some bytes written.
  while (error.isEmpty() && port.bytesToWrite() > 0)
    if (!port.waitForBytesWritten(kWriteTimeoutMs)) error = portPath + u": "_s + port.errorString();
  port.close();
  return error;
}

DeviceError writeDeviceFile(const QString& path, const QByteArray& bytes) {
  QFile device(path);
  // Unbuffered, so a refusal by the device shows in the result of write() itself.
  if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    return path + u": "_s + device.errorString();
  DeviceError error;
  if (device.write(bytes) != bytes.size()) error = path + u": "_s + device.errorString();
  device.close();
  return error;
}

DeviceError writeRawPrintJob(const QString& queue, const QByteArray& bytes) {
  if (queue.isEmpty()) return u"lp: no print queue named"_s;
  const QStringList args{u"-o"_s, u"raw"_s, u"-d"_s, queue};
  QProcess lp;
  lp.start(u"lp"_s, args);
  if (!lp.waitForStarted(kWriteTimeoutMs)) return u"lp: "_s + lp.errorString();
  lp.write(bytes);
  // lp reads its job from standard input up to the end, so the channel must be closed before
  // waiting for it to finish.
  lp.closeWriteChannel();
  if (!lp.waitForFinished(5 * kWriteTimeoutMs)) {
    lp.kill();
    lp.waitForFinished(kWriteTimeoutMs);
    return u"lp: no answer"_s;
  }
  // The "lp: " prefix keeps the result from being empty, which would mean success, even when lp
  // printed no reason.
  if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
    return u"lp: "_s + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
  return {};
}

}  // namespace qdev
