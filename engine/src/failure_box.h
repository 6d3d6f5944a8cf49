#pragma once

class QString;

// Shows why the program cannot start in a plain message box and waits until
// the user closes it; does nothing without a display (an offscreen or minimal
// platform). The setting KESTALON_MESSAGE_BOX_CLOSE_MS, for tests, closes the
// box after that many milliseconds. UI thread only.
void showStartFailure(const QString& text);
