// The range picker opened on March 2024, clicked with the mouse.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "widgets/date_range_picker.h"

namespace {

// Fixes year and month, so the cases can be written as bare day numbers.
QDate march(int day) {
  return QDate(2024, 3, day);
}

class DateRangePickerTest : public ::testing::Test {
 protected:
  // Replaces any picker opened before, so a loop can call it for a fresh one. Spies must be
  // created after it, as they watch one particular object. A failed assertion in here leaves this
  // helper, not the calling test.
  void open(QString start = {}, QString end = {}) {
    picker_ = std::make_unique<DateRangePicker>(DateRangePicker::Look{}, march(15),
                                                std::move(start), std::move(end));
    picker_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker_.get()));
  }

  // The day has to be on the page now shown, which may include days of a neighbouring month. The
  // emptiness check stops a missing day from turning into a click somewhere else.
  void click(QDate day) {
    const QRectF cell = picker_->dayRect(day);
    ASSERT_FALSE(cell.isEmpty()) << day.toString(Qt::ISODate).toStdString();
    QTest::mouseClick(picker_.get(), Qt::LeftButton, {}, cell.center().toPoint());
  }

  std::unique_ptr<DateRangePicker> picker_;
};

TEST_F(DateRangePickerTest, ClicksMakeThePendingPair) {
  // A range is complete at its second click, and the pair is stored in date order. A third click
  // begins a new range without touching the stored pair: {3, 5, 10} still gives 3 to 5 and one
  // signal, while {3, 5, 10, 12} gives 10 to 12 and two.
  struct Case {
    const char* name;
    std::vector<int> days;  // of March, in click order
    QString start;
    QString end;
    int ranges;  // rangeSelected signals
  };
  const Case cases[] = {
      {"first, then last", {3, 5}, "2024-03-03", "2024-03-05", 1},
      {"last first: swapped", {5, 3}, "2024-03-03", "2024-03-05", 1},
      {"the 1st to the 31st", {1, 31}, "2024-03-01", "2024-03-31", 1},
      {"one day twice", {4, 4}, "2024-03-04", "2024-03-04", 1},
      {"a first day alone", {3}, "", "", 0},
      {"a third click starts over, the pair stays", {3, 5, 10}, "2024-03-03", "2024-03-05", 1},
      {"two ranges: the second wins", {3, 5, 10, 12}, "2024-03-10", "2024-03-12", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    QSignalSpy ranges(picker_.get(), &DateRangePicker::rangeSelected);
    QSignalSpy submitted(picker_.get(), &DateRangePicker::submitted);
    for (int day : c.days) {
      click(march(day));
    }
    EXPECT_EQ(picker_->pendingStart(), c.start);
    EXPECT_EQ(picker_->pendingEnd(), c.end);
    EXPECT_EQ(ranges.count(), c.ranges);
    // Confirming must send the stored pair, not the days in progress, and do so exactly once.
    QTest::mouseClick(picker_->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted.at(0).at(0).toString(), c.start);
    EXPECT_EQ(submitted.at(0).at(1).toString(), c.end);
  }
}

// Two states are kept apart: rangeStart and rangeEnd follow the clicks, while the submitted pair
// changes when a range is complete. One click on the 20th therefore leaves January's pair to be
// submitted.
TEST_F(DateRangePickerTest, IncompleteRangeKeepsThePairItWasGiven) {
  open(QStringLiteral("2024-01-02"), QStringLiteral("2024-01-09"));
  QSignalSpy submitted(picker_.get(), &DateRangePicker::submitted);
  click(march(20));
  EXPECT_EQ(picker_->rangeStart(), march(20));
  EXPECT_EQ(picker_->rangeEnd(), std::nullopt);
  QTest::mouseClick(picker_->confirmButton(), Qt::LeftButton);
  ASSERT_EQ(submitted.count(), 1);
  EXPECT_EQ(submitted.at(0).at(0).toString(), "2024-01-02");
  EXPECT_EQ(submitted.at(0).at(1).toString(), "2024-01-09");
}

// The range is complete before the cancel, so a pair exists and must still not be submitted.
TEST_F(DateRangePickerTest, CancelReportsNoPair) {
  open();
  QSignalSpy submitted(picker_.get(), &DateRangePicker::submitted);
  QSignalSpy cancelled(picker_.get(), &DateRangePicker::cancelled);
  click(march(3));
  click(march(5));
  QTest::mouseClick(picker_->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(submitted.count(), 0);
  EXPECT_EQ(picker_->cancelButton()->text(), "Cancel");
  EXPECT_EQ(picker_->confirmButton()->text(), "OK");
}

TEST_F(DateRangePickerTest, MonthPageFromSunday) {
  open();
  EXPECT_EQ(picker_->headerText(), "March 2024");
  EXPECT_EQ(picker_->size(), QSize(300, 344));
  // 1 March 2024 is a Friday: the page starts on Sunday 25 February.
  const QRectF first = picker_->dayRect(QDate(2024, 2, 25));
  // The first week runs from 25 February to 2 March, so the 1st shares its row further right, and
  // Sunday the 3rd starts the next row in the same column.
  ASSERT_FALSE(first.isEmpty());
  EXPECT_LT(first.left(), picker_->dayRect(march(1)).left());
  EXPECT_EQ(first.top(), picker_->dayRect(march(1)).top());
  EXPECT_EQ(picker_->dayRect(march(3)).left(), first.left());
  EXPECT_GT(picker_->dayRect(march(3)).top(), first.top());
}

// Turning the page must keep the first day, so that 28 March can pair with 3 April. Two steps back
// from April then reach February.
TEST_F(DateRangePickerTest, RangeOverTwoMonths) {
  open();
  click(march(28));
  picker_->next();
  EXPECT_EQ(picker_->headerText(), "April 2024");
  click(QDate(2024, 4, 3));
  EXPECT_EQ(picker_->pendingStart(), "2024-03-28");
  EXPECT_EQ(picker_->pendingEnd(), "2024-04-03");
  picker_->previous();
  picker_->previous();
  EXPECT_EQ(picker_->headerText(), "February 2024");
}

// The click on 2 April does two things at once: it completes the range begun on 30 March and moves
// the picker to April.
TEST_F(DateRangePickerTest, DayOfTheNextMonthTurnsThePage) {
  open();
  click(march(30));
  click(QDate(2024, 4, 2));  // shown muted on the March page
  EXPECT_EQ(picker_->headerText(), "April 2024");
  EXPECT_EQ(picker_->pendingEnd(), "2024-04-02");
}

}  // namespace
