/*
 * Assigns overlapping spans to lanes or rows greedily: both functions walk the spans in
 * placementOrder and let firstFree pick a place, tracking only where each place's last span ends.
 * Results are stored under the input's indices, so they match the caller's order.
 */
#include "calendar_placement.h"

#include <algorithm>
#include <numeric>

namespace {

// The entries by start, the longer first at equal starts, ties in the given order.
std::vector<std::size_t> placementOrder(const std::vector<CalendarSpan>& spans) {
  std::vector<std::size_t> order(spans.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (spans[a].from != spans[b].from) {
      return spans[a].from < spans[b].from;
    }
    return spans[a].to > spans[b].to;
  });
  return order;
}

// The first of `ends` free at `from` (taken), or a new one.
std::size_t firstFree(std::vector<qint64>& ends, const CalendarSpan& span) {
  for (std::size_t i = 0; i < ends.size(); ++i) {
    // Spans are half open, so one starting at 600 may follow one ending at 600.
    if (ends[i] <= span.from) {
      ends[i] = span.to;
      return i;
    }
  }
  ends.push_back(span.to);
  return ends.size() - 1;
}

}  // namespace

// For [540,660), [540,600), [600,630) and [660,700) the lanes are 0, 1, 1 and 0; the first three
// share two lanes and the last has one to itself.
std::vector<CalendarLane> sideBySideLanes(const std::vector<CalendarSpan>& spans) {
  std::vector<CalendarLane> lanes(spans.size());
  std::vector<qint64> ends;
  std::vector<std::size_t> cluster;
  qint64 clusterEnd = 0;
  const auto closeCluster = [&] {
    for (std::size_t member : cluster) {
      lanes[member].lanes = static_cast<int>(ends.size());
    }
    cluster.clear();
    ends.clear();
  };
  for (std::size_t index : placementOrder(spans)) {
    const CalendarSpan& span = spans[index];
    // Starts never decrease in this order, so no later span can reach back into a closed cluster.
    if (!cluster.empty() && span.from >= clusterEnd) {
      closeCluster();
    }
    lanes[index].lane = static_cast<int>(firstFree(ends, span));
    // The maximum keeps a short span inside a long one from ending the cluster early.
    clusterEnd = cluster.empty() ? span.to : std::max(clusterEnd, span.to);
    cluster.push_back(index);
  }
  // No later span closes the last cluster.
  closeCluster();
  return lanes;
}

std::vector<int> stackedRows(const std::vector<CalendarSpan>& spans) {
  std::vector<int> rows(spans.size());
  std::vector<qint64> ends;
  for (std::size_t index : placementOrder(spans)) {
    rows[index] = static_cast<int>(firstFree(ends, spans[index]));
  }
  return rows;
}
