#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include "vesko/vesko.h"

class Preferences;

// Hands the store's box events to the application's event loop, to run on the
// thread of the application object.
vesko::EventDispatcher appEventDispatcher();

// The store's home: the user's Documents folder, created when missing.
QString veskoHomePath();

// Registers the application's five record adapters with `engine` (types 0,
// 1, 2, 4 and 5, in this order), each unless an adapter of its class holds
// its type already: the process-wide engine outlives a start-up, and a
// start-up run again in one process (tests do) must not fail on the adapters
// of the first. Another adapter under one of these types still throws.
void registerAppAdapters(vesko::VeskoImpl& engine);

// Starts `engine` in `home`: registers the five record adapters, deletes the
// boxes that must not outlive a run and opens the boxes the core needs. A
// failed registration or opening (e.g. a box locked by another instance)
// throws and ends the start-up. UI thread only.
QCoro::Task<> startVesko(vesko::VeskoImpl& engine, Preferences& prefs, QString home);
