#pragma once

// The quit prompt, the back handler of the screens that cannot be left: "Yes"
// writes the pending preferences and ends the application, "No" closes the prompt and every
// snackbar. Returns at once with true (the back was handled). UI thread only.
bool alertExit();

// Closes the shown snackbar and drops the queued ones.
void dismissAllSnackbars();
