#pragma once

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "calendar_card_slot.h"
#include "calendar_look.h"

class PressTracker;

// The scrolling surface of the week and timeline views: cards placed at
// rectangles of a content area that scrolls both ways, under a header band
// and beside a ruler that stay in place (each scrolls along one axis). Only
// the cards whose rectangles show have widgets, built by the caller's
// callback and destroyed when they leave the view. A tap on a card gives its
// appointment; a press held on a card or on the empty surface, or a
// right-click, gives the date there; a tap on the empty surface gives
// nothing. Owns its cards through Qt parenting; UI thread only.
class CalendarCanvas : public QAbstractScrollArea {
  Q_OBJECT

 public:
  using Build = std::function<QWidget*(int appointment)>;

  // A card's place in content coordinates.
  struct Placed {
    QRect rect{};
    int appointment = -1;  // the calendar's index
    QDate date{};          // the day a long press on it gives
  };

  ~CalendarCanvas() override;

  void setBuild(Build build);
  void setHoldMs(int ms);
  void setToday(QDate today);
  QDate today() const { return today_; }
  // The weekday's pattern in the day headings.
  void setDayHeaderFormat(const QString& format);
  // Places the cards anew after the calendar's appointments changed.
  void refresh();

  // A day's column in content coordinates (invalid where the page has none).
  virtual QRect dayColumn(QDate day) const = 0;
  // Scrolls the day into view.
  virtual void revealDay(QDate day) = 0;

  const std::vector<Placed>& placed() const { return placed_; }
  QSize contentSize() const { return content_; }
  // The visible part of the content area, in content coordinates.
  QRect visibleContent() const;
  // Scrolls the least needed to show `rect` of the content (its top left first).
  void ensureVisible(const QRect& rect);

  // The caller's cards in view, in placement order.
  QList<QWidget*> itemWidgets() const;
  // The placement a card of itemWidgets() shows, -1 for another widget.
  int placedOfItem(const QWidget* item) const;
  const Placed* placedAt(int index) const;

  // What presses do (the cards and the driver use these).
  void tapPlaced(int index);
  void holdPlaced(int index);

 signals:
  void itemTapped(int appointment);
  void datePressed(QDate date);

 protected:
  CalendarCanvas(const CalendarLook* look, QWidget* parent);

  // Room for the header band above and the ruler to the left.
  void setBands(int rulerWidth, int headerHeight);
  // Replaces every placement. A card whose place still shows the same
  // appointment (after a resize, say) only moves; the others are built again,
  // and all of them after refresh().
  void setPlaced(std::vector<Placed> placed, QSize content);
  // Places the cards anew after the content's size changed (a resize).
  virtual void relayout() = 0;

  // `visible` is the content's visible rectangle; the painter is translated
  // so that content coordinates draw where they show.
  virtual void paintContent(QPainter& painter, const QRect& visible) = 0;
  // The header band, translated with the horizontal scroll; and the ruler,
  // with the vertical scroll. Both default to the background only.
  virtual void paintHeader(QPainter& painter, const QRect& visible);
  virtual void paintRuler(QPainter& painter, const QRect& visible);
  // The day at a point of the content, invalid where there is none.
  virtual QDate dateAt(QPoint content) const = 0;

  // A day's heading in the header band: the weekday above the day's
  // number, today's number on the accent.
  void paintDayHeading(QPainter& painter, const QRectF& rect, QDate day) const;
  // Today's column, faintly in the accent.
  void paintTodayTint(QPainter& painter, const QRect& visible) const;

  const CalendarLook* look() const { return look_; }
  int rulerWidth() const { return ruler_; }
  int headerHeight() const { return header_; }

  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

 private:
  class Band;

  void updateRanges();
  void layoutSlots();
  void dropSlots();
  QPoint contentPoint(QPointF viewportPoint) const;
  // A long press on the empty surface: the day there, when there is one.
  void pressDateAt(QPointF viewportPoint);

  const CalendarLook* look_;
  Build build_{};
  std::vector<Placed> placed_{};
  QSize content_{};
  CalendarSlots slots_{};
  int ruler_ = 0;
  int header_ = 0;
  Band* headerBand_{};
  Band* rulerBand_{};
  Band* corner_{};
  int holdMs_ = 500;
  PressTracker* press_{};
  QDate today_{};
  QString dayHeaderFormat_ = QStringLiteral("EEE");
  bool cardsStale_ = false;
};
