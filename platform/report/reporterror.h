#pragma once
#include <QString>
#include <stdexcept>

namespace qreport {

// A template that can't be read or written, or a print or export that failed. The message
// names the file or the printer concerned.
class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace qreport
