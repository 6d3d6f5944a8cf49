#pragma once

#include <QString>
#include <ostream>

// The outcome of a request as a screen tracks it. No code depends on the order
// of the values.
enum class StatusRequest {
  loading,
  success,
  fail,
  offlinefailure,
  serverException,
  timeout,
  unknownError
};

// "StatusRequest." followed by the value's name.
inline QString toString(StatusRequest status) {
  const char* name = "";
  switch (status) {
    case StatusRequest::loading:
      name = "loading";
      break;
    case StatusRequest::success:
      name = "success";
      break;
    case StatusRequest::fail:
      name = "fail";
      break;
    case StatusRequest::offlinefailure:
      name = "offlinefailure";
      break;
    case StatusRequest::serverException:
      name = "serverException";
      break;
    case StatusRequest::timeout:
      name = "timeout";
      break;
    case StatusRequest::unknownError:
      name = "unknownError";
      break;
  }
  return QStringLiteral("StatusRequest.") + QLatin1String(name);
}

inline std::ostream& operator<<(std::ostream& out, StatusRequest status) {
  return out << toString(status).toStdString();
}
