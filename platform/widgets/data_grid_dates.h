#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// A date cell's text as a number that orders as the moments do: the backend's dates and
// date-times, with or without leading zeros ("2026-11-7", "2026-12-22", "2026-12-05 09:05:41",
// "2026-12-5 9:05", "2026-12-05T09:05:41.250"). A date alone is its midnight. None for any other
// text, or one that names no real day or time. Any thread.
std::optional<qint64> dataGridDateKey(QStringView text);
