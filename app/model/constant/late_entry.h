#pragma once

#include <cstdint>

// The late-entry rule of the report database: which day and hour after a
// visit a report counts as late, and the colour late reports are drawn in.
// Chosen on the Settings tab, read by the report table.
namespace LateEntry {

// Preference keys, each an integer; absent until first chosen.
inline constexpr char kDayKey[] = "day";      // 0 same day, 1 next day, 2 in two days
inline constexpr char kHoursKey[] = "hours";  // 0 to 23
inline constexpr char kColorKey[] = "color";  // one of kColors' ARGB values

inline constexpr int kDefaultDay = 1;
inline constexpr int kDefaultHour = 12;

struct ColorChoice {
  const char* name;
  std::uint32_t argb;
};

// The toolkit's standard colours of these names, in the order offered; the
// first is shown when nothing (or no known colour) is stored.
inline constexpr ColorChoice kColors[] = {
    {"Red", 0xFFF44336},    {"Green", 0xFF4CAF50},  {"Blue", 0xFF2196F3},
    {"Yellow", 0xFFFFEB3B}, {"Purple", 0xFF9C27B0},
};

}  // namespace LateEntry
