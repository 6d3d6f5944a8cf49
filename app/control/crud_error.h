#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "control/status_request.h"

// The error by which a request operation fails; what() is its message (UTF-8),
// empty for the failures that carry no message. A failed list fetch also says
// which kind of failure it was, for the status view.
class RequestError : public std::runtime_error {
 public:
  explicit RequestError(const QString& message = {}, std::optional<StatusRequest> kind = {})
      : std::runtime_error(message.toStdString()), kind_(kind) {}

  QString message() const { return QString::fromStdString(what()); }
  std::optional<StatusRequest> kind() const { return kind_; }

 private:
  std::optional<StatusRequest> kind_;
};

// What the user is told when a wait ran past its limit.
inline QString timeoutMessage() {
  return QStringLiteral("Timeout occurred. Please try again later.");
}
