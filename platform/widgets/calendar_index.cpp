/*
 * Indexes a list of appointments once, in the constructor, so that the queries need not scan it.
 * One pass fills the day lists, the first and last day and the spans; the sorts follow, and
 * overlapping() relies on the order they leave. Every index is a position in appointments_.
 */
#include "calendar_index.h"

#include <algorithm>

IndexedAppointments::IndexedAppointments(std::vector<CalendarAppointment> appointments)
    : appointments_(std::move(appointments)) {
  spans_.reserve(appointments_.size());
  for (std::size_t i = 0; i < appointments_.size(); ++i) {
    const CalendarAppointment& each = appointments_[i];
    const QDate day = each.start.date();
    if (!day.isValid()) {
      // Stays in appointments_ but is found by neither query.
      continue;
    }
    byDay_[day].push_back(static_cast<int>(i));
    if (!earliest_.isValid() || day < earliest_) {
      earliest_ = day;
    }
    if (!latest_.isValid() || day > latest_) {
      latest_ = day;
    }
    // A start with a valid date can still be invalid as a date-time; on() then finds it,
    // overlapping() does not.
    if (each.start.isValid()) {
      const Span span{each.start.toMSecsSinceEpoch(), shownEnd(each).toMSecsSinceEpoch(),
                      static_cast<int>(i)};
      longest_ = std::max(longest_, span.to - span.from);
      spans_.push_back(span);
    }
  }
  for (auto it = byDay_.begin(); it != byDay_.end(); ++it) {
    std::stable_sort(it->begin(), it->end(), [this](int a, int b) {
      return appointments_[static_cast<std::size_t>(a)].start <
             appointments_[static_cast<std::size_t>(b)].start;
    });
  }
  std::stable_sort(spans_.begin(), spans_.end(),
                   [](const Span& a, const Span& b) { return a.from < b.from; });
}

const std::vector<int>* IndexedAppointments::on(QDate day) const {
  const auto found = byDay_.constFind(day);
  return found == byDay_.constEnd() ? nullptr : &*found;
}

// With spans 30-50 and 45-105 the longest is 60, so a query from 100 starts its search at 40: it
// skips the first and keeps the second, which ends after 100. A span that ends exactly at `from`
// is left out.
std::vector<IndexedAppointments::Span> IndexedAppointments::overlapping(qint64 from,
                                                                        qint64 to) const {
  // Only a span that starts after `from` less the longest one can reach `from`.
  const auto first = std::lower_bound(spans_.begin(), spans_.end(), from - longest_,
                                      [](const Span& span, qint64 at) { return span.from < at; });
  std::vector<Span> found;
  for (auto it = first; it != spans_.end() && it->from < to; ++it) {
    if (it->to > from) {
      found.push_back(*it);
    }
  }
  // Entries that tie in their place keep the list's order.
  std::sort(found.begin(), found.end(),
            [](const Span& a, const Span& b) { return a.index < b.index; });
  return found;
}
