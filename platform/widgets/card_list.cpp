#include "card_list.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "trailing_room.h"
#include "widgets/card_list_heights.h"

namespace {

constexpr int kWheelStep = 20;
// Bounds on laying out one change; each pass of either measures a row or ends.
constexpr int kMeasurePasses = 64;
// Rows measured by one pass.
constexpr int kMeasureBatch = 4;
constexpr int kSettlePasses = 16;

// Gives cards to the reach around the view after a first fill, once its paint is done.
QEvent::Type reachEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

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
  // Times the scroll bar came or went since the list's own size or rows
  // changed: content that needs the bar only while the bar is hidden would
  // make it come and go for ever, so from the second time a bar shown stays.
  int barTurns = 0;
  QSize listSize;
  QPointer<QWidget> pressed;  // the card a left press went to, until its release
  QPoint pressAt;
  CardRowHeights heights;  // rows and staggered cards of their own heights
  qreal strip = 0;         // pages: the page at the view's left edge
  QPointer<QWidget> header;
  QPointer<QWidget> footer;
  // No row had a card: the view gets its cards first, and the reach either side follows at
  // the next turn of the event loop, after the paint that shows them.
  bool viewOnly = false;
};

CardList::CardList(Layout layout, Build build, Fill fill, QWidget* parent)
    : QAbstractScrollArea(parent), d_(std::make_unique<State>()) {
  d_->layout = layout;
  d_->build = std::move(build);
  d_->fill = std::move(fill);
  setObjectName(QStringLiteral("cardList"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (layout.mode == Mode::pages) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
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
  delete d_->header;
  delete d_->footer;
}

void CardList::setCount(int count) {
  d_->barTurns = 0;
  d_->count = std::max(0, count);
  d_->heights.setCount(d_->count);
  placeCards(true);
}

void CardList::refill() {
  d_->barTurns = 0;
  d_->heights.contentsChanged();
  placeCards(true);
}

void CardList::forgetHeights() {
  d_->heights.forgetKept();
}

int CardList::count() const {
  return d_->count;
}

void CardList::setLayoutSpec(const Layout& layout) {
  d_->layout = layout;
  d_->heights.contentsChanged();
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

bool CardList::isRowMeasured(int row) const {
  return ownHeights() && d_->heights.isMeasured(row);
}

void CardList::setStripOffset(qreal page) {
  d_->strip = std::clamp<qreal>(page, -1, std::max(0, d_->count));
  placeCards(false);
}

qreal CardList::stripOffset() const {
  return d_->strip;
}

void CardList::takeEdge(QWidget* widget) {
  if (widget) {
    widget->setParent(viewport());
    widget->installEventFilter(this);
    widget->show();
  }
}

void CardList::setHeader(QWidget* header) {
  delete d_->header;
  d_->header = header;
  takeEdge(header);
  placeCards(false);
}

void CardList::setFooter(QWidget* footer) {
  delete d_->footer;
  d_->footer = footer;
  takeEdge(footer);
  placeCards(false);
}

int CardList::columnWidth() const {
  const int width = viewport()->width();
  return d_->layout.maxWidth > 0 ? std::min(width, d_->layout.maxWidth) : width;
}

int CardList::columnLeft() const {
  return (viewport()->width() - columnWidth()) / 2;
}

int CardList::room() const {
  const Layout& l = d_->layout;
  return std::max(0, columnWidth() - l.margins.left() - l.margins.right());
}

int CardList::cardWidth() const {
  const Layout& l = d_->layout;
  if (l.mode != Mode::staggered) {
    return room();
  }
  const int columns = std::max(1, l.columns);
  return std::max(0, (room() - (columns - 1) * l.spacing) / columns);
}

namespace {

int edgeHeight(QWidget* edge, int width) {
  if (!edge || edge->isHidden()) {
    return 0;
  }
  const int asked = edge->hasHeightForWidth() ? edge->heightForWidth(width) : -1;
  return std::max(asked >= 0 ? asked : edge->sizeHint().height(), edge->minimumHeight());
}

}  // namespace

int CardList::headerHeight() const {
  return edgeHeight(d_->header, columnWidth());
}

int CardList::footerHeight() const {
  return edgeHeight(d_->footer, columnWidth());
}

int CardList::rowsTop() const {
  return headerHeight() + d_->layout.margins.top();
}

int CardList::perLine() const {
  const Layout& l = d_->layout;
  if (l.mode != Mode::tiles) {
    return 1;
  }
  return std::max(1, (room() + l.spacing) / std::max(1, l.tileSize.width() + l.spacing));
}

int CardList::lineHeight() const {
  return d_->layout.mode == Mode::tiles ? d_->layout.tileSize.height() : d_->layout.rowHeight;
}

bool CardList::ownHeights() const {
  const Layout& l = d_->layout;
  return (l.mode == Mode::rows || l.mode == Mode::staggered) && l.rowHeightOf;
}

std::pair<int, int> CardList::rowsBetween(int from, int to) const {
  const State& d = *d_;
  if (ownHeights()) {
    return d.heights.rowsBetween(from, to);
  }
  const int pitch = std::max(1, lineHeight() + d.layout.spacing);
  const int across = perLine();
  const int lines = (d.count + across - 1) / across;
  const int firstLine = std::clamp(from / pitch, 0, lines - 1);
  const int lastLine = std::clamp(to / pitch, firstLine, lines - 1);
  return {firstLine * across, std::min(d.count, (lastLine + 1) * across) - 1};
}

std::pair<int, int> CardList::rowsAround(int top) const {
  const int height = viewport()->height();
  if (d_->count == 0 || height <= 0) {
    return {0, -1};
  }
  const int rows = rowsTop();
  // A line of tiles is many widgets to fill: tiles have cards only in the view.
  const double around =
      d_->layout.mode == Mode::tiles || d_->viewOnly ? 0.0 : std::max(0.0, d_->layout.reach);
  const int reach = static_cast<int>(std::lround(around * height));
  return rowsBetween(top - reach - rows, top + height + reach - rows);
}

int CardList::contentHeight() const {
  const Layout& l = d_->layout;
  int body = 0;
  if (l.mode == Mode::pages) {
    return viewport()->height();
  }
  if (ownHeights()) {
    body = d_->count == 0 ? 0 : d_->heights.total();
  } else {
    const int lines = (d_->count + perLine() - 1) / perLine();
    body = lines == 0 ? 0 : lines * lineHeight() + (lines - 1) * l.spacing;
  }
  return rowsTop() + body + l.margins.bottom() + footerHeight();
}

QRect CardList::cardRect(int row) const {
  const Layout& l = d_->layout;
  const int left = columnLeft() + l.margins.left();
  const int top = rowsTop();
  if (l.mode == Mode::pages) {
    const int width = viewport()->width();
    return {row * width, 0, width, viewport()->height()};
  }
  if (ownHeights()) {
    const CardRowHeights& h = d_->heights;
    const int width = cardWidth();
    int column = l.mode == Mode::staggered ? h.column(row) : 0;
    if (layoutDirection() == Qt::RightToLeft) {
      column = std::max(1, l.columns) - 1 - column;
    }
    return {left + column * (width + l.spacing), top + h.top(row), width, h.height(row)};
  }
  const int across = perLine();
  const int line = row / across;
  const int y = top + line * (lineHeight() + l.spacing);
  if (l.mode == Mode::rows) {
    return {left, y, room(), l.rowHeight};
  }
  // Each line centred on its own, as FlowLayout centres its rows.
  const int w = l.tileSize.width();
  const int inLine = std::min(across, d_->count - line * across);
  const int lineWidth = inLine * w + (inLine - 1) * l.spacing;
  int x = left + std::max(0, (room() - lineWidth) / 2) + (row % across) * (w + l.spacing);
  // A tile wider than the view starts at the left in both directions, as in FlowLayout.
  if (layoutDirection() == Qt::RightToLeft && room() >= w) {
    x = 2 * left + room() - x - w;
  }
  return {x, y, w, l.tileSize.height()};
}

void CardList::setRange(bool keepBar) {
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  bar->setPageStep(std::max(1, height));
  // Clamps the position to the new end, and keeps it otherwise; the last
  // card can be scrolled out from under a floating button.
  int end = maximumWithRoom(contentHeight(), height, trailingRoom(this).height());
  // Content that fits only without the bar and needs it once narrowed would
  // show and hide the bar forever.
  if (keepBar && bar->maximum() > 0) {
    end = std::max(end, 1);
  }
  bar->setRange(0, end);
  // The bar comes or goes now, not at the next turn of the event loop as Qt would have it: the
  // rows are measured at the width the bar leaves them, not first at the other.
  if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->isVisibleTo(this) != (end > 0)) {
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
  }
}

bool CardList::bandMeasured() const {
  const State& d = *d_;
  if (!ownHeights() || d.count == 0 || viewport()->height() <= 0) {
    return true;
  }
  if (d.heights.width() != cardWidth()) {
    return false;
  }
  const auto [from, to] = rowsAround(verticalScrollBar()->value());
  for (int row = from; row <= to; ++row) {
    if (!d.heights.isMeasured(row)) {
      return false;
    }
  }
  return true;
}

void CardList::measureAround(bool keepBar) {
  State& d = *d_;
  const Layout& l = d.layout;
  d.heights.setColumns(l.mode == Mode::staggered ? l.columns : 1, l.spacing);
  d.heights.setFallback(l.estimatedHeight > 0 ? l.estimatedHeight : l.rowHeight);
  d.heights.setWidth(cardWidth());
  if (d.count == 0 || viewport()->height() <= 0) {
    return;
  }
  QScrollBar* bar = verticalScrollBar();
  // Each pass measures a few of the rows about to get cards, those from the
  // top of the view down first: a row found taller than its estimate takes
  // rows out of the band before they are measured for nothing, one found
  // shorter brings more in. Each pass measures a row, so the passes end.
  for (int pass = 0; pass < kMeasurePasses; ++pass) {
    const int top = bar->value();
    const auto [from, to] = rowsAround(top);
    const int anchor = rowsBetween(top - rowsTop(), top - rowsTop()).first;
    const int anchorTop = cardRect(anchor).top();
    int measured = 0;
    const auto take = [&](int row) {
      if (measured < kMeasureBatch && !d.heights.isMeasured(row)) {
        d.heights.measure(row, row, l.rowHeightOf, l.rowKeyOf);
        ++measured;
      }
    };
    for (int row = std::max(from, anchor); row <= to; ++row) {
      take(row);
    }
    for (int row = std::min(to, anchor - 1); row >= from; --row) {
      take(row);
    }
    if (measured == 0) {
      return;
    }
    // The row at the top of the view stays where it was on screen; a view at
    // the end (a thumb dragged there) stays at the end, however the rows
    // measured there differ from their estimates.
    const bool atEnd = top > 0 && top == bar->maximum();
    setRange(keepBar);
    if (atEnd) {
      bar->setValue(bar->maximum());
    } else if (top > 0) {
      bar->setValue(top + cardRect(anchor).top() - anchorTop);
    }
  }
}

void CardList::placeCards(bool refillKept) {
  State& d = *d_;
  if (d.layout.mode == Mode::pages) {
    placePages(refillKept);
    return;
  }
  QScrollBar* bar = verticalScrollBar();
  holdReachForNewView();
  // The range as the rows stand, so that the bar has come or gone before any is measured.
  d.laying = true;
  setRange(d.barTurns >= 2);
  d.laying = false;
  // A scroll bar that comes or goes narrows or widens the view, which moves
  // tiles between lines and makes rows of their own heights stale; a range
  // clamped to a new end moves the band of rows. Each pass lays out for the
  // view as the last left it, until every row about to get a card has been
  // measured at the width its card takes: a card never shows a height of
  // another width.
  for (int pass = 0; pass < kSettlePasses; ++pass) {
    d.laying = true;
    d.resized = false;
    const bool keepBar = pass >= 2 || d.barTurns >= 2;
    if (ownHeights()) {
      measureAround(keepBar);
    }
    setRange(keepBar);
    d.laying = false;
    if (!d.resized && bandMeasured()) {
      break;
    }
  }
  const int top = bar->value();
  const auto [from, to] = rowsAround(top);
  assignCards(from, to, refillKept, QPoint(0, top));
  const int left = columnLeft();
  if (d.header) {
    d.header->setGeometry(left, -top, columnWidth(), headerHeight());
  }
  if (d.footer) {
    const int height = footerHeight();
    d.footer->setGeometry(left, contentHeight() - height - top, columnWidth(), height);
  }
}

void CardList::holdReachForNewView() {
  State& d = *d_;
  if (d.viewOnly || !d.active.empty() || d.layout.mode == Mode::tiles || d.layout.reach <= 0 ||
      d.count == 0 || viewport()->height() <= 0) {
    return;
  }
  d.viewOnly = true;
  // Below the priority of the window's paint request, which is posted at low priority.
  QCoreApplication::postEvent(this, new QEvent(reachEvent()), Qt::LowEventPriority - 1);
}

void CardList::placePages(bool refillKept) {
  State& d = *d_;
  verticalScrollBar()->setRange(0, 0);
  const int width = std::max(1, viewport()->width());
  int from = 0;
  int to = -1;
  if (d.count > 0 && viewport()->width() > 0) {
    // Only the pages the view shows: one at rest, two while sliding.
    from = std::clamp(static_cast<int>(std::floor(d.strip)), 0, d.count - 1);
    to = std::clamp(static_cast<int>(std::ceil(d.strip)), from, d.count - 1);
  }
  assignCards(from, to, refillKept, QPoint(qRound(d.strip * width), 0));
}

void CardList::assignCards(int from, int to, bool refillKept, QPoint shift) {
  State& d = *d_;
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
        card = d.build(viewport());
        if (card->parentWidget() != viewport()) {
          card->setParent(viewport());  // a card made elsewhere still lives in the list
        }
        card->installEventFilter(this);
        shown.push_back(card);
      }
    }
    const bool filled = fresh || refillKept;
    if (filled) {
      d.fill(card, row);
    }
    card->setGeometry(cardRect(row).translated(-shift));
    // A card refilled in view is laid out for its row now, not at the next
    // turn of the event loop: whoever reads the card next sees its row.
    if (filled && card->isVisible()) {
      if (QLayout* own = card->layout()) {
        own->activate();
      }
    }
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
  if (d_->layout.mode == Mode::pages) {
    setStripOffset(row);
    return;
  }
  // A row far off has an estimated place: the rows around it are measured
  // once it is scrolled to, which may move it; the second pass puts it in view.
  for (int pass = 0; pass < 3; ++pass) {
    const QRect place = cardRect(row);
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    if (place.top() < bar->value()) {
      bar->setValue(place.top());
    } else if (place.bottom() >= bar->value() + height) {
      bar->setValue(place.bottom() + 1 - height);
    } else {
      return;
    }
  }
}

QSize CardList::sizeHint() const {
  const Layout& l = d_->layout;
  const int frame = 2 * frameWidth();
  const int width = l.mode == Mode::tiles ? l.tileSize.width() : 320;
  return {l.margins.left() + width + l.margins.right() + frame,
          std::min(contentHeight(), 480) + frame};
}

bool CardList::event(QEvent* event) {
  if (event->type() == reachEvent()) {
    d_->viewOnly = false;
    placeCards(false);
    return true;
  }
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

void CardList::scrollContentsBy(int dx, int dy) {
  if (!d_->laying) {
    // Tiles move with the view in one step, not each on its own: an opaque
    // tile moved alone copies its pixels, which a page of tiles refilled
    // anyway paid for dozens of times a step. Rows of cards that paint
    // through to the page move faster one by one.
    if (d_->layout.mode == Mode::tiles) {
      viewport()->scroll(dx, dy);
    }
    placeCards(false);
  }
}

bool CardList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    // Only the bar changes the viewport's width while the list keeps its size.
    if (size() != d_->listSize) {
      d_->barTurns = 0;
    } else if (resize->oldSize().width() != resize->size().width()) {
      ++d_->barTurns;
    }
    d_->listSize = size();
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
  // A header or footer that asks for another height moves the rows.
  if (type == QEvent::LayoutRequest && (watched == d_->header || watched == d_->footer)) {
    QMetaObject::invokeMethod(
        this, [this] { placeCards(false); }, Qt::QueuedConnection);
    return false;
  }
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

void CardList::wheelEvent(QWheelEvent* event) {
  if (d_->layout.mode == Mode::pages) {
    event->ignore();  // a strip is moved by its owner
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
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
  // Heights by the texts shown, at one width: the same texts take the same room.
  struct Measured {
    int width = -1;
    QHash<QString, int> heights;
  };
  auto known = std::make_shared<Measured>();
  return [measure, show = std::move(show), known](int row, int width) {
    const QString shown = show(measure, row);
    if (known->width != width) {
      known->width = width;
      known->heights.clear();
    }
    const auto found = known->heights.constFind(shown);
    if (found != known->heights.constEnd()) {
      return found.value();
    }
    const int height = measuredHeightForWidth(measure, width);
    known->heights.insert(shown, height);
    return height;
  };
}
