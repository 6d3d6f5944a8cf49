/*
 * Draws the tabs without the base class's painting: the size hints split the bar evenly, and the
 * paint event puts icon, text and selection line into the resulting tab rectangles.
 */
#include "view/analysis/analysis_tab_bar.h"

#include <QPainter>

namespace {
constexpr int kHeight = 50;
}

AnalysisTabBar::AnalysisTabBar(QWidget* parent) : QTabBar(parent) {
  setExpanding(true);
  setDrawBase(false);
  setIconSize(QSize(kIconSize, kIconSize));
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
}

void AnalysisTabBar::setColors(QColor text, QColor mark) {
  text_ = std::move(text);
  mark_ = std::move(mark);
  update();
}

QSize AnalysisTabBar::tabSizeHint(int index) const {
  Q_UNUSED(index)
  // The tabs share the bar's width; the parent's width when the bar has none yet.
  const int room = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 400);
  // Integer division: 400 over 3 tabs gives 133. The inner max avoids dividing by zero in an empty
  // bar.
  return QSize(std::max(1, room / std::max(1, count())), kHeight);
}

void AnalysisTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = this->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  painter.setFont(font);
  for (int i = 0; i < count(); ++i) {
    const QRect tab = tabRect(i);
    const QRect icon(tab.center().x() - kIconSize / 2, tab.top() + 1, kIconSize, kIconSize);
    tabIcon(i).paint(&painter, icon);
    painter.setPen(text_);
    // In a tab of rows 0 to 49 the icon ends at row 30, the text takes rows 31 to 46 and the mark
    // rows 47 to 49.
    painter.drawText(QRect(tab.left(), icon.bottom() + 1, tab.width(),
                           tab.bottom() - icon.bottom() - kMarkThickness),
                     Qt::AlignCenter, tabText(i));
    if (i == currentIndex()) {
      painter.fillRect(
          QRect(tab.left(), tab.bottom() - kMarkThickness + 1, tab.width(), kMarkThickness), mark_);
    }
  }
}
