// The event calendar: its month and schedule views, the cards it builds only
// for the rows in view, and what taps, long presses, drags and wheel turns
// give. Dates are fixed through setToday; the locale is not English.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "wait.h"
#include "widgets/calendar_month_grid.h"
#include "widgets/calendar_rows.h"
#include "widgets/event_calendar.h"

namespace {

CalendarAppointment at(QDate day, const QString& subject, int hour = 9) {
  CalendarAppointment appointment;
  appointment.start = QDateTime(day, QTime(hour, 0));
  appointment.end = appointment.start.addSecs(3600);
  appointment.subject = subject;
  appointment.id = subject;
  return appointment;
}

// A card with a text and a button, counting how many were ever built, and
// its filler for another appointment.
struct Cards {
  int built = 0;
  EventCalendar::ItemFiller filler() {
    return [](QWidget* card, const CalendarAppointment& appointment) {
      card->findChild<QLabel*>("text")->setText(appointment.subject);
    };
  }
  EventCalendar::ItemBuilder builder() {
    return [this](const CalendarAppointment& appointment) -> QWidget* {
      ++built;
      auto* card = new QWidget;
      auto* text = new QLabel(appointment.subject, card);
      text->setObjectName("text");
      text->setGeometry(60, 10, 200, 30);
      auto* button = new QToolButton(card);
      button->setObjectName("button");
      button->setGeometry(5, 10, 40, 40);
      return card;
    };
  }
};

QStringList texts(const QList<QWidget*>& cards) {
  QStringList shown;
  for (QWidget* card : cards) {
    shown << card->findChild<QLabel*>("text")->text();
  }
  return shown;
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    settings_.longPressMs = 60;
  }
  void TearDown() override {
    calendar_.reset();
    QLocale::setDefault(QLocale::system());
  }

  EventCalendar& make(std::vector<CalendarAppointment> appointments, QDate today) {
    calendar_ = std::make_unique<EventCalendar>(settings_);
    calendar_->setItemBuilder(cards_.builder());
    calendar_->setToday(today);
    calendar_->setSelectedDate(today);
    calendar_->setDisplayDate(today);
    calendar_->setAppointments(std::move(appointments));
    calendar_->resize(600, 700);
    calendar_->show();
    QApplication::processEvents();
    return *calendar_;
  }

  // A rows' texts: banners and week headers by their captions, items as "*".
  static QStringList rowTexts(const CalendarRowList& list) {
    QStringList texts;
    for (const CalendarRow& row : list.rows()) {
      texts << (row.kind == CalendarRow::Kind::item
                    ? QStringLiteral("*") + (row.firstOfDay ? "" : "+")
                    : row.text);
    }
    return texts;
  }

  EventCalendar::Settings settings_;
  Cards cards_;
  std::unique_ptr<EventCalendar> calendar_;
};

TEST_F(CalendarTest, TheScheduleRunsFromTheFirstToTheLastMonthWithTodaysInUsEnglish) {
  EventCalendar& calendar =
      make({at(QDate(2026, 5, 6), "May"), at(QDate(2026, 1, 14), "Jan"),
            at(QDate(2026, 1, 14), "Jan early", 7), at(QDate(2026, 1, 31), "Jan last")},
           QDate(2026, 3, 10));
  calendar.setView(EventCalendar::View::schedule);
  // Weeks without appointments are left out; a week split by a month end
  // shows its days of each month; within a day by start time.
  EXPECT_EQ(
      rowTexts(*calendar.schedule()),
      (QStringList{"January 2026", "Jan 11 - 17", "*", "*+", "Jan 25 - 31", "*", "February 2026",
                   "March 2026", "April 2026", "May 2026", "May 3 - 9", "*"}));
  EXPECT_EQ(calendar.schedule()->rows()[2].appointment, 2);
  EXPECT_EQ(calendar.schedule()->rows()[1].height, 30);
  EXPECT_EQ(calendar.schedule()->rows()[0].height, 100);
  EXPECT_EQ(calendar.schedule()->rows()[2].height, 80);
  // It opens at the month shown.
  EXPECT_EQ(calendar.headerText(), "Mar, 2026");

  // Without appointments the schedule is today's month alone.
  EventCalendar& empty = make({}, QDate(2026, 3, 10));
  empty.setView(EventCalendar::View::schedule);
  EXPECT_EQ(rowTexts(*empty.schedule()), QStringList{"March 2026"});
}

// Appointments centuries apart give a schedule of a few rows: every month
// within two years of today's, and beyond that the months with appointments
// alone; the arrows step over the gaps.
TEST_F(CalendarTest, BeyondTwoYearsFromTodayTheScheduleShowsOnlyMonthsWithAppointments) {
  EventCalendar& calendar = make({at(QDate(9999, 12, 31), "Last"), at(QDate(1, 1, 1), "First"),
                                  at(QDate(2031, 7, 2), "Later"), at(QDate(2026, 5, 6), "May")},
                                 QDate(2026, 3, 10));
  calendar.setView(EventCalendar::View::schedule);
  QStringList banners;
  int items = 0;
  for (const CalendarRow& row : calendar.schedule()->rows()) {
    if (row.kind == CalendarRow::Kind::banner) {
      banners << row.text;
    }
    items += row.kind == CalendarRow::Kind::item ? 1 : 0;
  }
  EXPECT_EQ(items, 4);
  ASSERT_EQ(banners.size(), 1 + 49 + 2) << banners.join(", ").toStdString();
  EXPECT_EQ(banners.mid(0, 3), (QStringList{"January 0001", "March 2024", "April 2024"}));
  EXPECT_EQ(banners.mid(48),
            (QStringList{"February 2028", "March 2028", "July 2031", "December 9999"}));
  EXPECT_LT(calendar.schedule()->rows().size(), 70u);

  calendar.setDisplayDate(QDate(2028, 3, 1));
  calendar.nextButton()->click();
  EXPECT_EQ(calendar.headerText(), "Jul, 2031");
  calendar.nextButton()->click();
  EXPECT_EQ(calendar.headerText(), "Dec, 9999");
  calendar.previousButton()->click();
  EXPECT_EQ(calendar.headerText(), "Jul, 2031");
  calendar.previousButton()->click();
  EXPECT_EQ(calendar.headerText(), "Mar, 2028");
  calendar.setDisplayDate(QDate(2024, 3, 1));
  calendar.previousButton()->click();
  EXPECT_EQ(calendar.headerText(), "Jan, 0001");
  calendar.previousButton()->click();
  EXPECT_EQ(calendar.headerText(), "Jan, 0001");
}

TEST_F(CalendarTest, TheMonthShowsSixWeeksFromSundayAndTheSelectedDaysAgenda) {
  EventCalendar& calendar = make({at(QDate(2026, 3, 10), "B", 11), at(QDate(2026, 3, 10), "A", 8),
                                  at(QDate(2026, 3, 12), "C")},
                                 QDate(2026, 3, 10));
  CalendarMonthGrid* grid = calendar.monthGrid();
  EXPECT_EQ(grid->dateAt(grid->cellRect(QDate(2026, 3, 1)).center()), QDate(2026, 3, 1));
  EXPECT_TRUE(grid->cellRect(QDate(2026, 3, 1)).isValid());   // a Sunday, in the first row
  EXPECT_TRUE(grid->cellRect(QDate(2026, 4, 11)).isValid());  // the sixth week's Saturday
  EXPECT_FALSE(grid->cellRect(QDate(2026, 4, 12)).isValid());
  EXPECT_LT(grid->cellRect(QDate(2026, 3, 1)).left(), 1.0);
  EXPECT_EQ(calendar.headerText(), "Mar, 2026");
  EXPECT_EQ(calendar.selectedDate(), QDate(2026, 3, 10));
  EXPECT_EQ(texts(calendar.itemWidgets()), (QStringList{"A", "B"}));
  EXPECT_EQ(calendar.agenda()->rows()[0].height, 80);

  QTest::mouseClick(grid, Qt::LeftButton, {},
                    grid->cellRect(QDate(2026, 3, 12)).center().toPoint());
  EXPECT_EQ(calendar.selectedDate(), QDate(2026, 3, 12));
  QApplication::processEvents();
  EXPECT_EQ(texts(calendar.itemWidgets()), QStringList{"C"});
}

TEST_F(CalendarTest, MonthsTurnByButtonsWheelAndDrag) {
  EventCalendar& calendar = make({}, QDate(2026, 3, 10));
  calendar.nextButton()->click();
  EXPECT_EQ(calendar.headerText(), "Apr, 2026");
  calendar.previousButton()->click();
  calendar.previousButton()->click();
  EXPECT_EQ(calendar.headerText(), "Feb, 2026");

  CalendarMonthGrid* grid = calendar.monthGrid();
  const QPointF middle = grid->rect().center();
  QWheelEvent across(middle, grid->mapToGlobal(middle), {}, QPoint(-120, 0), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid, &across);
  EXPECT_EQ(calendar.headerText(), "Mar, 2026");
  QWheelEvent down(middle, grid->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid, &down);
  EXPECT_EQ(calendar.headerText(), "Mar, 2026");

  const QPoint from = grid->rect().center();
  QTest::mousePress(grid, Qt::LeftButton, {}, from);
  QTest::mouseMove(grid, from + QPoint(-50, 2));
  QTest::mouseMove(grid, from + QPoint(-120, 4));
  QTest::mouseRelease(grid, Qt::LeftButton, {}, from + QPoint(-120, 4));
  EXPECT_EQ(calendar.headerText(), "Apr, 2026");
  EXPECT_EQ(calendar.selectedDate(), QDate(2026, 3, 10));  // a drag selects nothing
}

TEST_F(CalendarTest, AHeldPressOrARightClickGivesItsDateAndOtherPressesNothing) {
  EventCalendar& calendar = make({at(QDate(2026, 3, 10), "A")}, QDate(2026, 3, 10));
  QSignalSpy held(&calendar, &EventCalendar::dateLongPressed);
  QSignalSpy tapped(&calendar, &EventCalendar::appointmentTapped);
  CalendarMonthGrid* grid = calendar.monthGrid();
  const QPoint day = grid->cellRect(QDate(2026, 3, 20)).center().toPoint();
  QTest::mousePress(grid, Qt::LeftButton, {}, day);
  runUntil([&] { return !held.isEmpty(); });
  QTest::mouseRelease(grid, Qt::LeftButton, {}, day);
  ASSERT_EQ(held.size(), 1);
  EXPECT_EQ(held[0][0].toDate(), QDate(2026, 3, 20));
  EXPECT_EQ(calendar.selectedDate(), QDate(2026, 3, 10));  // held, not tapped
  QTest::mouseClick(grid, Qt::RightButton, {},
                    grid->cellRect(QDate(2026, 3, 21)).center().toPoint());
  ASSERT_EQ(held.size(), 2);
  EXPECT_EQ(held[1][0].toDate(), QDate(2026, 3, 21));

  // A card: a tap on its text gives the appointment; a click on its button
  // is the button's; a held press gives the day.
  QWidget* card = calendar.itemWidgets().value(0);
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card->findChild<QLabel*>("text"), Qt::LeftButton);
  ASSERT_EQ(tapped.size(), 1);
  EXPECT_EQ(tapped[0][0].toInt(), 0);
  QTest::mouseClick(card->findChild<QToolButton*>("button"), Qt::LeftButton);
  EXPECT_EQ(tapped.size(), 1);
  QTest::mousePress(card->findChild<QLabel*>("text"), Qt::LeftButton);
  runUntil([&] { return held.size() == 3; });
  QTest::mouseRelease(card->findChild<QLabel*>("text"), Qt::LeftButton);
  EXPECT_EQ(tapped.size(), 1);
  ASSERT_EQ(held.size(), 3);
  EXPECT_EQ(held[2][0].toDate(), QDate(2026, 3, 10));

  // An empty agenda, a banner and a week header carry no date.
  calendar.setSelectedDate(QDate(2026, 3, 11));
  QApplication::processEvents();
  QTest::mouseClick(calendar.agenda()->viewport(), Qt::RightButton);
  calendar.setView(EventCalendar::View::schedule);
  QApplication::processEvents();
  CalendarRowList* schedule = calendar.schedule();
  schedule->scrollToRow(0);
  QApplication::processEvents();
  for (int row : {0, 1}) {  // the banner and the week header
    QTest::mouseClick(
        schedule->viewport(), Qt::RightButton, {},
        QPoint(100, schedule->rowTop(row) - schedule->verticalScrollBar()->value() + 10));
  }
  EXPECT_EQ(held.size(), 3);
  // The day's header beside its first item gives the day.
  QTest::mouseClick(schedule->viewport(), Qt::RightButton, {},
                    QPoint(20, schedule->rowTop(2) - schedule->verticalScrollBar()->value() + 10));
  ASSERT_EQ(held.size(), 4);
  EXPECT_EQ(held[3][0].toDate(), QDate(2026, 3, 10));
}

TEST_F(CalendarTest, OnlyTheRowsInViewHaveCards) {
  std::vector<CalendarAppointment> many;
  for (int i = 0; i < 600; ++i) {
    many.push_back(at(QDate(2025, 1, 1).addDays(i), QString::number(i)));
  }
  EventCalendar& calendar = make(many, QDate(2025, 6, 1));
  calendar.setView(EventCalendar::View::schedule);
  QApplication::processEvents();
  CalendarRowList* schedule = calendar.schedule();
  const int room = schedule->viewport()->height() / 30 + 2;
  EXPECT_LE(calendar.itemWidgets().size(), room);
  EXPECT_GE(calendar.itemWidgets().size(), 1);
  const int before = cards_.built;
  schedule->verticalScrollBar()->setValue(schedule->verticalScrollBar()->maximum());
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LE(calendar.itemWidgets().size(), room);
  EXPECT_EQ(texts(calendar.itemWidgets()).last(), "599");
  EXPECT_LE(schedule->viewport()->findChildren<QLabel*>("text").size(), room);
  EXPECT_LE(cards_.built - before, room);
  // The header follows the month at the top.
  EXPECT_EQ(calendar.headerText(), "Aug, 2026");
  EXPECT_EQ(calendar.displayDate(), QDate(2026, 8, 1));
}

// With a filler, the cards of rows leaving the view are refilled for those
// coming into it: a page scrolled or the appointments replaced builds none,
// each card shows its row's appointment and a tap gives that one; a press
// under way on a card that is refilled gives nothing to its new row.
TEST_F(CalendarTest, WithAFillerCardsLeavingTheViewAreRefilledForTheRowsComingIntoIt) {
  std::vector<CalendarAppointment> many;
  for (int i = 0; i < 300; ++i) {
    many.push_back(at(QDate(2025, 1, 1).addDays(i), QString::number(i)));
  }
  EventCalendar& calendar = make(many, QDate(2025, 1, 1));
  cards_.built = 0;
  calendar.setItemBuilder(cards_.builder(), cards_.filler());
  calendar.setView(EventCalendar::View::schedule);
  QApplication::processEvents();
  CalendarRowList* schedule = calendar.schedule();
  QScrollBar* bar = schedule->verticalScrollBar();
  const auto rowsInView = [&] {
    QStringList subjects;
    for (QWidget* card : calendar.itemWidgets()) {
      const CalendarRow& row = schedule->rows()[std::size_t(schedule->rowOfItem(card))];
      subjects << calendar.appointments()[std::size_t(row.appointment)].subject;
    }
    return subjects;
  };
  auto most = calendar.itemWidgets().size();
  while (bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + bar->pageStep());
    QApplication::processEvents();
    most = std::max(most, calendar.itemWidgets().size());
    ASSERT_EQ(texts(calendar.itemWidgets()), rowsInView()) << "at " << bar->value();
  }
  EXPECT_EQ(texts(calendar.itemWidgets()).last(), "299");
  // No card was let go: only as many as a page ever held, those out of view hidden.
  EXPECT_EQ(schedule->builtCards() + calendar.agenda()->builtCards(), cards_.built);
  EXPECT_LE(schedule->builtCards(), most);
  qsizetype visible = 0;
  for (QLabel* text : schedule->viewport()->findChildren<QLabel*>("text")) {
    visible += text->isVisibleTo(schedule) ? 1 : 0;
  }
  EXPECT_EQ(visible, calendar.itemWidgets().size());

  QSignalSpy tapped(&calendar, &EventCalendar::appointmentTapped);
  QTest::mouseClick(calendar.itemWidgets().last()->findChild<QLabel*>("text"), Qt::LeftButton);
  ASSERT_EQ(tapped.size(), 1);
  EXPECT_EQ(tapped[0][0].toInt(), 299);

  // Replaced appointments refill the cards in view; a press under way on one
  // ends with it.
  QSignalSpy held(&calendar, &EventCalendar::dateLongPressed);
  QWidget* pressed = calendar.itemWidgets().first();
  QTest::mousePress(pressed->findChild<QLabel*>("text"), Qt::LeftButton);
  for (CalendarAppointment& each : many) {
    each.subject = "new " + each.subject;
  }
  const int before = cards_.built;
  calendar.setAppointments(many);
  QApplication::processEvents();
  EXPECT_EQ(cards_.built, before);
  EXPECT_EQ(texts(calendar.itemWidgets()).last(), "new 299");
  EXPECT_EQ(texts(calendar.itemWidgets()), rowsInView());
  ASSERT_TRUE(calendar.itemWidgets().contains(pressed));
  runFor(settings_.longPressMs * 3);
  QTest::mouseRelease(pressed->findChild<QLabel*>("text"), Qt::LeftButton);
  EXPECT_TRUE(held.isEmpty());
  EXPECT_EQ(tapped.size(), 1);

  // So does one on a card whose row scrolls out of view.
  pressed = calendar.itemWidgets().first();
  QTest::mousePress(pressed->findChild<QLabel*>("text"), Qt::LeftButton);
  bar->setValue(0);
  QApplication::processEvents();
  runFor(settings_.longPressMs * 3);
  QTest::mouseRelease(pressed->findChild<QLabel*>("text"), Qt::LeftButton);
  EXPECT_TRUE(held.isEmpty());
  EXPECT_EQ(tapped.size(), 1);
}

TEST_F(CalendarTest, SwitchingViewsKeepsTheMonth) {
  EventCalendar& calendar =
      make({at(QDate(2026, 1, 5), "Jan"), at(QDate(2026, 6, 5), "Jun")}, QDate(2026, 3, 10));
  QSignalSpy changed(&calendar, &EventCalendar::viewChanged);
  calendar.setDisplayDate(QDate(2026, 6, 1));
  calendar.viewButton(EventCalendar::View::schedule)->click();
  EXPECT_EQ(calendar.view(), EventCalendar::View::schedule);
  EXPECT_TRUE(calendar.viewButton(EventCalendar::View::schedule)->isChecked());
  EXPECT_EQ(calendar.headerText(), "Jun, 2026");
  EXPECT_TRUE(texts(calendar.itemWidgets()).contains("Jun"));
  calendar.viewButton(EventCalendar::View::month)->click();
  EXPECT_EQ(calendar.view(), EventCalendar::View::month);
  EXPECT_EQ(calendar.headerText(), "Jun, 2026");
  EXPECT_EQ(changed.size(), 2);
}

}  // namespace
