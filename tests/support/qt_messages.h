#pragma once

// What Qt prints while one of these lives (warnings above all), kept for a
// test that checks Qt reported no fault; the earlier handler is back after it.
// One at a time, UI thread only.
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Whether Qt's `line` reports a painter fault: one painter begun over another
// on a device ("QPainter::begin: A paint device can only be painted by one
// painter at a time.") and the "Painter not active" lines after it.
inline bool isPainterFault(const QString& line) {
  return line.contains("QPainter::") || line.contains("Painter not active");
}

class QtMessages {
 public:
  QtMessages() : saved_(qInstallMessageHandler(&keep)) { lines().clear(); }
  ~QtMessages() { qInstallMessageHandler(saved_); }
  QtMessages(const QtMessages&) = delete;
  QtMessages& operator=(const QtMessages&) = delete;

  // The lines in which Qt reported a painter fault.
  static QStringList painterFaults() {
    QStringList faults;
    for (const QString& line : lines()) {
      if (isPainterFault(line)) {
        faults << line;
      }
    }
    return faults;
  }

 private:
  static QStringList& lines() {
    static QStringList kept;
    return kept;
  }
  static void keep(QtMsgType, const QMessageLogContext&, const QString& message) {
    lines() << message;
  }

  QtMessageHandler saved_;
};
