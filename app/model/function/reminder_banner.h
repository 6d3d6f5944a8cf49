#pragma once

#include <QString>

// The reminder shown in the window where the desktop has no notification
// service: an opaque banner below the screen's app bar with the title in bold
// above the body, laid over the overlay host as a notice (never in the
// snackbar queue, never closed by a back), queued while the window has no
// room for it, until its close button is pressed or the time limits'
// reminderBannerMs pass after it shows. Returns at once; UI thread only.
void showReminderBanner(const QString& title, const QString& body);

// Closes every reminder banner, shown or queued (sign-out: they are the
// former account's). UI thread only.
void closeReminderBanners();
