#pragma once

// A point in time with millisecond precision, in UTC or in local time. A plain value type.

#include <cstdint>

namespace vesko {

class DateTime {
 public:
  // The range of a date-time: 100,000,000 days either side of the epoch.
  static constexpr std::int64_t kMaxMillisecondsSinceEpoch = 8'640'000'000'000'000;

  // Throws RangeError outside +-kMaxMillisecondsSinceEpoch.
  explicit DateTime(std::int64_t millisecondsSinceEpoch, bool isUtc = false);
  // A date-time read from the zone-less stored form: always local time.
  static DateTime withoutTimeZone(std::int64_t millisecondsSinceEpoch);

  std::int64_t millisecondsSinceEpoch() const { return ms_; }
  bool isUtc() const { return utc_; }
  bool isWithoutTimeZone() const { return withoutTimeZone_; }

  // Same instant and same zone kind (UTC or local).
  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.ms_ == b.ms_ && a.utc_ == b.utc_;
  }

 private:
  std::int64_t ms_;
  bool utc_;
  bool withoutTimeZone_ = false;
};

}  // namespace vesko
