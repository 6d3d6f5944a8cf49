#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "widgets/staggered_layout.h"

// The rows of a card list whose cards each have a height of their own, in one
// column or several (each row in the shortest column, as StaggeredLayout
// places them). A row is measured only when the list asks for it, as it comes
// near the view; until then it takes an estimate (the mean of the rows
// measured so far), so a list of any length shows its first cards at once and
// its length settles as rows are measured.
//
// A measured height stays the row's until the rows change (setCount: the same
// index may now be another row) or their contents do (contentsChanged), and
// stays its estimate after that. With a row key, a height is also kept under
// the key and serves that row again, without measuring, wherever the row is
// after a filter, until the contents change or the width does. UI thread only.
class CardRowHeights {
 public:
  using Measure = std::function<int(int row, int width)>;
  using Key = std::function<QString(int row)>;

  // `count` rows, which may be other rows than before.
  void setCount(int count);
  // The same rows may now have other heights.
  void contentsChanged();
  // Drops the heights kept by key (new rows under the same keys).
  void forgetKept();
  // The width every row is measured at; a new one makes every row stale.
  void setWidth(int width);
  int width() const { return width_; }
  void setColumns(int columns, int spacing);
  // The height of a row not measured yet when none has been: `fallback`.
  void setFallback(int fallback);

  // Measures the rows `first` to `last` that are stale; whether a height (or
  // the estimate) changed.
  bool measure(int first, int last, const Measure& measure, const Key& key);
  bool isMeasured(int row) const;

  int count() const { return static_cast<int>(heights_.size()); }
  // The row's place below the top of the rows, its height and column.
  int top(int row) const;
  int height(int row) const;
  int column(int row) const;
  // The height all rows take.
  int total() const;
  // The first and last row whose places touch `from` to `to` (below the top
  // of the rows); every row between them is in or near that band.
  std::pair<int, int> rowsBetween(int from, int to) const;

 private:
  struct Kept {
    int width = -1;
    int height = 0;
    std::uint32_t contents = 0;
  };
  int estimate() const;
  const StaggeredPlacement& placement() const;

  std::vector<int> heights_;                // -1: never measured
  std::vector<std::uint32_t> measuredIn_;   // the rows' generation it was measured in
  std::uint32_t rows_ = 1;                  // bumped when the rows or their heights change
  std::uint32_t contents_ = 1;              // bumped when the contents or the width change
  QHash<QString, Kept> kept_;
  int width_ = -1;
  int columns_ = 1;
  int spacing_ = 0;
  int fallback_ = 80;
  qint64 measuredSum_ = 0;
  qint64 measuredCount_ = 0;
  mutable bool dirty_ = true;
  mutable StaggeredPlacement placed_;
  mutable int tallest_ = 0;
};
