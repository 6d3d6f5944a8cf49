#include "calendar_pages.h"

#include <QApplication>
#include <algorithm>

CalendarPages::CalendarPages(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CalendarPages::addPage(QWidget* page) {
  page->setParent(this);
  page->setGeometry(rect());
  pages_.push_back(page);
  if (!current_) {
    current_ = page;
    page->show();
  } else {
    page->hide();
  }
  updateGeometry();
}

void CalendarPages::setCurrent(QWidget* page) {
  if (page == current_ || std::find(pages_.begin(), pages_.end(), page) == pages_.end()) {
    return;
  }
  QWidget* focus = QApplication::focusWidget();
  const bool focusWasHere = focus && current_ && current_->isAncestorOf(focus);
  // Sized before it shows: laid out once, at the size it shows at.
  page->setGeometry(rect());
  page->show();
  page->raise();
  if (current_) {
    current_->hide();
  }
  current_ = page;
  if (focusWasHere) {
    QWidget* next = page->focusWidget();
    (next ? next : page)->setFocus();
  }
}

QWidget* CalendarPages::page(int index) const {
  return index >= 0 && index < static_cast<int>(pages_.size())
             ? pages_[static_cast<std::size_t>(index)]
             : nullptr;
}

QSize CalendarPages::sizeHint() const {
  QSize hint(0, 0);
  for (const QWidget* page : pages_) {
    hint = hint.expandedTo(page->sizeHint());
  }
  return hint;
}

QSize CalendarPages::minimumSizeHint() const {
  QSize least(0, 0);
  for (const QWidget* page : pages_) {
    least = least.expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
  }
  return least;
}

void CalendarPages::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the page shown: a hidden one takes the size as it shows, without laying out its cards
  // for every step of a resize it does not show.
  if (current_) {
    current_->setGeometry(rect());
  }
}
