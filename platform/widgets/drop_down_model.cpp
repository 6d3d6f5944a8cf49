/*
 * Keeps a list of items and the rows a filter leaves of them. visible_ maps a row to an item
 * index, while checked_ holds item indexes, so ticks survive filtering. Searching and ticking
 * share folded_, one string of case-folded texts divided by starts_; foldSome fills it in item
 * order and may stop partway, so applyFilter and setChecked finish it before they read it.
 * setItems drops the ticks and folded texts, but applies the current filter to the new items.
 */
#include "drop_down_model.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Appends `text` case-folded: Latin text letter by letter, other text
// through the full folding, which may change its length.
void appendFolded(std::u16string& into, const QString& text) {
  const std::size_t at = into.size();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // A character from 0x80 up discards what this text has added so far and folds it whole: for
    // "Zoë", "zo" is removed and "zoë" appended.
    if (u >= 0x80) {
      into.resize(at);
      const QString folded = text.toCaseFolded();
      into.append(reinterpret_cast<const char16_t*>(folded.utf16()),
                  static_cast<std::size_t>(folded.size()));
      return;
    }
    into.push_back(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
  }
}

}  // namespace

void DropDownModel::setItems(QVariantList items, TextOf textOf) {
  beginResetModel();
  items_ = std::move(items);
  textOf_ = std::move(textOf);
  folded_.clear();
  starts_.clear();
  checked_.clear();
  visible_.resize(items_.size());
  std::iota(visible_.begin(), visible_.end(), 0);
  endResetModel();
  // Emptied first, so that applyFilter searches every item instead of taking the same text for a
  // narrowing.
  const QString filter = std::exchange(filter_, QString());
  if (!filter.isEmpty()) {
    applyFilter(filter);
  }
}

QString DropDownModel::textOf(const QVariant& item) const {
  return textOf_ ? textOf_(item) : item.toString();
}

// Item `i` must be folded already, as starts_[i + 1] is read; the view goes stale once folded_
// grows.
QStringView DropDownModel::foldedAt(int i) const {
  return QStringView(folded_).sliced(starts_[i], starts_[i + 1] - starts_[i]);
}

QModelIndex DropDownModel::index(int row, int column, const QModelIndex& parent) const {
  return row >= 0 && row < static_cast<int>(visible_.size()) && column == 0 && !parent.isValid()
             ? createIndex(row, 0)
             : QModelIndex();
}

bool DropDownModel::foldSome(qint64 budgetNs) {
  if (starts_.empty()) {
    starts_.reserve(static_cast<std::size_t>(items_.size()) + 1);
    starts_.push_back(0);
  }
  QElapsedTimer clock;
  clock.start();
  constexpr int kBetweenLooks = 256;  // items folded between looks at the clock
  // starts_ has one entry more than there are folded texts: with 301 entries, work resumes at item
  // 300, and a long enough list gets its first look at the clock at item 556.
  const auto first = static_cast<qsizetype>(starts_.size()) - 1;
  for (qsizetype i = first; i < items_.size(); ++i) {
    // Every slice folds some: a slice never ends before it began.
    if (budgetNs >= 0 && i != first && (i - first) % kBetweenLooks == 0 &&
        clock.nsecsElapsed() >= budgetNs) {
      return false;
    }
    appendFolded(folded_, textOf(items_.at(i)));
    starts_.push_back(static_cast<qsizetype>(folded_.size()));
  }
  return true;
}

// `wanted` must not be empty, and every text must be folded. With "ab" and "ca" the string is
// "abca" and starts_ is 0, 2, 4: "bc" is found at 1 but ends at 3, past 2, so neither item is
// kept.
std::vector<int> DropDownModel::matching(QStringView wanted) const {
  std::vector<int> kept;
  // One sweep through all the texts; a match that runs on into the next
  // item's text is no match.
  const QStringView all(folded_);
  const int count = static_cast<int>(items_.size());
  int item = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = all.indexOf(wanted, from);
    if (at < 0) {
      break;
    }
    // Steps over items without a match and empty texts; a hit begins before the end of the last
    // text, so this stops within starts_.
    while (starts_[item + 1] <= at) {
      ++item;
    }
    if (at + wanted.size() <= starts_[item + 1]) {
      kept.push_back(item);
      // Going on from the next item's start lists an item once, however many matches it has.
      if (++item == count) {
        break;
      }
      from = starts_[item];
    } else {
      from = at + 1;
    }
  }
  return kept;
}

void DropDownModel::applyFilter(const QString& filter) {
  const QString wanted = filter.toCaseFolded();
  std::vector<int> kept;
  if (wanted.isEmpty()) {
    kept.resize(items_.size());
    std::iota(kept.begin(), kept.end(), 0);
  } else {
    foldTexts();
    // A text containing "app" also contains "ap", so going from "ap" to "app" needs only the
    // visible rows; going back needs every item.
    const bool narrowing = !filter_.isEmpty() && wanted.contains(filter_.toCaseFolded());
    if (narrowing) {
      kept.reserve(visible_.size());
      for (const int i : visible_) {
        if (foldedAt(i).contains(wanted)) {
          kept.push_back(i);
        }
      }
    } else {
      kept = matching(wanted);
    }
  }
  beginResetModel();
  filter_ = filter;
  visible_ = std::move(kept);
  endResetModel();
}

int DropDownModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

QVariant DropDownModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(visible_.size())) {
    return {};
  }
  const int item = visible_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return textOf(items_.at(item));
    case kCheckedRole:
      return checked_.contains(item);
    case kItemRole:
      return items_.at(item);
    default:
      return {};
  }
}

QVariant DropDownModel::itemAt(int row) const {
  return row >= 0 && row < static_cast<int>(visible_.size()) ? items_.at(visible_[row])
                                                             : QVariant();
}

void DropDownModel::setChecked(const QVariantList& checked) {
  checked_.clear();
  if (!checked.isEmpty()) {
    // Found by text, then compared whole: one pass over the items, not one
    // for each ticked item.
    foldTexts();
    std::u16string foldedChecked;
    std::vector<qsizetype> checkedStarts;
    // Every ticked text is appended before views of the string become hash keys, since appending
    // can move its storage.
    for (const QVariant& item : checked) {
      checkedStarts.push_back(static_cast<qsizetype>(foldedChecked.size()));
      appendFolded(foldedChecked, textOf(item));
    }
    checkedStarts.push_back(static_cast<qsizetype>(foldedChecked.size()));
    QHash<QStringView, QList<int>> wanted;
    for (int j = 0; j < checked.size(); ++j) {
      const qsizetype from = checkedStarts[j];
      wanted[QStringView(foldedChecked).sliced(from, checkedStarts[j + 1] - from)] << j;
    }
    // The first item equal to a ticked one is ticked, as a search would find it.
    QSet<int> found;
    for (int i = 0; i < items_.size() && found.size() < checked.size(); ++i) {
      const auto at = wanted.constFind(foldedAt(i));
      if (at == wanted.cend()) {
        continue;
      }
      // Of two equal items in the list only the first is ticked, as `found` then holds j. A ticked
      // item that matches nothing in the list is dropped.
      for (const int j : *at) {
        if (!found.contains(j) && checked.at(j) == items_.at(i)) {
          found.insert(j);
          checked_.insert(i);
        }
      }
    }
  }
  if (!visible_.empty()) {
    emit dataChanged(index(0), index(static_cast<int>(visible_.size()) - 1), {kCheckedRole});
  }
}

void DropDownModel::toggle(int row) {
  if (row < 0 || row >= static_cast<int>(visible_.size())) {
    return;
  }
  const int item = visible_[row];
  if (!checked_.remove(item)) {
    checked_.insert(item);
  }
  emit dataChanged(index(row), index(row), {kCheckedRole});
}

QVariantList DropDownModel::checkedItems() const {
  // A QSet has no order, so the indexes are sorted into list order; ticked items that the filter
  // hides are included.
  QList<int> ticked = checked_.values();
  std::sort(ticked.begin(), ticked.end());
  QVariantList result;
  result.reserve(ticked.size());
  for (const int i : std::as_const(ticked)) {
    result << items_.at(i);
  }
  return result;
}
