#pragma once

#include <QtGlobal>
#include <vector>

// Where the cards of overlapping entries go. Pure functions; any thread.

// An entry's extent along one axis, [from, to), in any unit (minutes of a
// day, days of a month); `to` is above `from`.
struct CalendarSpan {
  qint64 from = 0;
  qint64 to = 0;
};

// Side by side (the week view): entries that overlap share the width of
// their cluster, a run of entries linked by overlaps. Each entry takes the
// leftmost lane free at its start, by start and, at equal starts, the longer
// first; every entry of a cluster knows how many lanes the cluster has.
struct CalendarLane {
  int lane = 0;
  int lanes = 1;
};
std::vector<CalendarLane> sideBySideLanes(const std::vector<CalendarSpan>& spans);

// Stacked (the timeline): each entry takes the topmost row free over its
// whole extent, in the same order.
std::vector<int> stackedRows(const std::vector<CalendarSpan>& spans);
