#pragma once

#include <QDate>
#include <memory>

#include "calendar_canvas.h"
#include "calendar_index.h"

// The week page of an event calendar: seven day columns from a Sunday under
// their headings, beside a ruler of the day's 24 hours. An entry is a block
// from its start to its end (one block for each day it touches, at least
// 30 minutes high); entries that overlap in a day stand side by side. The
// appointments belong to the calendar, which outlives this page. UI thread
// only.
class CalendarWeekView : public CalendarCanvas {
  Q_OBJECT

 public:
  static constexpr int kRulerWidth = 56;
  static constexpr int kHeadingHeight = 56;

  CalendarWeekView(const CalendarLook* look,
                   const std::shared_ptr<const IndexedAppointments>* appointments,
                   QWidget* parent = nullptr);

  // The week of `day`; the blocks are placed anew when it is another week.
  void setWeek(QDate day);
  QDate week() const { return week_; }
  void setHourHeight(int height);
  int hourHeight() const { return hourHeight_; }

  // A day's column in content coordinates (invalid outside the week).
  QRect dayColumn(QDate day) const override;
  // Scrolls to the day's first block, else to its eighth hour.
  void revealDay(QDate day) override;

 protected:
  void relayout() override;
  void paintContent(QPainter& painter, const QRect& visible) override;
  void paintHeader(QPainter& painter, const QRect& visible) override;
  void paintRuler(QPainter& painter, const QRect& visible) override;
  QDate dateAt(QPoint content) const override;

 private:
  qreal columnWidth() const;

  // The calendar's member, which outlives the page and always holds an index.
  const std::shared_ptr<const IndexedAppointments>* appointments_;
  QDate week_{};
  int hourHeight_ = 60;
};
