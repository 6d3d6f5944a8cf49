#pragma once

#include "services/account_files.h"

class Preferences;

// The application's side of an account's local data (services/account_files.h):
// which boxes are the account's ("noteBox", "task") and how they are closed
// and opened again around a move. UI thread only.
AccountBoxes accountBoxes();

// The start-up's step, once the store holds its lock: the shared place
// becomes the signed-in account's (or nobody's) before any screen. When
// another account's data cannot be put away, the signed-in user is signed
// out (the preferences cleared), so that the sign-in, which refuses while
// that data stays, is the only way on.
void takeAccountDataAtStart(Preferences& prefs);
