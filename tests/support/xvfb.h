#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <QThread>

#include <unistd.h>

#include "process_end.h"

// A private X server for one test: started on a free display, stopped by
// stop() or with the object. UI thread only.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) {
      return;
    }
    process_.setProgram(QStringLiteral("Xvfb"));
    process_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setChildProcessModifier([fd = fds[0]] { ::close(fd); });
    process_.start();
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    QByteArray number;
    char c;
    while (process_.state() != QProcess::NotRunning && ::read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    ::close(fds[0]);
    if (!number.isEmpty()) {
      display_ = QStringLiteral(":") + QString::fromLatin1(number);
    }
  }
  ~Xvfb() {
    if (!stopped_) {
      stop();
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool ok() const { return !display_.isEmpty(); }
  QString display() const { return display_; }

  // Stops the server once every client has gone; gives what was wrong with
  // its end ("" when it exited with 0), for the owner to check.
  QString stop() {
    stopped_ = true;
    return stopProcess(process_);
  }

 private:
  QProcess process_;
  QString display_;
  bool stopped_ = false;
};
