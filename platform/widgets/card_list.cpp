#include "card_list.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "trailing_room.h"

namespace {

constexpr int kWheelStep = 20;

}  // namespace

struct CardList::State {
  Layout layout;
  Build build;
  Fill fill;
  int count = 0;
  // active[i] shows row first + i; the rows with cards are always one run.
  int first = 0;
  std::vector<QWidget*> active;
  std::vector<QWidget*> spare;  // hidden, kept for reuse
  bool laying = false;          // scroll bar moves during a change are laid out once, after it
  bool resized = false;         // the viewport changed size while the range was set
  QPointer<QWidget> pressed;    // the card a left press went to, until its release
  QPoint pressAt;
  // Rows of their own heights: where each starts below the top margin, and its height.
  std::vector<int> tops;
  std::vector<int> heights;
  int measuredWidth = -1;
};

CardList::CardList(Layout layout, Build build, Fill fill, QWidget* parent)
    : QAbstractScrollArea(parent), d_(std::make_unique<State>()) {
  d_->layout = layout;
  d_->build = std::move(build);
  d_->fill = std::move(fill);
  setObjectName(QStringLiteral("cardList"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(kWheelStep);
}

CardList::~CardList() {
  // The cards go first: they would otherwise report to this filter while the
  // base class deletes them.
  for (QWidget* card : d_->active) {
    delete card;
  }
  for (QWidget* card : d_->spare) {
    delete card;
  }
}

void CardList::setCount(int count) {
  d_->count = std::max(0, count);
  placeCards(true);
}

void CardList::refill() {
  placeCards(true);
}

int CardList::count() const {
  return d_->count;
}

void CardList::setLayoutSpec(const Layout& layout) {
  d_->layout = layout;
  d_->measuredWidth = -1;
  placeCards(false);
}

const CardList::Layout& CardList::layoutSpec() const {
  return d_->layout;
}

QWidget* CardList::cardForRow(int row) const {
  const int at = row - d_->first;
  return at >= 0 && at < static_cast<int>(d_->active.size()) ? d_->active[at] : nullptr;
}

int CardList::rowOfCard(const QWidget* card) const {
  const auto found = std::find(d_->active.begin(), d_->active.end(), card);
  return found == d_->active.end() ? -1 : d_->first + static_cast<int>(found - d_->active.begin());
}

int CardList::builtCards() const {
  return static_cast<int>(d_->active.size() + d_->spare.size());
}

std::pair<int, int> CardList::rowsWithCards() const {
  if (d_->active.empty()) {
    return {-1, -1};
  }
  return {d_->first, d_->first + static_cast<int>(d_->active.size()) - 1};
}

int CardList::perLine() const {
  const Layout& l = d_->layout;
  if (l.mode == Mode::rows) {
    return 1;
  }
  const int room = viewport()->width() - l.margins.left() - l.margins.right();
  return std::max(1, (room + l.spacing) / std::max(1, l.tileSize.width() + l.spacing));
}

int CardList::lineHeight() const {
  return d_->layout.mode == Mode::rows ? d_->layout.rowHeight : d_->layout.tileSize.height();
}

bool CardList::ownHeights() const {
  return d_->layout.mode == Mode::rows && d_->layout.rowHeightOf;
}

void CardList::measureRows(bool force) {
  State& d = *d_;
  if (!ownHeights()) {
    return;
  }
  const int width =
      std::max(0, viewport()->width() - d.layout.margins.left() - d.layout.margins.right());
  if (!force && width == d.measuredWidth && static_cast<int>(d.heights.size()) == d.count) {
    return;
  }
  d.measuredWidth = width;
  d.tops.resize(static_cast<std::size_t>(d.count));
  d.heights.resize(static_cast<std::size_t>(d.count));
  int y = 0;
  for (int row = 0; row < d.count; ++row) {
    d.tops[row] = y;
    d.heights[row] = std::max(0, d.layout.rowHeightOf(row, width));
    y += d.heights[row] + d.layout.spacing;
  }
}

std::pair<int, int> CardList::rowsBetween(int from, int to) const {
  const State& d = *d_;
  if (ownHeights()) {
    // The first row ending at or after `from`, the last starting at or before `to`.
    const auto ends = [&d](int row) { return d.tops[row] + d.heights[row]; };
    int first =
        static_cast<int>(std::upper_bound(d.tops.begin(), d.tops.end(), from) - d.tops.begin()) - 1;
    first = std::clamp(first, 0, d.count - 1);
    if (ends(first) < from && first + 1 < d.count) {
      ++first;
    }
    int last =
        static_cast<int>(std::upper_bound(d.tops.begin(), d.tops.end(), to) - d.tops.begin()) - 1;
    return {first, std::clamp(last, first, d.count - 1)};
  }
  const int pitch = std::max(1, lineHeight() + d.layout.spacing);
  const int across = perLine();
  const int lines = (d.count + across - 1) / across;
  const int firstLine = std::clamp(from / pitch, 0, lines - 1);
  const int lastLine = std::clamp(to / pitch, firstLine, lines - 1);
  return {firstLine * across, std::min(d.count, (lastLine + 1) * across) - 1};
}

int CardList::contentHeight() const {
  const Layout& l = d_->layout;
  if (ownHeights()) {
    const State& d = *d_;
    const int body =
        d.count == 0 || d.heights.empty() ? 0 : d.tops[d.count - 1] + d.heights[d.count - 1];
    return l.margins.top() + body + l.margins.bottom();
  }
  const int lines = (d_->count + perLine() - 1) / perLine();
  const int body = lines == 0 ? 0 : lines * lineHeight() + (lines - 1) * l.spacing;
  return l.margins.top() + body + l.margins.bottom();
}

QRect CardList::cardRect(int row) const {
  const Layout& l = d_->layout;
  const int room = viewport()->width() - l.margins.left() - l.margins.right();
  const int across = perLine();
  const int line = row / across;
  if (ownHeights()) {
    return {l.margins.left(), l.margins.top() + d_->tops[row], std::max(0, room), d_->heights[row]};
  }
  const int y = l.margins.top() + line * (lineHeight() + l.spacing);
  if (l.mode == Mode::rows) {
    return {l.margins.left(), y, std::max(0, room), l.rowHeight};
  }
  // Each line centred on its own, as FlowLayout centres its rows.
  const int w = l.tileSize.width();
  const int inLine = std::min(across, d_->count - line * across);
  const int lineWidth = inLine * w + (inLine - 1) * l.spacing;
  int x = l.margins.left() + std::max(0, (room - lineWidth) / 2) + (row % across) * (w + l.spacing);
  // A tile wider than the view starts at the left in both directions, as in FlowLayout.
  if (layoutDirection() == Qt::RightToLeft && room >= w) {
    x = 2 * l.margins.left() + room - x - w;
  }
  return {x, y, w, l.tileSize.height()};
}

void CardList::placeCards(bool refillKept) {
  State& d = *d_;
  QScrollBar* bar = verticalScrollBar();
  // A scroll bar that comes or goes narrows or widens the view, which moves
  // tiles between lines: the range is set again once for the new width.
  for (int pass = 0; pass < 2; ++pass) {
    d.laying = true;
    d.resized = false;
    // New contents may have new heights; a new width always may.
    measureRows(refillKept && pass == 0);
    const int height = viewport()->height();
    bar->setPageStep(std::max(1, height));
    // Clamps the position to the new end, and keeps it otherwise; the last
    // card can be scrolled out from under a floating button.
    bar->setRange(0, maximumWithRoom(contentHeight(), height, trailingRoom(this).height()));
    d.laying = false;
    if (!d.resized) {
      break;
    }
  }
  const int height = viewport()->height();
  const int top = bar->value();

  // The rows from a screen above the view to a screen below it.
  int from = 0;
  int to = -1;
  if (d.count > 0 && height > 0) {
    measureRows(false);
    std::tie(from, to) = rowsBetween(top - height - d.layout.margins.top(),
                                     top + 2 * height - d.layout.margins.top());
  }

  // Cards of rows that stay keep them; the others are free for the new rows.
  std::vector<QWidget*> next(static_cast<std::size_t>(std::max(0, to - from + 1)), nullptr);
  std::vector<QWidget*> freed;
  for (std::size_t i = 0; i < d.active.size(); ++i) {
    const int row = d.first + static_cast<int>(i);
    if (row >= from && row <= to) {
      next[row - from] = d.active[i];
    } else {
      freed.push_back(d.active[i]);
    }
  }
  std::vector<QWidget*> shown;
  for (std::size_t i = 0; i < next.size(); ++i) {
    const int row = from + static_cast<int>(i);
    QWidget*& card = next[i];
    const bool fresh = card == nullptr;
    if (fresh) {
      if (!freed.empty()) {
        card = freed.back();
        freed.pop_back();
      } else if (!d.spare.empty()) {
        card = d.spare.back();
        d.spare.pop_back();
        shown.push_back(card);
      } else {
        card = d.build();
        card->setParent(viewport());
        card->installEventFilter(this);
        shown.push_back(card);
      }
    }
    if (fresh || refillKept) {
      d.fill(card, row);
    }
    card->setGeometry(cardRect(row).translated(0, -top));
  }
  for (QWidget* card : freed) {
    card->hide();
    d.spare.push_back(card);
  }
  d.active = std::move(next);
  d.first = from;
  for (QWidget* card : shown) {
    card->show();
  }
}

void CardList::scrollToRow(int row) {
  if (row < 0 || row >= d_->count) {
    return;
  }
  const QRect place = cardRect(row);
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  if (place.top() < bar->value()) {
    bar->setValue(place.top());
  } else if (place.bottom() >= bar->value() + height) {
    bar->setValue(place.bottom() + 1 - height);
  }
}

QSize CardList::sizeHint() const {
  const Layout& l = d_->layout;
  const int frame = 2 * frameWidth();
  const int width = l.mode == Mode::rows ? 320 : l.tileSize.width();
  return {l.margins.left() + width + l.margins.right() + frame,
          std::min(contentHeight(), 480) + frame};
}

bool CardList::event(QEvent* event) {
  if (event->type() == trailingRoomEvent()) {
    placeCards(false);
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CardList::resizeEvent(QResizeEvent* event) {
  // The viewport's own resize lays the cards out (a scroll bar changes it too).
  QAbstractScrollArea::resizeEvent(event);
}

void CardList::scrollContentsBy(int, int) {
  if (!d_->laying) {
    placeCards(false);
  }
}

bool CardList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (d_->laying) {
      d_->resized = true;
    } else {
      placeCards(false);
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

bool CardList::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) ||
      !watched->isWidgetType()) {
    return QAbstractScrollArea::eventFilter(watched, event);
  }
  // A card sees here what none of its children took: a press on a button
  // inside it never becomes a tap.
  auto* card = static_cast<QWidget*>(watched);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton || rowOfCard(card) < 0) {
    return false;
  }
  const QPoint global = mouse->globalPosition().toPoint();
  if (type == QEvent::MouseButtonPress) {
    d_->pressed = card;
    d_->pressAt = global;
    return false;
  }
  const bool same = d_->pressed == card;
  d_->pressed = nullptr;
  // A drag (a pull, a scroll) or a release elsewhere is not a tap.
  if (!same || !card->rect().contains(mouse->position().toPoint()) ||
      (global - d_->pressAt).manhattanLength() >= QApplication::startDragDistance()) {
    return false;
  }
  emit tapped(rowOfCard(card));
  return true;
}

void CardList::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) {
    placeCards(false);
  }
}

namespace {

// Drops the sizes `layout` and every layout nested in it have worked out: a
// change of a widget drops only its parent's own layout, never a row nested
// in it, which would keep the height of an earlier text.
void invalidateTree(QLayout* layout) {
  layout->invalidate();
  for (int i = 0; i < layout->count(); ++i) {
    if (QLayout* nested = layout->itemAt(i)->layout()) {
      invalidateTree(nested);
    }
  }
}

}  // namespace

int measuredHeightForWidth(QWidget* card, int width) {
  // A card that is not shown is never laid out from the event loop, which is
  // what drops the sizes its layouts worked out before: drop them all here.
  for (QWidget* child : card->findChildren<QWidget*>()) {
    if (QLayout* own = child->layout()) {
      invalidateTree(own);
    }
    child->updateGeometry();
  }
  if (QLayout* own = card->layout()) {
    invalidateTree(own);
  }
  return card->heightForWidth(width);
}

std::function<int(int row, int width)> measuredRowHeights(
    QWidget* measure,
    std::function<QString(QWidget* measure, int row)> show) {
  struct Measured {
    int width = -1;
    QString shown;
    int height = 0;
  };
  auto known = std::make_shared<std::vector<Measured>>();
  return [measure, show = std::move(show), known](int row, int width) {
    const QString shown = show(measure, row);
    if (static_cast<int>(known->size()) <= row) {
      known->resize(static_cast<std::size_t>(row) + 1);
    }
    Measured& last = (*known)[static_cast<std::size_t>(row)];
    if (last.width != width || last.shown != shown) {
      last = {width, shown, measuredHeightForWidth(measure, width)};
    }
    return last.height;
  };
}
