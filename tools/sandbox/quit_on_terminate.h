#pragma once

#include <QCoreApplication>

// Makes SIGTERM and SIGINT end `application`'s event loop, so that the sandbox
// exits as from its own end: its objects are destroyed and a sanitized build
// checks the heap, where the signal's default action would kill it unchecked.
// Once, before the event loop runs, on the main thread.
void quitOnTerminate(QCoreApplication& application);
