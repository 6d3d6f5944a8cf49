// The time picker and its 12-hour text, and the date picker held to a range,
// both driven with the mouse.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "widgets/date_picker.h"
#include "widgets/time_picker.h"

namespace {

// Checks the text of a time, then clicks through both pickers as a user would and reads back their
// state and signals. The time picker's dial serves hours and minutes in turn, so the meaning of a
// click depends on the mode left by the step before. The date picker is given a range, and clicks,
// paging and confirming are tried at its ends.
TEST(TwelveHourText, WritesTheHourWithoutALeadingZeroAndTheHalfOfTheDay) {
  // Written by hand: a locale with other digits or marks changes nothing.
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  // Both twelves are covered: hour 0 is written as 12 AM and hour 12 as 12 PM, while 13 becomes 1.
  const struct {
    QTime time;
    const char* text;
  } cases[] = {{QTime(0, 30), "12:30 AM"},  {QTime(9, 5), "9:05 AM"},  {QTime(11, 59), "11:59 AM"},
               {QTime(12, 15), "12:15 PM"}, {QTime(13, 0), "1:00 PM"}, {QTime(21, 5), "9:05 PM"}};
  for (const auto& each : cases) {
    EXPECT_EQ(twelveHourText(each.time), QString::fromLatin1(each.text)) << each.text;
  }
  // The default locale holds for the whole process, so the Arabic one must not stay for later
  // tests.
  QLocale::setDefault(QLocale::system());
}

class TimePickerTest : public ::testing::Test {
 protected:
  void open(QTime start) {
    picker_ = std::make_unique<TimePicker>(TimePicker::Look{}, start);
    picker_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker_.get()));
  }
  // Asks the picker where the value lies and clicks there, so the value is an hour or a minute
  // according to the current mode.
  void clickDial(int value) {
    QTest::mouseClick(picker_->dial(), Qt::LeftButton, {}, picker_->dialPoint(value).toPoint());
  }
  std::unique_ptr<TimePicker> picker_;
};

TEST_F(TimePickerTest, TheDialSetsTheHourThenTheMinutesAndTheMarksTheHalfOfTheDay) {
  open(QTime(14, 27, 45));
  EXPECT_EQ(picker_->time(), QTime(14, 27));  // seconds are dropped
  EXPECT_EQ(picker_->hourButton()->text(), "2");
  EXPECT_EQ(picker_->minuteButton()->text(), "27");
  EXPECT_TRUE(picker_->pmButton()->isChecked());

  // Nine with PM checked is 9 + 12 = 21, and choosing the hour moves the dial on to the minutes.
  clickDial(9);  // in the afternoon the hour stays there
  EXPECT_EQ(picker_->time(), QTime(21, 27));
  EXPECT_EQ(picker_->mode(), TimePicker::Mode::minute);
  clickDial(5);
  EXPECT_EQ(picker_->time(), QTime(21, 5));
  EXPECT_EQ(picker_->mode(), TimePicker::Mode::minute);  // minutes stay on minutes
  QTest::mouseClick(picker_->amButton(), Qt::LeftButton);
  EXPECT_EQ(picker_->time(), QTime(9, 5));
  // The dial is still on minutes, so without this click the 12 would not be taken as an hour.
  QTest::mouseClick(picker_->hourButton(), Qt::LeftButton);
  clickDial(12);  // twelve in the morning is midnight
  EXPECT_EQ(picker_->time(), QTime(0, 5));
  // PM moves 0:05 by twelve hours to 12:05 and keeps the minutes.
  QTest::mouseClick(picker_->pmButton(), Qt::LeftButton);
  EXPECT_EQ(picker_->time(), QTime(12, 5));

  // A minute between the labels, by the angle.
  EXPECT_EQ(picker_->dialValueAt(picker_->dialPoint(43)), 43);
  QSignalSpy submitted(picker_.get(), &TimePicker::submitted);
  QSignalSpy cancelled(picker_.get(), &TimePicker::cancelled);
  QTest::mouseClick(picker_->confirmButton(), Qt::LeftButton);
  ASSERT_EQ(submitted.size(), 1);
  EXPECT_EQ(submitted[0][0].toTime(), QTime(12, 5));
  QTest::mouseClick(picker_->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(cancelled.size(), 1);
}

TEST(RangedDatePicker, DaysOutsideTheRangeCannotBeChosenAndTheArrowsStopAtItsEnds) {
  DatePicker picker({}, DatePicker::View::month, QDate(2000, 1, 15));
  // Selected before the range is set, so that setRange() has a selection to drop.
  picker.setSelectedDate(QDate(1999, 12, 20));
  picker.setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
  EXPECT_FALSE(picker.selectedDate().has_value());  // a selection outside is dropped
  picker.resize(300, 344);
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  EXPECT_FALSE(picker.previousButton()->isEnabled());

  const QRectF before = picker.dayRect(QDate(1999, 12, 31));  // shown, faded, on the first row
  ASSERT_FALSE(before.isEmpty());
  QTest::mouseClick(&picker, Qt::LeftButton, {}, before.center().toPoint());
  EXPECT_FALSE(picker.selectedDate().has_value());
  // The click on a faded day of December must not turn the page to that month either.
  EXPECT_EQ(picker.displayDate().month(), 1);
  QTest::mouseClick(&picker, Qt::LeftButton, {},
                    picker.dayRect(QDate(2000, 1, 1)).center().toPoint());
  EXPECT_EQ(picker.selectedDate(), QDate(2000, 1, 1));

  picker.setRange(QDate(2000, 1, 1), QDate(2000, 2, 1));
  picker.next();
  EXPECT_EQ(picker.displayDate().month(), 2);
  EXPECT_FALSE(picker.nextButton()->isEnabled());
  // Called directly, next() gets past the disabled button, so it has to stop at the last month
  // itself.
  picker.next();
  EXPECT_EQ(picker.displayDate().month(), 2);
  // 2 February is in the month shown but one day past the range, so the click leaves the earlier
  // selection.
  QTest::mouseClick(&picker, Qt::LeftButton, {},
                    picker.dayRect(QDate(2000, 2, 2)).center().toPoint());
  EXPECT_EQ(picker.selectedDate(), QDate(2000, 1, 1));
  QSignalSpy submitted(&picker, &DatePicker::submitted);
  picker.confirm();
  ASSERT_EQ(submitted.size(), 1);
  EXPECT_EQ(submitted[0][0].toDate(), QDate(2000, 1, 1));
}

}  // namespace
