/*
 * Relays TCP connections between a loopback port and the server's port, and breaks them on
 * request. A worker object living in the link's thread owns the listener and the socket pairs; the
 * CuttableLink methods that act on them run there through blocking calls, so the effect is
 * complete when they return. Those calls must come from another thread, or they would wait for
 * themselves. Bytes pass through forward, and a side that closes or fails ends its pair through
 * drop.
 */
#include "tests/support/cuttablelink.h"

#include <sys/socket.h>

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <stdexcept>

// The sockets, pairs_ and marker_ are used in the link's thread alone and need no lock; the two
// atomics are also read from outside.
class CuttableLinkWorker : public QObject {
 public:
  explicit CuttableLinkWorker(quint16 serverPort) : serverPort_(serverPort) {}

  // Runs in the link's thread from here on.
  quint16 listen(quint16 port) {
    if (!listener_) {
      // Created on the first call instead of in the constructor, so that the listener belongs to
      // the link's thread. Later calls reuse it.
      listener_ = new QTcpServer(this);
      QObject::connect(listener_, &QTcpServer::newConnection, this, [this] { accept(); });
    }
    // Port 0 lets the system pick a free port. A result of 0 means failure and leaves cut_
    // unchanged.
    if (!listener_->listen(QHostAddress::LocalHost, port)) return 0;
    cut_ = false;
    return listener_->serverPort();
  }

  void cutAll() {
    cut_ = true;
    listener_->close();
    // end removes the sockets' handlers before aborting, so drop does not run and change pairs_
    // during this loop.
    for (const Pair& p : pairs_) end(p.client, p.server);
    pairs_.clear();
  }

  void endServerSides() {
    for (const Pair& p : pairs_) {
      QTcpSocket* client = p.client;
      if (p.server) {
        // Without arguments this is QObject's disconnect: it removes signal handlers and does not
        // touch the network connection.
        p.server->disconnect();
        p.server->abort();
        p.server->deleteLater();
      }
      if (!client) continue;
      // The relay handlers go, but the socket stays open, so the workstation notices nothing yet.
      // The handler added next acts on the first bytes it sends.
      client->disconnect();
      QObject::connect(client, &QTcpSocket::readyRead, client, [client] {
        // Closed at once without lingering: the socket answers with a reset.
        const linger reset{1, 0};
        // Lingering on with a time of 0 makes the close send a reset instead of a normal end, so
        // it has to be set before abort.
        setsockopt(int(client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        client->abort();
        client->deleteLater();
      });
    }
    pairs_.clear();
  }

  void setMarker(const QByteArray& marker) { marker_ = marker; }
  void stop() {
    // The listener does not exist if listen never ran.
    if (listener_) cutAll();
  }

  std::atomic<bool> cut_{false};
  std::atomic<int> made_{0};

 private:
  struct Pair {
    // QPointer turns null once its socket is deleted, so users of a pair have to check both sides.
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> server;
  };

  static void end(QTcpSocket* client, QTcpSocket* server) {
    for (QTcpSocket* s : {client, server}) {
      if (!s) continue;
      s->disconnect();
      s->abort();
      s->deleteLater();
    }
  }

  void accept() {
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QTcpSocket* client = listener_->nextPendingConnection()) {
      ++made_;
      auto* server = new QTcpSocket(this);
      client->setParent(this);
      pairs_.append(Pair{client, server});
      // What the workstation sends before the server's side is connected waits in its socket.
      QObject::connect(server, &QTcpSocket::connected, this, [this, client, server] { forward(client, server); });
      QObject::connect(client, &QTcpSocket::readyRead, this, [this, client, server] { forward(client, server); });
      QObject::connect(server, &QTcpSocket::readyRead, this, [client, server] {
        if (client) client->write(server->readAll());
      });
      for (QTcpSocket* s : {client, server})
        QObject::connect(s, &QTcpSocket::disconnected, this, [this, client, server] { drop(client, server); });
      // A server that refuses the connection gives an error but no disconnected signal, so this is
      // what ends the pair in that case.
      QObject::connect(server, &QTcpSocket::errorOccurred, this, [this, client, server] { drop(client, server); });
      server->connectToHost(QHostAddress::LocalHost, serverPort_);
    }
  }

  void forward(QTcpSocket* client, QTcpSocket* server) {
    // Returning without reading keeps the bytes in the client's socket; the server's connected
    // signal calls this again to send them.
    if (server->state() != QAbstractSocket::ConnectedState) return;
    const QByteArray bytes = client->readAll();
    if (bytes.isEmpty()) return;
    server->write(bytes);
    // The search covers one read at a time, so the marker has to arrive whole within it.
    if (marker_.isEmpty() || !bytes.contains(marker_)) return;
    // The bytes reach the server; the link goes before its answer can come back.
    marker_.clear();
    server->flush();
    // Removes the relay handlers first, so no answer is passed on and drop is not called.
    // disconnectFromHost then closes only after the pending bytes are written, and the new handler
    // deletes the socket.
    server->disconnect();
    QObject::connect(server, &QTcpSocket::disconnected, server, &QObject::deleteLater);
    server->disconnectFromHost();
    // Taking the server out of its pair keeps cutAll from aborting it, which could discard the
    // marked bytes.
    for (Pair& p : pairs_)
      if (p.server == server) p.server = nullptr;
    cutAll();
  }

  void drop(QTcpSocket* client, QTcpSocket* server) {
    // The pair leaves the list first, so a later cutAll does not meet sockets that are already
    // closing.
    for (qsizetype i = 0; i < pairs_.size(); ++i)
      if (pairs_[i].client == client) {
        pairs_.removeAt(i);
        break;
      }
    // What the one side said last still reaches the other before it closes.
    if (client && server && client->state() == QAbstractSocket::ConnectedState) client->write(server->readAll());
    for (QTcpSocket* s : {client, server}) {
      if (!s) continue;
      s->disconnect();
      s->disconnectFromHost();
      s->deleteLater();
    }
  }

  const quint16 serverPort_;
  QTcpServer* listener_ = nullptr;
  QList<Pair> pairs_;
  QByteArray marker_;
};

// The worker moves to the thread before anything runs in it, and listen is called only after the
// thread has started, since a blocking call needs a running event loop. The worker is deleted when
// the thread finishes.
CuttableLink::CuttableLink(quint16 serverPort) {
  worker_ = new CuttableLinkWorker(serverPort);
  worker_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
  QMetaObject::invokeMethod(
      worker_, [this] { port_ = worker_->listen(0); }, Qt::BlockingQueuedConnection);
  if (port_ == 0) throw std::runtime_error("the link could not listen on the loopback address");
}

CuttableLink::~CuttableLink() {
  // The sockets are closed while the event loop still runs; only then is the thread told to quit
  // and waited for, as a QThread must not be destroyed while running.
  QMetaObject::invokeMethod(
      worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void CuttableLink::cut() {
  QMetaObject::invokeMethod(
      worker_, [this] { worker_->cutAll(); }, Qt::BlockingQueuedConnection);
}

void CuttableLink::restore() {
  quint16 listening = 0;
  QMetaObject::invokeMethod(
      worker_, [&] { listening = worker_->listen(port_); }, Qt::BlockingQueuedConnection);
  // Workstations keep the old port number, so any other result, including the 0 of a failure, is
  // an error.
  if (listening != port_) throw std::runtime_error("the link could not listen on its port again");
}

void CuttableLink::endUnseen() {
  QMetaObject::invokeMethod(
      worker_, [this] { worker_->endServerSides(); }, Qt::BlockingQueuedConnection);
}

void CuttableLink::cutAfterSending(const QByteArray& marker) {
  // Capturing the marker by reference works because the call blocks until the worker has copied
  // it.
  QMetaObject::invokeMethod(
      worker_, [&] { worker_->setMarker(marker); }, Qt::BlockingQueuedConnection);
}

// Reads the atomic directly, without waiting for the link's thread.
bool CuttableLink::isCut() const { return worker_->cut_; }
int CuttableLink::connectionsMade() const { return worker_->made_; }

QByteArray commitMessage() {
  // 'Q', the message's length (itself and the text with its NUL), the text.
  static const QByteArray text("commit", 7);
  QByteArray message("Q");
  // The length counts its own 4 bytes and the 7 of the text, NUL included, but not the Q: 11, sent
  // high byte first as 00 00 00 0B.
  const quint32 length = 4 + quint32(text.size());
  for (int shift = 24; shift >= 0; shift -= 8) message += char((length >> shift) & 0xff);
  return message + text;
}
