#pragma once

// A click as a user's arrives: at a place in the window, through the window
// system, so that it reaches whatever lies there (a row drawn over a list,
// a card taking the press) and not the widget a test names.
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

// A left click at `at` in `widget`'s coordinates (its centre by default).
inline void clickInWindow(QWidget* widget, std::optional<QPoint> at = std::nullopt) {
  QWidget* window = widget->window();
  const QPoint place = widget->mapTo(window, at.value_or(widget->rect().center()));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, place);
}
