#include "data_grid_view.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "data_grid_painting.h"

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
  pressed_ = event->button() == Qt::LeftButton
                 ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                 : QPersistentModelIndex();
  QTableView::mousePressEvent(event);
}

void DataGridTableView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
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
  QTableView::updateGeometries();
  emit geometryChanged();
}

void DataGridTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  emit geometryChanged();
}
