#pragma once

#include <QWidget>

// The animated waiting indicator, in the accent colour, `size` wide, placed in
// its box by `alignment`.
class WaitingIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit WaitingIndicator(double size = 50,
                            Qt::Alignment alignment = Qt::AlignCenter,
                            QWidget* parent = nullptr);

  double indicatorSize() const { return size_; }
  Qt::Alignment alignment() const { return alignment_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
  Qt::Alignment alignment_;
};
