#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include "data_grid_style.h"

// One table view of a data grid: the scrolling one, or the frozen one laid over its leading
// columns. Selects one whole row at a time, moves by row from the keyboard, draws horizontal
// lines only, reports a tap on a cell with the tap's global position, and keeps a cell it scrolls
// to out from under the frozen columns. Owned by its grid (Qt parent). UI thread only.
class DataGridTableView : public QTableView {
  Q_OBJECT

 public:
  DataGridTableView(const DataGridStyle& style, QWidget* parent);

  // The leading columns a frozen view covers and their width on screen.
  void setFrozenCover(int columns, int width);
  int frozenCoverWidth() const { return coverWidth_; }

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  // A press and a release of the left button on the same cell.
  void cellTapped(const QModelIndex& index, QPoint globalPosition);
  // The viewport or the header moved or changed size.
  void geometryChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Room after the last row and column for a floating button over the view;
  // the positions before the base layout are kept where the room allows.
  void keepTrailingRoom(int rowValue, int columnValue);

  QPersistentModelIndex pressed_{};
  int coverColumns_ = 0;
  int coverWidth_ = 0;
};
