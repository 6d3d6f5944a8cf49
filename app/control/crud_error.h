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
