#pragma once

// Every test and benchmark program links stays_local.cpp: from its start no
// service off the machine can be reached. The environment's own backend,
// time server and desktop session bus are dropped, and a host name is never
// resolved: a numeric address is read as usual, a name under ".invalid" is
// refused at once (such a name never resolves), and any other name ends the
// program with its name on standard error: a test or benchmark that asks for
// one has a service left at an outside default.

// The session bus address of a test and of the programs it starts: a place
// no bus can be, so nothing reaches the desktop's notification service; a
// test that needs one starts a private bus of its own.
inline constexpr char kNoSessionBus[] = "unix:path=/dev/null/no-session-bus";
