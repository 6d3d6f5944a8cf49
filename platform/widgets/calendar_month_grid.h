#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "calendar_look.h"

class PressTracker;

// The month page of an event calendar: the weekday names and six weeks from
// a Sunday, each day with up to three (or the number set) indicator dots of
// its appointments.
// A tap on a day selects it; a press held on a day, or a right-click, gives
// that day; a horizontal drag or wheel turn asks for the month before or
// after. UI thread only.
class CalendarMonthGrid : public QWidget {
  Q_OBJECT

 public:
  // The colours of a day's indicators (the first few are drawn).
  using Indicators = std::function<QList<QColor>(QDate)>;

  explicit CalendarMonthGrid(const CalendarLook* look, QWidget* parent = nullptr);

  void setMonth(QDate month);
  QDate month() const { return month_; }
  void setSelected(QDate date);
  void setToday(QDate today);
  void setDayNameFormat(const QString& format);
  void setIndicators(Indicators indicators);
  void setHoldMs(int ms);
  // The most dots a day cell shows (3 unless set).
  void setMaxIndicators(int count);

  // The day under a point, invalid outside the cells.
  QDate dateAt(QPointF position) const;
  QRectF cellRect(QDate date) const;

 signals:
  void dateTapped(QDate date);
  void datePressed(QDate date);
  // +1 for the next month, -1 for the previous one.
  void swiped(int direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QRectF gridRect() const;

  const CalendarLook* look_;
  QDate month_{};
  QDate selected_{};
  QDate today_{};
  QString dayNameFormat_ = QStringLiteral("EE");
  Indicators indicators_{};
  PressTracker* press_{};
  QPointF dragOrigin_{};
  bool dragging_ = false;
  int wheel_ = 0;
  int maxDots_ = 3;
};
