#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <exception>
#include <utility>

// Starts a task that nobody awaits. An exception that escapes it ends only that
// task and is printed to standard output; nothing crosses a Qt event handler.
void detach(QCoro::Task<> task);

template <class T>
void detach(QCoro::Task<T> task) {
  detach([](QCoro::Task<T> inner) -> QCoro::Task<> { co_await std::move(inner); }(std::move(task)));
}

// How many tasks started by detach() have not yet ended. A test, and the
// end-to-end driver before it quits, waits for none: a coroutine still
// asleep when its process ends is never freed.
int detachedUnderWay();

// Prints an error that no operation caught.
void printUncaught(const std::exception_ptr& error);

// The text of an exception, for messages.
QString errorText(const std::exception_ptr& error);
