#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

#include "model/class/daily_report_model.h"

// What every chart and count table of the analysis screens shows: each label
// once, with the number of times it occurs.
struct LabelCount {
  QString label;
  qsizetype count = 0;

  bool operator==(const LabelCount&) const = default;
};
using LabelCounts = QList<LabelCount>;

// Counts labels by hash in one pass: first appearance fixes a label's place,
// then sorted() orders the entries by count, largest first, ties keeping that
// place. `Key` is what makes two labels the same (the text itself, or a
// moment for dates written as days). A plain value; not shared.
template <class Key>
class LabelTally {
 public:
  explicit LabelTally(qsizetype expected = 0) { at_.reserve(expected); }

  // `label` is asked for only at a key's first appearance.
  template <class Label>
  void add(const Key& key, Label&& label) {
    auto found = at_.constFind(key);
    if (found != at_.constEnd()) {
      ++entries_[*found].count;
      return;
    }
    at_.insert(key, entries_.size());
    entries_.append(LabelCount{label(), 1});
  }

  LabelCounts sorted() && {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const LabelCount& a, const LabelCount& b) { return a.count > b.count; });
    return std::move(entries_);
  }

 private:
  QHash<Key, qsizetype> at_;
  LabelCounts entries_;
};

using ReportText = std::optional<QString> DailyReportModel::*;

// One label per report: the member's text (an absent one counts as "").
LabelCounts countSingleLabel(const QList<DailyReportModel>& reports, ReportText member);
// Several labels per report: the member's text split at every "," with each
// piece trimmed, an empty piece counting as ""; absent or empty texts add
// nothing.
LabelCounts countSeveralLabels(const QList<DailyReportModel>& reports, ReportText member);
// One entry per field-date moment, shown as its day "yyyy-MM-dd" (an absent
// date counts as "").
LabelCounts countFieldDates(const QList<DailyReportModel>& reports);
