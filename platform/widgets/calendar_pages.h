#pragma once

#include <QWidget>
#include <vector>

// The pages of an event calendar, one shown at a time, each filling the whole. Unlike a
// stacked widget it shows a page without turning updates off and on around the change: turning
// them on again marks every widget of the page dirty from the top down, so that its opaque
// surface was painted with its cards and then the cards once more. A page hidden at a resize
// takes the new size when it shows. Owns its pages through Qt parenting; UI thread only.
class CalendarPages : public QWidget {
 public:
  explicit CalendarPages(QWidget* parent = nullptr);

  // Adds a page, hidden unless it is the first.
  void addPage(QWidget* page);
  // Shows `page` (one of the pages) and hides the one shown before.
  void setCurrent(QWidget* page);
  QWidget* current() const { return current_; }
  QWidget* page(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QWidget*> pages_{};
  QWidget* current_{};
};
