#pragma once

#include <QDate>
#include <memory>

#include "calendar_canvas.h"
#include "calendar_index.h"

// The timeline-month page of an event calendar: the month's days as columns
// side by side along a horizontal scroll, under their headings. An entry is
// a bar across the days it touches; bars that share a day are stacked in
// rows, each in the topmost row free over its whole length. The appointments
// belong to the calendar, which outlives this page. UI thread only.
class CalendarTimelineView : public CalendarCanvas {
  Q_OBJECT

 public:
  static constexpr int kHeadingHeight = 56;

  CalendarTimelineView(const CalendarLook* look,
                       const std::shared_ptr<const IndexedAppointments>* appointments,
                       QWidget* parent = nullptr);

  // The month of `day`; the bars are placed anew and today's column (else
  // the first) comes into view.
  void setMonth(QDate day);
  QDate month() const { return month_; }
  void setDayWidth(int width);
  void setRowHeight(int height);
  int rowHeight() const { return rowHeight_; }

  // A day's column in content coordinates (invalid outside the month).
  QRect dayColumn(QDate day) const override;
  // Scrolls the day's column to the start of the view.
  void revealDay(QDate day) override;

 protected:
  void relayout() override;
  void paintContent(QPainter& painter, const QRect& visible) override;
  void paintHeader(QPainter& painter, const QRect& visible) override;
  QDate dateAt(QPoint content) const override;

 private:
  // The calendar's member, which outlives the page and always holds an index.
  const std::shared_ptr<const IndexedAppointments>* appointments_;
  QDate month_{};
  int dayWidth_ = 160;
  int rowHeight_ = 64;
};
