#include "calendar_index.h"

#include <algorithm>

IndexedAppointments::IndexedAppointments(std::vector<CalendarAppointment> appointments)
    : appointments_(std::move(appointments)) {
  for (std::size_t i = 0; i < appointments_.size(); ++i) {
    const QDate day = appointments_[i].start.date();
    if (!day.isValid()) {
      continue;
    }
    byDay_[day].push_back(static_cast<int>(i));
    if (!earliest_.isValid() || day < earliest_) {
      earliest_ = day;
    }
    if (!latest_.isValid() || day > latest_) {
      latest_ = day;
    }
  }
  for (auto it = byDay_.begin(); it != byDay_.end(); ++it) {
    std::stable_sort(it->begin(), it->end(), [this](int a, int b) {
      return appointments_[static_cast<std::size_t>(a)].start <
             appointments_[static_cast<std::size_t>(b)].start;
    });
  }
}

const std::vector<int>* IndexedAppointments::on(QDate day) const {
  const auto found = byDay_.constFind(day);
  return found == byDay_.constEnd() ? nullptr : &*found;
}
