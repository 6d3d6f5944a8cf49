#pragma once

#include <QString>

// The reminder shown in the window where the desktop has no notification
// service: an opaque banner over the top of the window with the title in
// bold above the body, laid over the overlay host as a notice (never in the
// snackbar queue, never closed by a back), until its close button is pressed
// or kReminderBannerMs pass. Returns at once; UI thread only.
void showReminderBanner(const QString& title, const QString& body);

inline constexpr int kReminderBannerMs = 10000;
