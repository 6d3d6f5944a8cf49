#include "session.h"

namespace {

quint64& generation() {
  static quint64 value = 1;
  return value;
}

}  // namespace

quint64 Session::current() {
  return generation();
}

void Session::end() {
  ++generation();
}

void Session::require(quint64 generation) {
  if (!isCurrent(generation)) {
    throw SessionEnded();
  }
}

bool isSessionEnded(const std::exception_ptr& error) {
  if (!error) {
    return false;
  }
  try {
    std::rethrow_exception(error);
  } catch (const SessionEnded&) {
    return true;
  } catch (...) {
  }
  return false;
}
