#pragma once

// The time limits of the system, with their real values. Tests shorten them
// through current(); nothing else changes them. UI thread only.
struct TimeLimits {
  int requestConnectMs = 15000;  // connecting a form post (TLS included) until its body goes
  int requestSendMs = 15000;     // a form post's body moving no byte
  int requestReceiveMs = 15000;  // its answer moving no byte
  int transferStallMs = 30000;   // an upload or the export moving no byte, in any phase
  int probeMs = 5000;            // the reachability probe
  int splashMs = 15000;          // the splash screen's initial checks
  int sntpWaitMs = 5000;         // waiting for the time server's reply
  // The pause after typing before a type-ahead field asks for suggestions.
  int typeAheadDebounceMs = 300;
  int inboxFetchDelayMs = 1000;  // from the start of an inbox or home controller to its fetch
  int reminderBannerMs = 10000;  // a reminder's banner in the window, from when it shows

  static TimeLimits& current();
};
