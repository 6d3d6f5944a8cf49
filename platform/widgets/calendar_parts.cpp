/*
 * Supplies the geometry, captions and widgets that calendar views are put together from.
 * monthCells is pure arithmetic over a date and a rectangle, and paintWeekdayNames divides its row
 * by seven in the same way, so names stand over their columns when both get the same left edge and
 * width. buildCalendarFrame lays out the header and buttons and returns pointers to them; it
 * connects no signals, so the caller does that.
 */
#include "calendar_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "kept_palette.h"

namespace {

// The radius of 16 is half the fixed size of 32, which makes the hover background a circle.
QToolButton* arrow(const QString& text, QColor color, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(32, 32);
  button->setStyleSheet(
      QStringLiteral(
          "QToolButton { border: none; border-radius: 16px; color: %1; font-size: 22px; }"
          "QToolButton:hover { background: rgba(0,0,0,0.08); }")
          .arg(color.name()));
  return button;
}

}  // namespace

std::vector<MonthCell> monthCells(QDate month, const QRectF& grid) {
  std::vector<MonthCell> cells;
  cells.reserve(42);
  const QDate first(month.year(), month.month(), 1);
  // Qt counts Monday as 1 and Sunday as 7, so the remainder is the number of days since Sunday. 1
  // March 2024 is a Friday, 5, so the page starts on 25 February and its 42 days end on 6 April.
  const QDate start = first.addDays(-(first.dayOfWeek() % 7));
  const qreal w = grid.width() / 7;
  const qreal h = grid.height() / 6;
  for (int i = 0; i < 42; ++i) {
    const QDate day = start.addDays(i);
    // Day 9 lands in column 2 of row 1. Comparing month numbers is enough, as 42 days cannot reach
    // the same month of another year.
    cells.push_back({QRectF(grid.left() + (i % 7) * w, grid.top() + (i / 7) * h, w, h), day,
                     day.month() != first.month()});
  }
  return cells;
}

void paintWeekdayNames(QPainter& painter, const QRectF& row, const QFont& font, QColor color) {
  const QLocale locale(QLocale::English);
  QFont small = font;
  small.setPixelSize(11);
  painter.setFont(small);
  painter.setPen(color);
  const qreal w = row.width() / 7;
  for (int i = 0; i < 7; ++i) {
    // QLocale also numbers Sunday 7, so column 0 asks for 7 and the others for their own index.
    const QString name = locale.dayName(i == 0 ? 7 : i, QLocale::ShortFormat).left(3).toUpper();
    painter.drawText(QRectF(row.left() + i * w, row.top(), w, row.height()), Qt::AlignCenter, name);
  }
}

QString monthTitle(QDate month) {
  return QLocale(QLocale::English).toString(month, QStringLiteral("MMMM yyyy"));
}

void styleCalendarButton(QPushButton* button, const QFont& font, QColor text) {
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(font);
  button->setFlat(true);
  // Without this, Enter in a dialog could click whichever of these buttons has the focus.
  button->setAutoDefault(false);
  button->setMinimumSize(72, 36);
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; color: %1;"
                                       " padding: 0 12px; }"
                                       "QPushButton:hover { background: rgba(241,204,179,0.35); }")
                            .arg(text.name()));
}

// The picker must not have a layout yet, as this installs one. It owns the widgets through Qt
// parenting; the returned frame only points at them.
CalendarFrame buildCalendarFrame(QWidget* picker,
                                 const DatePicker::Look& look,
                                 int headerHeight,
                                 const QString& cancelText,
                                 const QString& confirmText) {
  CalendarFrame frame;
  auto* column = new QVBoxLayout(picker);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QWidget(picker);
  header->setFixedHeight(headerHeight);
  auto* top = new QHBoxLayout(header);
  top->setContentsMargins(12, 6, 6, 6);
  frame.title = new QLabel(header);
  frame.title->setTextFormat(Qt::PlainText);
  frame.title->setFont(look.headerFont);
  setKeptColors(frame.title, {{QPalette::WindowText, look.headerText}});
  frame.previous = arrow(QStringLiteral("\u2039"), look.headerText, header);
  frame.next = arrow(QStringLiteral("\u203A"), look.headerText, header);
  top->addWidget(frame.title, 1);
  top->addWidget(frame.previous);
  top->addWidget(frame.next);
  column->addWidget(header);
  // The stretch takes the height left between header and buttons, where the page goes.
  column->addStretch(1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(8, 4, 8, 4);
  bottom->addStretch(1);
  frame.cancel = new QPushButton(cancelText, picker);
  frame.confirm = new QPushButton(confirmText, picker);
  for (QPushButton* button : {frame.cancel, frame.confirm}) {
    styleCalendarButton(button, look.buttonFont, look.buttonText);
    bottom->addWidget(button);
  }
  column->addLayout(bottom);
  return frame;
}
