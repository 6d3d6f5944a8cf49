#pragma once

// The local time zone of the process, for as long as it lives: set from the
// TZ variable, and given back however the test ends.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class LocalZone {
 public:
  explicit LocalZone(const char* zone)
      : had_(qEnvironmentVariableIsSet("TZ")), was_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    if (had_) {
      qputenv("TZ", was_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  bool had_;
  QByteArray was_;
};
