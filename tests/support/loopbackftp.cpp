/*
 * Serves FTP sessions one after another on a thread that the constructor starts and the destructor
 * joins. serve() polls the listener and hands an accepted socket to session(), which reads command
 * lines through an FtpChannel, in clear or in TLS, and opens a listener of its own for a passive
 * transfer. The folders, the command logs and the transfer count are shared with the test's thread
 * under mutex_, which is let go while a data connection is awaited and used.
 */
#include "tests/support/loopbackftp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {

// Every wait of the server is bounded: it stops by itself whatever the client does.
constexpr int kFtpWaitMs = 5000;

// Gives a listening socket the caller must close, or -1 on failure; `port` is set only on success.
int ftpListenOnLoopback(quint16& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname() below reads back into the same
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A closed or broken connection counts as readable too: poll() reports it, and the read that
// follows then finds the end. A timeout gives false.
bool ftpReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

int ftpAcceptWithin(int listener, int ms) {
  return ftpReadable(listener, ms) ? ::accept(listener, nullptr, nullptr) : -1;
}

// A connection of the session: its socket, and its TLS once that is in place.
struct FtpChannel {
  int fd = -1;
  SSL* tls = nullptr;

  // Bytes TLS has already decrypted no longer show on the socket, so poll() alone would wait for
  // data that is already here; SSL_pending() is asked first.
  bool readable(int ms) const { return (tls && SSL_pending(tls) > 0) || ftpReadable(fd, ms); }
  ssize_t receive(char* buffer, size_t size) const {
    if (!tls) return ::recv(fd, buffer, size, 0);
    const int n = SSL_read(tls, buffer, int(size));
    // The end of the TLS stream and an error both become -1; the readers stop at anything not
    // above zero, so they treat the two alike.
    return n > 0 ? n : -1;
  }
  void sendAll(const QByteArray& bytes) const {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
      // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. SSL_write() takes no such flag,
      // which is why serve() blocks the signal for its thread.
      const ssize_t n = tls ? SSL_write(tls, bytes.constData() + sent, int(bytes.size() - sent))
                            : ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += n;
    }
  }
  // TLS in place of the clear connection; false when the client did not complete it.
  bool startTls(SSL_CTX* context) {
    // A client that never answers the handshake does not hold the server.
    const timeval wait{kFtpWaitMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    tls = SSL_new(context);
    SSL_set_fd(tls, fd);
    if (SSL_accept(tls) == 1) return true;
    // After a failed handshake the channel has no TLS but its socket is still open; closing that
    // is left to the caller.
    SSL_free(tls);
    tls = nullptr;
    return false;
  }
  void close() {
    // TLS is ended while its socket is still open, so that the closing notice can go out. Both
    // members are reset, so a second call does nothing.
    if (tls) {
      SSL_shutdown(tls);
      SSL_free(tls);
      tls = nullptr;
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

void ftpReply(const FtpChannel& c, const QByteArray& line) { c.sendAll(line + "\r\n"); }

// The next command line, without its line end; empty at the end of the connection.
QByteArray ftpReadLine(const FtpChannel& c, QByteArray& pending) {
  // One read may bring several lines: from "USER a\r\nPASS b\r\n" this call returns "USER a" and
  // leaves "PASS b\r\n" in `pending` for the next. The caller must therefore pass the same buffer
  // throughout a session.
  while (!pending.contains('\n')) {
    // Silence for the whole wait also gives an empty line, and session() ends on it as it does on
    // a closed connection.
    if (!c.readable(kFtpWaitMs)) return {};
    char buffer[1024];
    const ssize_t n = c.receive(buffer, sizeof buffer);
    if (n <= 0) return {};
    pending.append(buffer, n);
  }
  const qsizetype end = pending.indexOf('\n');
  QByteArray line = pending.left(end);
  pending.remove(0, end + 1);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

// In passive stream transfers the sender marks the end of a file by closing the connection, so
// this reads until then. If the client falls silent instead, what came so far is returned after
// the wait.
QByteArray ftpReadAll(const FtpChannel& c) {
  QByteArray bytes;
  while (c.readable(kFtpWaitMs)) {
    char buffer[4096];
    const ssize_t n = c.receive(buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

SSL_CTX* ftpTlsContext(const char* certificate, const char* key) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  // The length -1 means the PEM text is read up to its terminating zero.
  BIO* certificateText = BIO_new_mem_buf(certificate, -1);
  BIO* keyText = BIO_new_mem_buf(key, -1);
  X509* x509 = PEM_read_bio_X509(certificateText, nullptr, nullptr, nullptr);
  EVP_PKEY* privateKey = PEM_read_bio_PrivateKey(keyText, nullptr, nullptr, nullptr);
  SSL_CTX_use_certificate(context, x509);
  SSL_CTX_use_PrivateKey(context, privateKey);
  // The context holds its own references to the certificate and key, so these can be released
  // here.
  X509_free(x509);
  EVP_PKEY_free(privateKey);
  BIO_free(certificateText);
  BIO_free(keyText);
  return context;
}

// Gives the form the keys of folders_ have, without leading, trailing or doubled slashes: from
// "a", the argument "b/" gives "a/b", while "/b" gives "b" and "/" gives the empty login folder.
QString ftpFolderPath(const QString& current, const QString& argument) {
  QString path = argument.startsWith(u'/') ? argument : current + u'/' + argument;
  QStringList parts;
  for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) parts.append(part);
  return parts.join(u'/');
}

}  // namespace

LoopbackFtpServer::LoopbackFtpServer(QString user, QString password, const QStringList& folders)
    : user_(std::move(user)), password_(std::move(password)) {
  folders_.insert(QString(), {});
  for (const QString& folder : folders) folders_.insert(folder, {});
  listener_ = ftpListenOnLoopback(port_);
  // Started last, since serve() uses the listener and the folders at once and without waiting for
  // the constructor.
  thread_ = std::thread([this] { serve(); });
}

LoopbackFtpServer::LoopbackFtpServer(QString user, QString password, const QStringList& folders,
                                     const char* certificate, const char* key)
    : user_(std::move(user)), password_(std::move(password)), tls_(ftpTlsContext(certificate, key)) {
  folders_.insert(QString(), {});
  for (const QString& folder : folders) folders_.insert(folder, {});
  listener_ = ftpListenOnLoopback(port_);
  thread_ = std::thread([this] { serve(); });
}

LoopbackFtpServer::~LoopbackFtpServer() {
  // The thread sees the flag between polls or between commands, so join() may last as long as a
  // wait on a client. The listener and the TLS context are released only afterwards, because the
  // thread uses them until it ends.
  stop_ = true;
  thread_.join();
  if (listener_ >= 0) ::close(listener_);
  if (tls_) SSL_CTX_free(tls_);
}

QByteArray LoopbackFtpServer::file(const QString& folder, const QString& name) const {
  QMutexLocker lock(&mutex_);
  return folders_.value(folder).value(name);
}

bool LoopbackFtpServer::hasFile(const QString& folder, const QString& name) const {
  QMutexLocker lock(&mutex_);
  return folders_.value(folder).contains(name);
}

void LoopbackFtpServer::putFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  QMutexLocker lock(&mutex_);
  // A folder not yet there is created by this, whereas the reading methods use value() and leave
  // the map as it is.
  folders_[folder].insert(name, bytes);
}

QStringList LoopbackFtpServer::commands() const {
  QMutexLocker lock(&mutex_);
  return commands_;
}

QStringList LoopbackFtpServer::clearCommands() const {
  QMutexLocker lock(&mutex_);
  return clearCommands_;
}

int LoopbackFtpServer::encryptedTransfers() const {
  QMutexLocker lock(&mutex_);
  return encryptedTransfers_;
}

void LoopbackFtpServer::serve() {
  // A client that gives up in the middle of a handshake leaves TLS writing to a closed socket:
  // a failed write, not the end of the tests.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  while (!stop_ && listener_ >= 0) {
    // The short wait is what lets the loop notice stop_ soon when no client comes.
    const int control = ftpAcceptWithin(listener_, 50);
    if (control < 0) continue;
    session(control);
    ::close(control);
  }
}

void LoopbackFtpServer::session(int controlSocket) {
  FtpChannel control{controlSocket};
  ftpReply(control, "220 loopback ftp ready");
  QByteArray pending;
  QString current;
  QString givenUser;
  bool loggedIn = false;
  bool protectData = false;
  // The listener opened by the last EPSV or PASV, until a transfer takes it; -1 when there is
  // none.
  int passive = -1;
  // The data connection of a transfer, in TLS after "PROT P"; fd -1 when none came.
  const auto dataConnection = [&] {
    FtpChannel data{passive >= 0 ? ftpAcceptWithin(passive, kFtpWaitMs) : -1};
    // A listener serves one transfer, whether or not the client came, so the next transfer needs a
    // new EPSV or PASV.
    if (passive >= 0) ::close(passive);
    passive = -1;
    if (data.fd >= 0 && protectData && !data.startTls(tls_)) data.close();
    return data;
  };
  while (!stop_) {
    const QByteArray line = ftpReadLine(control, pending);
    if (line.isEmpty()) break;
    {
      // The lock has a scope of its own, as the handshake and login commands below run without it.
      // An accepted AUTH line is itself logged as clear, because TLS starts only after it.
      QMutexLocker lock(&mutex_);
      commands_.append(QString::fromUtf8(line));
      if (!control.tls) clearCommands_.append(QString::fromUtf8(line));
    }
    const qsizetype space = line.indexOf(' ');
    // "stor my file.txt" gives the verb "STOR" and the argument "my file.txt": only the first
    // space separates.
    const QByteArray verb = (space < 0 ? line : line.left(space)).toUpper();
    const QString argument = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
    if (verb == "AUTH" && tls_ && !control.tls && argument.compare(u"TLS"_s, Qt::CaseInsensitive) == 0) {
      // This reply must go out in clear before the handshake, since the client starts TLS only
      // once it has read it.
      ftpReply(control, "234 AUTH TLS ok");
      if (!control.startTls(tls_)) break;
      continue;
    }
    if (verb == "PBSZ" && control.tls) {
      ftpReply(control, "200 PBSZ=0");
      continue;
    }
    if (verb == "PROT" && control.tls) {
      protectData = argument.compare(u"P"_s, Qt::CaseInsensitive) == 0;
      ftpReply(control, "200 protection set");
      continue;
    }
    if (verb == "USER") {
      givenUser = argument;
      ftpReply(control, "331 password please");
      continue;
    }
    if (verb == "PASS") {
      // Each PASS decides anew, so a wrong one also ends an earlier login.
      loggedIn = givenUser == user_ && argument == password_;
      ftpReply(control, loggedIn ? "230 logged in" : "530 login incorrect");
      continue;
    }
    if (verb == "QUIT") {
      ftpReply(control, "221 bye");
      break;
    }
    if (!loggedIn) {
      ftpReply(control, "530 not logged in");
      continue;
    }
    // Held to the end of this turn of the loop, except where a transfer unlocks it.
    QMutexLocker lock(&mutex_);
    if (verb == "PWD") {
      ftpReply(control, "257 \"/" + current.toUtf8() + "\"");
    } else if (verb == "CWD") {
      const QString target = ftpFolderPath(current, argument);
      if (folders_.contains(target)) {
        current = target;
        ftpReply(control, "250 folder changed");
      } else {
        ftpReply(control, "550 no such folder");
      }
    } else if (verb == "TYPE" || verb == "NOOP") {
      ftpReply(control, "200 ok");
    } else if (verb == "EPSV" || verb == "PASV") {
      if (passive >= 0) ::close(passive);
      quint16 port = 0;
      passive = ftpListenOnLoopback(port);
      // PASV sends the port as two bytes: 50000 goes out as 195,80, since 195 * 256 + 80 = 50000.
      if (verb == "EPSV")
        ftpReply(control, "229 Entering Extended Passive Mode (|||" + QByteArray::number(port) + "|)");
      else
        ftpReply(control, "227 Entering Passive Mode (127,0,0,1," + QByteArray::number(port / 256) + ',' +
                              QByteArray::number(port % 256) + ')');
    } else if (verb == "SIZE") {
      const QMap<QString, QByteArray>& files = folders_[current];
      if (files.contains(argument))
        ftpReply(control, "213 " + QByteArray::number(files.value(argument).size()));
      else
        ftpReply(control, "550 no such file");
    } else if (verb == "STOR") {
      ftpReply(control, "150 send the file");
      lock.unlock();
      FtpChannel data = dataConnection();
      // Noted before close(), which resets both members.
      const bool came = data.fd >= 0, encrypted = data.tls != nullptr;
      const QByteArray bytes = came ? ftpReadAll(data) : QByteArray();
      data.close();
      lock.relock();
      if (came) {
        // Stored before the 226 goes out, so a client that has read the reply can count on the
        // file being there.
        folders_[current].insert(argument, bytes);
        encryptedTransfers_ += encrypted;
      }
      ftpReply(control, came ? "226 stored" : "425 no data connection");
    } else if (verb == "RETR" || verb == "NLST" || verb == "LIST") {
      const QMap<QString, QByteArray>& files = folders_[current];
      if (verb == "RETR" && !files.contains(argument)) {
        ftpReply(control, "550 no such file");
        continue;
      }
      // The bytes are copied while the lock is held; once it is released, putFile() may change the
      // map that `files` refers to.
      const QByteArray bytes = verb == "RETR" ? files.value(argument)
                                              : QStringList(files.keys()).join(u"\r\n"_s).toUtf8() + "\r\n";
      ftpReply(control, "150 here it comes");
      lock.unlock();
      FtpChannel data = dataConnection();
      const bool came = data.fd >= 0, encrypted = data.tls != nullptr;
      if (came) data.sendAll(bytes);
      data.close();
      lock.relock();
      encryptedTransfers_ += came && encrypted;
      ftpReply(control, came ? "226 sent" : "425 no data connection");
    } else if (verb == "DELE") {
      ftpReply(control, folders_[current].remove(argument) ? "250 deleted" : "550 no such file");
    } else {
      ftpReply(control, "502 not implemented");
    }
  }
  if (passive >= 0) ::close(passive);
  // The socket is the caller's to close.
  control.fd = -1;
  // With fd at -1 this only shuts down and frees the TLS, which keeps the descriptor itself and
  // needs it still open.
  control.close();
}
