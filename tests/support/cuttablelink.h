#pragma once
// A network link between workstations and their server that a test can cut and mend: a TCP
// port on the loopback address forwarding every connection made to it to the server's port,
// on a thread of its own (the programs wait on the server's answers in their own thread).
// cut() is the cable pulled out: every connection through the link ends at once, and new ones
// are refused until restore().
#include <QByteArray>
#include <QThread>
#include <memory>

class CuttableLinkWorker;

class CuttableLink {
 public:
  // Forwards to the port of 127.0.0.1.
  explicit CuttableLink(quint16 serverPort);
  ~CuttableLink();
  CuttableLink(const CuttableLink&) = delete;
  CuttableLink& operator=(const CuttableLink&) = delete;

  // The link's own port on 127.0.0.1, where the workstations connect.
  quint16 port() const { return port_; }

  // Ends every forwarded connection, both ways, and refuses new ones.
  void cut();
  // Accepts connections again, on the same port.
  void restore();
  // Cuts the link as soon as a workstation sends bytes holding `marker`: those bytes still
  // reach the server, but its answer to them is lost with the link (a commit the server made
  // whose word never came back).
  void cutAfterSending(const QByteArray& marker);
  // The server's side of every connection through the link ends, as when the link was down
  // while the server restarted: the server sees its workstations go, the workstations see
  // nothing until they next send, when their connection is reset. New connections go through.
  void endUnseen();
  bool isCut() const;
  // The connections accepted since the link was made.
  int connectionsMade() const;

 private:
  QThread thread_;
  CuttableLinkWorker* worker_ = nullptr;
  quint16 port_ = 0;
};

// The message a workstation sends to commit its transaction (the simple query "commit").
QByteArray commitMessage();
