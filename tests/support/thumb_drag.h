#pragma once

// A scroll bar used as a user uses it: its thumb pressed where it shows, the
// pointer moved with the button held and let go, or a click in its track, all
// through the window system layer at those places in the window. Qt only, so
// that the end-to-end driver shares it.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace thumb_drag {

inline QStyleOptionSlider optionOf(const QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal) {
    option.state |= QStyle::State_Horizontal;
  }
  return option;
}

// The thumb's place and the track's, in the bar's own coordinates.
inline QRect thumbRect(const QScrollBar* bar) {
  const QStyleOptionSlider option = optionOf(bar);
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                      bar);
}
inline QRect trackRect(const QScrollBar* bar) {
  const QStyleOptionSlider option = optionOf(bar);
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove,
                                      bar);
}

// Where the thumb's middle lies when it shows `fraction` (0 the top, 1 the
// end) of a vertical bar's range, in the bar's coordinates.
inline QPoint thumbMiddleAt(const QScrollBar* bar, double fraction) {
  const QRect track = trackRect(bar);
  const QRect thumb = thumbRect(bar);
  const int travel = std::max(0, track.height() - thumb.height());
  return {thumb.center().x(),
          track.top() + thumb.height() / 2 + static_cast<int>(fraction * travel + 0.5)};
}

// Presses the thumb of a vertical bar in its middle, moves the pointer in
// `steps` steps until the thumb's middle would show `fraction` of the range
// (past the end of the track for 1, as a user flings it down, within the
// window) and lets go.
// Gives the place of the release in the bar's coordinates.
inline QPoint dragThumb(QScrollBar* bar, double fraction, int steps = 12) {
  QWidget* top = bar->window();
  QWindow* window = top->windowHandle();
  const QPoint from = thumbRect(bar).center();
  QPoint to = thumbMiddleAt(bar, fraction);
  if (fraction >= 1) {
    // Past the track's end, as far as the window reaches.
    const int windowBottom = bar->mapFrom(top, QPoint(0, top->height() - 1)).y();
    to.ry() = std::min(trackRect(bar).bottom() + 20, windowBottom);
  }
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, bar->mapTo(top, from));
  for (int step = 1; step <= steps; ++step) {
    const QPoint at = from + (to - from) * step / steps;
    QTest::mouseMove(window, bar->mapTo(top, at));
  }
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, bar->mapTo(top, to));
  return to;
}

// A click in the track of a vertical bar, halfway between the thumb and the
// track's end below it (`below`) or above it.
inline void clickTrack(QScrollBar* bar, bool below) {
  QWidget* top = bar->window();
  const QRect track = trackRect(bar);
  const QRect thumb = thumbRect(bar);
  const int y = below ? (thumb.bottom() + track.bottom()) / 2 : (track.top() + thumb.top()) / 2;
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    bar->mapTo(top, QPoint(thumb.center().x(), y)));
}

}  // namespace thumb_drag
