/*
 * Fits a table view to its grid: whole rows are selected, taps are reported, and cells stay clear
 * of what lies over the view. Each layout pass goes through updateGeometries(), which notes the
 * scroll positions, lets the base class lay out, widens the scroll ranges for the trailing room
 * and puts the positions back. Scrolling to a cell then corrects the base result by the cover last
 * given to setFrozenCover().
 */
#include "data_grid_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "data_grid_painting.h"
#include "trailing_room.h"

DataGridTableView::DataGridTableView(const DataGridStyle& style, QWidget* parent)
    : QTableView(parent) {
  setHorizontalHeader(new DataGridHeader(style, this));
  setItemDelegate(new DataGridDelegate(style, this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(true);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  verticalHeader()->hide();
  // The style's own minimum could otherwise keep a row from being made as low as asked. With Fixed
  // sections the row heights change only from code.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setBackgroundRole(QPalette::Window);
  viewport()->setBackgroundRole(QPalette::Window);
}

void DataGridTableView::setFrozenCover(int columns, int width) {
  coverColumns_ = columns;
  coverWidth_ = width;
}

void DataGridTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (coverWidth_ <= 0 || !index.isValid()) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // The base class knows nothing of the cover, so it may stop with the cell beneath it. With a
  // cover 120 wide and the cell's left edge at 50, the bar goes back by 70 and the cell starts at
  // 120. This counts in pixels, so it needs the ScrollPerPixel mode set in the constructor.
  QScrollBar* bar = horizontalScrollBar();
  const int before = bar->value();
  QTableView::scrollTo(index, hint);
  if (index.column() < coverColumns_) {
    // The frozen view shows that cell already; only the rows scroll.
    bar->setValue(before);
    return;
  }
  const int left = columnViewportPosition(index.column());
  if (left < coverWidth_) {
    bar->setValue(bar->value() - (coverWidth_ - left));
  }
}

void DataGridTableView::mousePressEvent(QMouseEvent* event) {
  // A persistent index follows its cell when rows are inserted or removed before the release, and
  // turns invalid when the cell goes, so no tap is reported for another cell that took its place.
  pressed_ = event->button() == Qt::LeftButton
                 ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                 : QPersistentModelIndex();
  QTableView::mousePressEvent(event);
}

void DataGridTableView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Decided before the base class handles the release, while the signal goes out after it, when
  // selection and press state are settled.
  const bool tap = event->button() == Qt::LeftButton && index.isValid() && index == pressed_;
  pressed_ = QPersistentModelIndex();
  QTableView::mouseReleaseEvent(event);
  if (tap) {
    emit cellTapped(index, event->globalPosition().toPoint());
  }
}

QModelIndex DataGridTableView::moveCursor(CursorAction cursorAction,
                                          Qt::KeyboardModifiers modifiers) {
  // Home and End go to the first and the last row, as the other keys move by row.
  if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model() && model()->rowCount() > 0) {
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, column);
  }
  return QTableView::moveCursor(cursorAction, modifiers);
}

void DataGridTableView::updateGeometries() {
  QScrollBar* rows = verticalScrollBar();
  QScrollBar* columns = horizontalScrollBar();
  // Read before the base layout, which may pull both values back to its own shorter ranges.
  const int rowValue = rows->value();
  const int columnValue = columns->value();
  QTableView::updateGeometries();
  keepTrailingRoom(rowValue, columnValue);
  emit geometryChanged();
}

void DataGridTableView::keepTrailingRoom(int rowValue, int columnValue) {
  const QSize room = trailingRoom(this);
  if (room.isEmpty() || !model()) {
    return;
  }
  QScrollBar* rows = verticalScrollBar();
  QScrollBar* columns = horizontalScrollBar();
  QHeaderView* header = horizontalHeader();
  columns->setRange(0, maximumWithRoom(header->length(), viewport()->width(), room.width(), false));
  // The rows scroll a row at a time: the first row shown can go down to the
  // one from which the rest leaves the room free under them.
  const int count = model()->rowCount();
  QHeaderView* side = verticalHeader();
  const int free = viewport()->height() - room.height();
  int first = rows->maximum();  // from there on the rest fits the whole view
  // With ten rows of 30, a viewport of 200 and a room of 50, 150 is free. The base stops at row 4,
  // from which 180 remain; row 5 leaves 150, so the loop ends there.
  while (first < count && side->length() - side->sectionPosition(first) > free) {
    ++first;
  }
  // When not even the last row fits the free height the loop runs to the count; the last row then
  // stays the furthest one, and an empty model gives 0.
  first = std::min(first, std::max(0, count - 1));
  if (first > rows->maximum()) {
    rows->setRange(0, first);
  }
  // The base layout clamped them to its own ends.
  rows->setValue(std::min(rowValue, rows->maximum()));
  columns->setValue(std::min(columnValue, columns->maximum()));
}

bool DataGridTableView::event(QEvent* event) {
  if (event->type() == trailingRoomEvent()) {
    // Runs the whole layout again, since keepTrailingRoom() only ever raises the row range and has
    // to start from the one the base class works out afresh.
    updateGeometries();
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

void DataGridTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  emit geometryChanged();
}
