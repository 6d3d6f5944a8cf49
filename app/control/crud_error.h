#pragma once

#include <QString>
#include <stdexcept>

// The error by which a request operation fails; what() is its message (UTF-8),
// empty for the failures that carry no message.
class RequestError : public std::runtime_error {
 public:
  explicit RequestError(const QString& message = {}) : std::runtime_error(message.toStdString()) {}

  QString message() const { return QString::fromStdString(what()); }
};

// What the user is told when a wait ran past its limit.
inline QString timeoutMessage() {
  return QStringLiteral("Timeout occurred. Please try again later.");
}
