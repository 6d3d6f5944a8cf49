#pragma once

// How a process that a test started ended, for the test to check: the bundle,
// the sandbox, a private bus or X server. A sanitized program prints its
// leaks as it exits and then exits non-zero; a process killed, or never
// waited for, says nothing of either. No test framework here: a benchmark
// starts processes too.
#include <QByteArray>
#include <QLatin1String>
#include <QProcess>
#include <QString>

#include "wait.h"

// What a sanitizer reported in `output` (a leak, a bad access, undefined
// behaviour), from the line of its first report to the end; "" when none.
inline QString sanitizerReport(const QString& output) {
  qsizetype first = -1;
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    const qsizetype at = output.indexOf(QLatin1String(mark));
    if (at >= 0 && (first < 0 || at < first)) {
      first = at;
    }
  }
  return first < 0 ? QString() : output.mid(output.lastIndexOf(QLatin1Char('\n'), first) + 1);
}

// What was wrong with an ended `process` that should have exited with
// `expectedCode`: "" when it exited so and its standard error (`err`, what the
// caller read of it, with the rest read here) holds no sanitizer report.
inline QString endFault(QProcess& process, int expectedCode = 0, const QString& err = {}) {
  const QString rest = err + QString::fromUtf8(process.readAllStandardError());
  if (process.exitStatus() != QProcess::NormalExit) {
    return QStringLiteral("it crashed\n") + rest;
  }
  if (const QString report = sanitizerReport(rest); !report.isEmpty()) {
    return QStringLiteral("a sanitizer reported:\n") + report;
  }
  if (process.exitCode() != expectedCode) {
    return QStringLiteral("it exited with %1\n").arg(process.exitCode()) + rest;
  }
  return {};
}

// Asks `process` to stop, unless it has ended already, and waits for its end:
// a bus daemon, an X server and the sandbox exit with 0 on SIGTERM. Gives what
// was wrong with its end, as endFault does; one that never started gives "".
inline QString stopProcess(QProcess& process, const QString& err = {}) {
  if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart) {
    return {};
  }
  if (process.state() != QProcess::NotRunning) {
    process.terminate();
    if (!process.waitForFinished(kWaitBoundMs)) {
      process.kill();
      process.waitForFinished(3000);
      return QStringLiteral("it did not end when asked to");
    }
  }
  return endFault(process, 0, err);
}
