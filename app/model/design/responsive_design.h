#pragma once

#include <QPointer>
#include <QWidget>

// Centres its child; in a window wider than 450 the child gets the width 700,
// or the whole window width when that is less; otherwise the child sizes
// itself within the window width.
class ResponsiveDesign : public QWidget {
  Q_OBJECT

 public:
  explicit ResponsiveDesign(QWidget* child, QWidget* parent = nullptr);

  // The width the child gets in a window `windowWidth` wide; `childHint` is
  // the width the child asks for.
  static int childWidth(int windowWidth, int childHint);

  QWidget* child() const { return child_; }
  QSize sizeHint() const override;
  // As tall as the child needs at least.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void place();

  QPointer<QWidget> child_{};
};
