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

// Starts `engine` in `home`: registers the five record adapters, deletes the
// boxes that must not outlive a run and opens the boxes the core needs. A
// failed registration or opening (e.g. a box locked by another instance)
// throws and ends the start-up. UI thread only.
QCoro::Task<> startVesko(vesko::VeskoImpl& engine, Preferences& prefs, QString home);
