#pragma once

#include <QtGlobal>
#include <exception>

#include "live_token.h"

// The signed-in session of the process, as a generation number.
//
// Sign-out ends the session: waits that began in it resume by throwing
// SessionEnded (the request clients and the network time check it), so no
// continuation of a former user writes preferences, boxes or caches,
// subscribes or navigates. detach() and the busy widgets end such an
// operation quietly. UI thread only.
class Session {
 public:
  // The current generation; it only grows.
  static quint64 current();
  // Ends the current session; a new one begins at once.
  static void end();
  static bool isCurrent(quint64 generation) { return generation == current(); }
  // Throws SessionEnded unless `generation` is still the current session.
  static void require(quint64 generation);
  // Live while the current session lasts: end() clears it.
  static const LiveToken& liveToken();
};

// What a wait of an ended session resumes with. Not an error: nobody reports
// it. Deliberately no std::exception, so that the handlers of real failures
// (`catch (const std::exception&)`) let it pass; a `catch (...)` rethrows it.
class SessionEnded {
 public:
  const char* what() const noexcept { return "the session has ended"; }
};

// True when `error` is a SessionEnded, which ends an operation without a report.
bool isSessionEnded(const std::exception_ptr& error);
