#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "date_picker.h"

class QLabel;
class QPainter;
class QPushButton;
class QToolButton;
class QWidget;

// Pieces shared by the date pickers: the month grid and the frame of header
// and buttons.

// The heights of the header bar, the weekday row and the button row.
inline constexpr int kCalendarHeaderHeight = 44;
inline constexpr int kCalendarWeekdayHeight = 26;
inline constexpr int kCalendarButtonsHeight = 44;

// One day of a month page.
struct MonthCell {
  QRectF rect{};
  QDate date{};
  bool muted = false;  // a day of the month before or after
};

// The six weeks shown for the month of `month`, laid over `grid` in seven
// columns. Weeks start on Sunday, as the calendars of the field force do.
std::vector<MonthCell> monthCells(QDate month, const QRectF& grid);

// The short weekday names (SUN to SAT) over the seven columns of `row`.
void paintWeekdayNames(QPainter& painter, const QRectF& row, const QFont& font, QColor color);

// The month's name as the header shows it ("March 2024").
QString monthTitle(QDate month);

// The frame of a picker: on top the header bar (the period's name at the
// start, the previous and next arrows at the end; the picker paints the bar's
// background), then room for the page, then the cancel and confirm buttons.
struct CalendarFrame {
  QLabel* title{};
  QToolButton* previous{};
  QToolButton* next{};
  QPushButton* cancel{};
  QPushButton* confirm{};
};
// A flat text button of a picker's button row.
void styleCalendarButton(QPushButton* button, const QFont& font, QColor text);

CalendarFrame buildCalendarFrame(QWidget* picker,
                                 const DatePicker::Look& look,
                                 int headerHeight,
                                 const QString& cancelText,
                                 const QString& confirmText);
