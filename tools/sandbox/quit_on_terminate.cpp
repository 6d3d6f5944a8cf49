/*
 * Turns a signal into a Qt event by way of a pipe: the handler writes one byte, and the notifier
 * on the read end calls quit from the event loop, outside the signal context.
 */
#include "quit_on_terminate.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>

#include <unistd.h>

namespace {

int wakeWrite = -1;  // written by the signal handler: nothing else is safe there

void onTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
}

}  // namespace

void quitOnTerminate(QCoreApplication& application) {
  int wake[2];
  if (::pipe(wake) != 0) {
    return;
  }
  // Set before the handlers are installed, so that no signal finds it at -1.
  wakeWrite = wake[1];
  auto* notifier = new QSocketNotifier(wake[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
  struct sigaction action {};
  action.sa_handler = &onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
