#pragma once
// Whole-file FTP transfers through libcurl: store, retrieve, delete and list in one folder of
// a server, each on a connection of its own (login, change into the folder, the transfer,
// quit), with time-outs and failures as values. Host, user, password and port are the
// caller's; the password goes only into the login, never into an address or a message.
// IPv4, passive mode, no proxy; a folder or file name that holds a line break, or a file name
// with a folder separator, is refused before anything is sent.
//
// A server that offers TLS (explicit FTPS: "AUTH TLS" before the login) is spoken to in it,
// the login and every file included, once its certificate is found signed by an authority
// trusted (the system's, or the one the caller names) and made out to the host's name; a
// certificate that fails either ends the transfer before the login. A server that offers
// none is spoken to in the clear unless TLS is required: then nothing is sent past the refusal,
// the password least of all.
#include <QString>
#include <QStringList>

namespace qnet {

struct FtpServer {
  QString host;
  int port = 21;
  QString user;
  QString password;
  QString folder;  // the folder on the server that holds the files; empty: the login folder
  bool requireTls = false;
  // A certificate authority trusted beside the system's (a PEM file: the shop's own, which
  // signed its servers' certificates); empty: the system's alone.
  QString caFile;
  int connectTimeoutMs = 15000;
  // How long the server may take to answer one command, and the whole transfer.
  int responseTimeoutMs = 30000;
  int transferTimeoutMs = 300000;
};

struct FtpResult {
  bool ok = false;
  QString error;  // why it failed, in the transport's words; empty when ok
};

struct FtpListing {
  bool ok = false;
  QString error;
  QStringList names;  // the plain names of the folder's entries
};

// Stores the local file under the remote name (replacing a remote file of that name).
FtpResult ftpPut(const FtpServer& server, const QString& localFile, const QString& remoteName);
// Retrieves the remote file into the local one; the local file is replaced only when the
// whole file has come in.
FtpResult ftpGet(const FtpServer& server, const QString& remoteName, const QString& localFile);
FtpResult ftpDelete(const FtpServer& server, const QString& remoteName);
FtpListing ftpList(const FtpServer& server);

}  // namespace qnet
