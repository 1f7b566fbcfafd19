#pragma once
// A scripted FTP server on 127.0.0.1 for the tests: it speaks enough of the protocol for a
// client to log in, change into a folder, store, retrieve, delete and list whole files in
// passive mode, keeps the files in memory by folder, and remembers the commands it was sent.
// Given a certificate it offers explicit TLS ("AUTH TLS", then "PBSZ 0" and "PROT P" for the
// data connections); without one it refuses "AUTH". One connection at a time, on a thread of
// its own; it stops when it goes out of scope.
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

struct ssl_ctx_st;

class LoopbackFtpServer {
 public:
  // Accepts the user with that password; the folders named exist (the login folder always).
  LoopbackFtpServer(QString user, QString password, const QStringList& folders);
  // The same offering TLS with the certificate and its key (PEM text).
  LoopbackFtpServer(QString user, QString password, const QStringList& folders, const char* certificate,
                    const char* key);
  ~LoopbackFtpServer();
  LoopbackFtpServer(const LoopbackFtpServer&) = delete;
  LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

  quint16 port() const { return port_; }
  // The file's bytes in the folder; empty when there is none (hasFile tells).
  QByteArray file(const QString& folder, const QString& name) const;
  bool hasFile(const QString& folder, const QString& name) const;
  void putFile(const QString& folder, const QString& name, const QByteArray& bytes);
  // Every command line received, in order, with the password of a PASS line as sent.
  QStringList commands() const;
  // Those of them received before TLS was in place on the connection they came on.
  QStringList clearCommands() const;
  // Files stored or sent over a data connection in TLS.
  int encryptedTransfers() const;

 private:
  void serve();
  void session(int control);

  QString user_, password_;
  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  mutable QMutex mutex_;
  QMap<QString, QMap<QString, QByteArray>> folders_;
  QStringList commands_, clearCommands_;
  int encryptedTransfers_ = 0;
  ssl_ctx_st* tls_ = nullptr;  // none: TLS is not offered
  std::thread thread_;
};
