#pragma once

#include <QString>

// Snackbars, shown one at a time in the order asked through the overlay
// host's queue; each call returns at once. UI thread only.

// At the bottom for 60 seconds: the title and message in black, a green check
// (success) or red error mark, an "OK" button that closes it, on the peach
// accent at half opacity.
void snackException(const QString& message,
                    const QString& title = QStringLiteral("Failed"),
                    bool success = false);

// The plain snackbar: at the top for 3 seconds, the title in bold and the
// message in a light weight on light grey.
void showTopSnackbar(const QString& title, const QString& message);
