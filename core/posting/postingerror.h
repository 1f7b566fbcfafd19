#pragma once
// How a posting refuses and how tests break one.
#include <QString>
#include <functional>
#include <stdexcept>

// Thrown, before anything is written, when a document can't be posted: it is not there, or
// its handler, partner or warehouse no longer exists. The message is for the operator; the
// audit that called the posting rolls back its own transaction and shows it.
class PostingRefused : public std::runtime_error {
 public:
  explicit PostingRefused(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Called by every posting after its last statement, just before its commit, with the
// document number; tests throw from it to check that a failure leaves nothing behind.
inline std::function<void(const QString& docNo)> postingCommitHook;
