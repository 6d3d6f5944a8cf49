#pragma once

#include <QColor>
#include <QTabBar>

// The tab bar of the analysis: tabs sharing the width, each with its icon
// above its text, the selected one marked by a line 3 thick in `mark`.
// UI thread only.
class AnalysisTabBar : public QTabBar {
  Q_OBJECT

 public:
  static constexpr int kIconSize = 30;
  static constexpr int kMarkThickness = 3;

  explicit AnalysisTabBar(QWidget* parent = nullptr);

  void setColors(QColor text, QColor mark);

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor text_ = Qt::black;
  QColor mark_ = Qt::black;
};
