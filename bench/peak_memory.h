#pragma once

// Shared by the benchmarks that measure how far one operation raises the
// program's peak resident memory (Linux /proc; unknown elsewhere).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// A field of /proc/self/status in kB, -1 when unknown.
inline qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) {
      return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
  }
  return -1;
}

// Starts a new peak at the current resident size; false where the kernel
// does not allow it.
inline bool resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
