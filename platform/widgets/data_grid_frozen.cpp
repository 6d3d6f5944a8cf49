#include "data_grid_frozen.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "data_grid_view.h"

namespace {

// The edge of the frozen columns, in the line colour.
class FrozenEdge : public QWidget {
 public:
  FrozenEdge(DataGridStyle style, QWidget* parent) : QWidget(parent), style_(std::move(style)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), style_.resolvedLine(palette()));
  }

 private:
  DataGridStyle style_;
};

// Sends the wheel turned over the frozen view to the main view, whose scroll bar leads.
class WheelToMain : public QObject {
 public:
  WheelToMain(QWidget* main, QObject* parent) : QObject(parent), main_(main) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) {
      return false;
    }
    QApplication::sendEvent(main_, event);
    return true;
  }

 private:
  QWidget* main_;
};

}  // namespace

DataGridFrozenLink::DataGridFrozenLink(DataGridTableView* main,
                                       DataGridTableView* frozen,
                                       int count,
                                       const DataGridStyle& style,
                                       QObject* parent)
    : QObject(parent),
      main_(main),
      frozen_(frozen),
      divider_(new FrozenEdge(style, main)),
      count_(count) {
  QItemSelectionModel* own = frozen_->selectionModel();
  frozen_->setModel(main_->model());
  QItemSelectionModel* made = frozen_->selectionModel();
  frozen_->setSelectionModel(main_->selectionModel());
  if (made != own && made) {
    made->deleteLater();
  }
  frozen_->setFocusProxy(main_);
  // The main view decides where the rows stand; the frozen one follows.
  frozen_->setAutoScroll(false);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->viewport()->installEventFilter(new WheelToMain(main_->viewport(), this));
  frozen_->hide();
  divider_->hide();

  QScrollBar* rows = main_->verticalScrollBar();
  connect(rows, &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  // The frozen view's range may follow the main view's a moment later; the value then again.
  // Its range reaches as far as the main one's, the room after the last row included.
  const auto follow = [this] {
    QScrollBar* lead = main_->verticalScrollBar();
    QScrollBar* own = frozen_->verticalScrollBar();
    if (own->maximum() < lead->maximum()) {
      own->setMaximum(lead->maximum());
    }
    own->setValue(lead->value());
  };
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::rangeChanged, this, follow);
  connect(rows, &QAbstractSlider::rangeChanged, this, follow);
  connect(main_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            if (column < count_) {
              copyWidth(frozen_, column, width);
              relayout();
            }
          });
  connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            if (column < count_) {
              copyWidth(main_, column, width);
            }
          });
  connect(main_, &DataGridTableView::geometryChanged, this, &DataGridFrozenLink::relayout);
}

void DataGridFrozenLink::copyWidth(DataGridTableView* to, int column, int width) {
  if (width > 0 && !to->isColumnHidden(column) && to->columnWidth(column) != width) {
    to->setColumnWidth(column, width);
  }
}

void DataGridFrozenLink::showColumns(const std::vector<bool>& shown) {
  for (int column = 0; column < static_cast<int>(shown.size()); ++column) {
    main_->setColumnHidden(column, !shown[column]);
    frozen_->setColumnHidden(column, column >= count_ || !shown[column]);
  }
  relayout();
}

void DataGridFrozenLink::setRowHeights(const std::vector<std::pair<int, int>>& heights) {
  if (heights.empty()) {
    return;
  }
  for (DataGridTableView* view : {main_, frozen_}) {
    if (view == frozen_ && count_ == 0) {
      continue;
    }
    // With updates off a section's resize skips the repaint of its place, which would reckon
    // every section's position again: quadratic over many rows.
    QHeaderView* header = view->verticalHeader();
    header->setUpdatesEnabled(false);
    for (const auto& [row, height] : heights) {
      header->resizeSection(row, height);
    }
    header->setUpdatesEnabled(true);
  }
}

void DataGridFrozenLink::relayout() {
  int width = 0;
  const int columns = main_->model() ? main_->model()->columnCount() : 0;
  for (int column = 0; column < std::min(count_, columns); ++column) {
    if (!main_->isColumnHidden(column)) {
      width += main_->columnWidth(column);
    }
  }
  const QRect viewport = main_->viewport()->geometry();
  width = std::min(width, viewport.width());
  if (width <= 0) {
    frozen_->hide();
    divider_->hide();
    main_->setFrozenCover(count_, 0);
    return;
  }
  const int top = main_->horizontalHeader()->geometry().top();
  const int height = viewport.bottom() + 1 - top;
  frozen_->setGeometry(viewport.left(), top, width, height);
  // The edge ends with the last row when the rows do not fill the view.
  QHeaderView* rows = main_->verticalHeader();
  const int rowsEnd = viewport.top() + rows->length() - rows->offset();
  divider_->setGeometry(viewport.left() + width - 1, top, 1,
                        std::clamp(rowsEnd - top, main_->horizontalHeader()->height(), height));
  main_->setFrozenCover(count_, width);
  frozen_->show();
  frozen_->raise();
  divider_->show();
  divider_->raise();
}
