#pragma once

#include <functional>

// The code-patch dialogs, shown on the root navigator; each returns at once.

// "Updating..." with a progress indicator; tapping beside it does nothing.
// Returns its route id (0 when there is no navigator).
int showUpdatingDialog();

// "Update Complete" with the one button "Restart Now", which runs `restart`.
void showUpdateCompleteDialog(std::function<void()> restart);
