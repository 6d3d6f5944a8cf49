#pragma once

#include <QColor>
#include <QString>

// Snackbars, shown one at a time in the order asked through the overlay
// host's queue; each call returns at once. UI thread only.

// At the bottom for 60 seconds: the title and message in black, a green check
// (success) or red error mark, an "OK" button that closes it, on the peach
// accent at half opacity.
void snackException(const QString& message,
                    const QString& title = QStringLiteral("Failed"),
                    bool success = false);

// How a bottom snackbar looks: its card and text colours, the mark in front
// and whether it has an "OK" button that closes it.
struct SnackLook {
  enum class Mark { none, success, error };

  QColor background;
  QColor text;
  Mark mark = Mark::none;
  bool okButton = false;
  int durationMs = 3000;
};

// A bottom snackbar of that look: the title in bold above the message.
void showSnackbar(const QString& title, const QString& message, const SnackLook& look);

// The plain snackbar: at the top for 3 seconds, the title in bold and the
// message in a light weight on light grey.
void showTopSnackbar(const QString& title, const QString& message);
