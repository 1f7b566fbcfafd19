#include "tests/support/loopbackftp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {

// Every wait of the server is bounded: it stops by itself whatever the client does.
constexpr int kFtpWaitMs = 5000;

int ftpListenOnLoopback(quint16& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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

bool ftpReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

int ftpAcceptWithin(int listener, int ms) {
  return ftpReadable(listener, ms) ? ::accept(listener, nullptr, nullptr) : -1;
}

void ftpSendAll(int fd, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += n;
  }
}

void ftpReply(int fd, const QByteArray& line) { ftpSendAll(fd, line + "\r\n"); }

// The next command line, without its line end; empty at the end of the connection.
QByteArray ftpReadLine(int fd, QByteArray& pending) {
  while (!pending.contains('\n')) {
    if (!ftpReadable(fd, kFtpWaitMs)) return {};
    char buffer[1024];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    pending.append(buffer, n);
  }
  const qsizetype end = pending.indexOf('\n');
  QByteArray line = pending.left(end);
  pending.remove(0, end + 1);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

QByteArray ftpReadAll(int fd) {
  QByteArray bytes;
  while (ftpReadable(fd, kFtpWaitMs)) {
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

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
  thread_ = std::thread([this] { serve(); });
}

LoopbackFtpServer::~LoopbackFtpServer() {
  stop_ = true;
  thread_.join();
  if (listener_ >= 0) ::close(listener_);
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
  folders_[folder].insert(name, bytes);
}

QStringList LoopbackFtpServer::commands() const {
  QMutexLocker lock(&mutex_);
  return commands_;
}

void LoopbackFtpServer::serve() {
  while (!stop_ && listener_ >= 0) {
    const int control = ftpAcceptWithin(listener_, 50);
    if (control < 0) continue;
    session(control);
    ::close(control);
  }
}

void LoopbackFtpServer::session(int control) {
  ftpReply(control, "220 loopback ftp ready");
  QByteArray pending;
  QString current;
  QString givenUser;
  bool loggedIn = false;
  int passive = -1;
  const auto dataConnection = [&passive] {
    const int data = passive >= 0 ? ftpAcceptWithin(passive, kFtpWaitMs) : -1;
    if (passive >= 0) ::close(passive);
    passive = -1;
    return data;
  };
  while (!stop_) {
    const QByteArray line = ftpReadLine(control, pending);
    if (line.isEmpty()) break;
    {
      QMutexLocker lock(&mutex_);
      commands_.append(QString::fromUtf8(line));
    }
    const qsizetype space = line.indexOf(' ');
    const QByteArray verb = (space < 0 ? line : line.left(space)).toUpper();
    const QString argument = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
    if (verb == "USER") {
      givenUser = argument;
      ftpReply(control, "331 password please");
      continue;
    }
    if (verb == "PASS") {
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
      const int data = dataConnection();
      const QByteArray bytes = data >= 0 ? ftpReadAll(data) : QByteArray();
      if (data >= 0) ::close(data);
      lock.relock();
      folders_[current].insert(argument, bytes);
      ftpReply(control, data >= 0 ? "226 stored" : "425 no data connection");
    } else if (verb == "RETR" || verb == "NLST" || verb == "LIST") {
      const QMap<QString, QByteArray>& files = folders_[current];
      if (verb == "RETR" && !files.contains(argument)) {
        ftpReply(control, "550 no such file");
        continue;
      }
      const QByteArray bytes = verb == "RETR" ? files.value(argument)
                                              : QStringList(files.keys()).join(u"\r\n"_s).toUtf8() + "\r\n";
      ftpReply(control, "150 here it comes");
      lock.unlock();
      const int data = dataConnection();
      if (data >= 0) {
        ftpSendAll(data, bytes);
        ::close(data);
      }
      lock.relock();
      ftpReply(control, data >= 0 ? "226 sent" : "425 no data connection");
    } else if (verb == "DELE") {
      ftpReply(control, folders_[current].remove(argument) ? "250 deleted" : "550 no such file");
    } else {
      ftpReply(control, "502 not implemented");
    }
  }
  if (passive >= 0) ::close(passive);
}
