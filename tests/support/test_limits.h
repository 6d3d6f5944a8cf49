#pragma once

#include "services/time_limits.h"

// The time limits a fixture runs against. A loaded or sanitized machine may
// take seconds for a loopback answer, so a fixture's limits are generous and
// only a test of a time-out shortens the ones it lets expire; a scripted delay
// stays within a third of the limit it runs against either way.
inline constexpr int kGenerousLimitMs = 10000;
inline constexpr int kShortLimitMs = 1000;

// Connecting, sending, receiving, the probe and the time server's reply.
inline void generousLimits() {
  TimeLimits& limits = TimeLimits::current();
  limits.requestConnectMs = kGenerousLimitMs;
  limits.requestSendMs = kGenerousLimitMs;
  limits.requestReceiveMs = kGenerousLimitMs;
  limits.probeMs = kGenerousLimitMs;
  limits.sntpWaitMs = kGenerousLimitMs;
}

// A stalled body or answer ends the request soon; connecting stays generous.
inline void shortLimits() {
  TimeLimits::current().requestSendMs = kShortLimitMs;
  TimeLimits::current().requestReceiveMs = kShortLimitMs;
}

// A silent time server ends the wait soon.
inline void shortTimeServerWait() { TimeLimits::current().sntpWaitMs = kShortLimitMs; }
