/*
 * Keeps one height per row, takes rows not measured yet at an estimate, and answers where rows sit
 * from a placement built out of both. The setters only mark what is stale: a new rows_ retires the
 * measurements, a new contents_ the heights kept by key, and dirty_ the placement. measure() then
 * fills in a range of rows, and the next query for a place rebuilds the whole placement once,
 * however many changes came before it.
 */
#include "widgets/card_list_heights.h"

#include <algorithm>

void CardRowHeights::setCount(int count) {
  // Heights of the rows cut off leave the sum and the count before the resize, so the mean covers
  // just the rows that remain.
  for (std::size_t i = static_cast<std::size_t>(std::max(0, count)); i < heights_.size(); ++i) {
    if (heights_[i] >= 0) {
      measuredSum_ -= heights_[i];
      --measuredCount_;
    }
  }
  heights_.resize(static_cast<std::size_t>(std::max(0, count)), -1);
  measuredIn_.resize(heights_.size(), 0);
  // Rows that stay keep their old heights as estimates but count as unmeasured, since the same
  // index may now be another row.
  ++rows_;
  dirty_ = true;
}

void CardRowHeights::contentsChanged() {
  ++rows_;
  ++contents_;
}

void CardRowHeights::forgetKept() {
  kept_.clear();
  contentsChanged();
}

void CardRowHeights::setWidth(int width) {
  if (width != width_) {
    width_ = width;
    contentsChanged();
  }
}

void CardRowHeights::setColumns(int columns, int spacing) {
  columns = std::max(1, columns);
  if (columns != columns_ || spacing != spacing_) {
    columns_ = columns;
    spacing_ = spacing;
    dirty_ = true;
  }
}

void CardRowHeights::setFallback(int fallback) {
  if (fallback != fallback_) {
    fallback_ = fallback;
    dirty_ = true;
  }
}

int CardRowHeights::estimate() const {
  // The mean rounds down: heights of 50, 61 and 70 sum to 181 and give 60.
  return measuredCount_ > 0 ? static_cast<int>(measuredSum_ / measuredCount_) : fallback_;
}

bool CardRowHeights::isMeasured(int row) const {
  return row >= 0 && row < count() && measuredIn_[static_cast<std::size_t>(row)] == rows_;
}

bool CardRowHeights::measure(int first, int last, const Measure& measure, const Key& key) {
  bool changed = false;
  const int before = estimate();
  for (int row = std::max(0, first); row <= last && row < count(); ++row) {
    if (isMeasured(row)) {
      continue;
    }
    int height = -1;
    Kept* kept = nullptr;
    if (key) {
      // A key seen for the first time gets a new entry with contents 0, which does not match
      // contents_, counted from 1, so its row is measured.
      kept = &kept_[key(row)];
      if (kept->width == width_ && kept->contents == contents_) {
        height = kept->height;
      }
    }
    if (height < 0) {
      height = std::max(0, measure(row, width_));
      if (kept) {
        *kept = {width_, height, contents_};
      }
    }
    const auto at = static_cast<std::size_t>(row);
    // The mean is of the heights as they are now: a row measured again at a
    // new width counts with its new height.
    if (heights_[at] < 0) {
      ++measuredCount_;
    } else {
      measuredSum_ -= heights_[at];
    }
    measuredSum_ += height;
    changed = changed || heights_[at] != height;
    heights_[at] = height;
    measuredIn_[at] = rows_;
  }
  // Rows not measured take the mean: it moved when the first rows came in.
  changed = changed || (estimate() != before && measuredCount_ < count());
  dirty_ = dirty_ || changed;
  return changed;
}

const StaggeredPlacement& CardRowHeights::placement() const {
  if (dirty_) {
    const int guess = estimate();
    std::vector<int> shown(heights_.size());
    tallest_ = 0;
    for (std::size_t i = 0; i < heights_.size(); ++i) {
      shown[i] = heights_[i] < 0 ? guess : heights_[i];
      tallest_ = std::max(tallest_, shown[i]);
    }
    placed_ = placeStaggered(shown, columns_, spacing_);
    dirty_ = false;
  }
  return placed_;
}

int CardRowHeights::top(int row) const {
  return placement().top[static_cast<std::size_t>(row)];
}

int CardRowHeights::height(int row) const {
  const int known = heights_[static_cast<std::size_t>(row)];
  return known < 0 ? estimate() : known;
}

int CardRowHeights::column(int row) const {
  return placement().column[static_cast<std::size_t>(row)];
}

int CardRowHeights::total() const {
  return placement().height;
}

// Needs at least one row, as the clamp takes n - 1 for its upper end. With tops 0, 60 and 120 and
// heights of 50, the band 40 to 70 gives last = 1 and startsIn = 1; row 0 ends at 50 and so still
// reaches in, which makes the answer (0, 1).
std::pair<int, int> CardRowHeights::rowsBetween(int from, int to) const {
  const StaggeredPlacement& placed = placement();
  const std::vector<int>& tops = placed.top;
  const int n = count();
  // Tops never fall in row order (each row goes where the columns are
  // shortest), so the rows starting in the band are one run; before it only
  // rows less than the tallest row above may still reach into it.
  const int last = std::clamp(
      static_cast<int>(std::upper_bound(tops.begin(), tops.end(), to) - tops.begin()) - 1, 0,
      n - 1);
  const int startsIn =
      static_cast<int>(std::lower_bound(tops.begin(), tops.end(), from) - tops.begin());
  // A band that falls in a gap has no row starting in it, so startsIn can lie past last: with the
  // same tops, 51 to 55 gives startsIn = 1 and last = 0, and the answer is (0, 0).
  int first = std::min(startsIn, last);
  for (int row = startsIn - 1; row >= 0 && tops[static_cast<std::size_t>(row)] + tallest_ >= from;
       --row) {
    if (tops[static_cast<std::size_t>(row)] + height(row) >= from) {
      first = row;
    }
  }
  return {std::min(first, last), last};
}
