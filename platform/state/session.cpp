/*
 * Keeps one process-wide generation number and one live token in function-local statics, and turns
 * a stale number into a thrown SessionEnded, which isSessionEnded() recognises by rethrowing it.
 */
#include "session.h"

namespace {

quint64& generation() {
  static quint64 value = 1;
  return value;
}

LiveToken& currentToken() {
  static LiveToken token;
  return token;
}

}  // namespace

quint64 Session::current() {
  return generation();
}

void Session::end() {
  // Counted up first, so that code run by clear() already finds the old generation stale.
  ++generation();
  currentToken().clear();
  currentToken() = LiveToken();
}

const LiveToken& Session::liveToken() {
  return currentToken();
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
