// The event calendar's week and timeline-month views: where overlapping
// entries go, blocks and bars by start and end, only the cards in view, what
// taps and held presses give, and turning weeks and months; and the cards'
// text lines cut to their width. Dates are fixed through setToday.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "wait.h"
#include "widgets/calendar_card_line.h"
#include "widgets/calendar_index.h"
#include "widgets/calendar_placement.h"
#include "widgets/calendar_timeline_view.h"
#include "widgets/calendar_week_view.h"
#include "widgets/event_calendar.h"

namespace {

// With `minutes` at 0 the end equals the start, which the views take as an entry without an end. A
// null start stays null, and so does its end. The subject doubles as the id, so it should be
// unique within a test.
CalendarAppointment entry(const QString& subject, QDateTime start, int minutes) {
  CalendarAppointment appointment;
  appointment.start = start;
  appointment.end = minutes > 0 ? start.addSecs(minutes * 60) : start;
  appointment.subject = subject;
  appointment.id = subject;
  return appointment;
}

// Days of March 2026, where the 1st, 8th and 15th are Sundays. The 10th, used as today, is a
// Tuesday.
QDateTime on(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

// The rightmost column of `image` with ink on it, -1 for a blank image.
int rightmostInk(const QImage& image) {
  // Searches from the right, so the first hit is the answer. Faint edge pixels count too, as
  // anything above zero alpha is ink; the image therefore has to start out transparent.
  for (int x = image.width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qAlpha(image.pixel(x, y)) > 0) {
        return x;
      }
    }
  }
  return -1;
}

TEST(CalendarCardLine, ATextWiderThanItsRoomIsCutToItWithAnEllipsisAndDrawnWithinIt) {
  QFont font = QApplication::font();
  // A fixed pixel size keeps the widths apart from the screen's resolution. The line under test
  // and `metrics` have to use the same font, or the measurements below would not be comparable.
  font.setPixelSize(14);
  font.setBold(true);
  const QFontMetricsF metrics(font);
  const QString mark(QChar(0x2026));
  const struct {
    const char* name;
    QString text;
    bool leftToRight;
  } cases[] = {
      {"left to right", QStringLiteral("Follow up the pre-bounce of Al-Shifa drug store"), true},
      {"right to left", QStringLiteral("زيارة صيدلية العشار في البصرة"), false},
      {"mixed", QStringLiteral("Visit صيدلية العشار 12 at noon"), false},
  };
  for (const auto& each : cases) {
    const CalendarCardLine line(each.text, font);
    const qreal natural = line.naturalWidth();
    // Makes sure the fractions below really cut something: at 60 or less, four average characters
    // might already hold the text.
    ASSERT_GT(natural, 60) << each.name;
    // The first width leaves room to spare, so the text must come back unchanged. The others cut
    // it more and more, down to about four characters, where the ellipsis takes up a good part of
    // the room.
    for (const qreal width :
         {natural + 4, natural * 0.7, natural * 0.4, metrics.averageCharWidth() * 4}) {
      SCOPED_TRACE(testing::Message() << each.name << " at " << width);
      const QString shown = line.shownAt(width);
      if (width >= natural) {
        EXPECT_EQ(shown, each.text);
      } else {
        ASSERT_TRUE(shown.endsWith(mark)) << shown.toStdString();
        // A joining letter before the ellipsis keeps its form through a joiner.
        QString start = shown.chopped(1);
        if (start.endsWith(QChar(0x200D))) {
          start.chop(1);
        }
        // The cut is made at the end of the text in reading order, so the rest is a beginning of
        // the original for right-to-left text as well.
        EXPECT_TRUE(each.text.startsWith(start)) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), width + 0.5) << shown.toStdString();
        // Left out for Arabic, whose letters change shape with their neighbours, so that adding
        // one letter does not simply add its width.
        if (each.leftToRight) {
          // As much of the text as fits: one more character would not.
          const QString longer = each.text.left(start.size() + 1) + mark;
          EXPECT_GT(metrics.horizontalAdvance(longer), width - 0.5) << shown.toStdString();
        }
      }
      // Drawn, it leaves no ink past its width (at the left edge 10 of the image).
      QImage image(static_cast<int>(natural) + 60, 40, QImage::Format_ARGB32_Premultiplied);
      // A new QImage holds undefined pixels, which `rightmostInk` could take for ink. The image is
      // 60 wider than the whole text, so ink that ran past its width would still land in it and be
      // found.
      image.fill(Qt::transparent);
      {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        line.draw(painter, QPointF(10, 8), width);
      }
      const int right = rightmostInk(image);
      // The first check shows that something was drawn at all. The second allows one pixel beyond
      // the width for smoothed glyph edges.
      EXPECT_GT(right, 10);
      EXPECT_LE(right, 10 + width + 1);
    }
  }
}

// Windows of a week found by moments: a long entry begun days before reaches
// in, a short one before does not, ties keep the list's order.
TEST(IndexedAppointments, AWindowFindsEveryEntryThatReachesIntoItInTheListsOrder) {
  // The window runs from the 8th to the 15th, both at 00:00. The long entry begins on the 2nd but
  // lasts 8 days, to the 10th at 9:00, so it reaches in, while the short one on the 7th ends
  // before. The one at 23:30 on the 14th begins inside. An entry at exactly 00:00 on the 15th is
  // out, as the end does not belong to the window, and one without a start is not found.
  const IndexedAppointments index(
      {entry("inside late", on(10, 15), 60), entry("long, begun before", on(2, 9), 8 * 24 * 60),
       entry("short, before", on(7, 9), 60), entry("inside early", on(10, 8), 60),
       entry("no start", {}, 60), entry("across the end", on(14, 23, 30), 60),
       entry("after", on(15, 0), 60)});
  const qint64 from = QDateTime(QDate(2026, 3, 8), QTime(0, 0)).toMSecsSinceEpoch();
  const qint64 to = QDateTime(QDate(2026, 3, 15), QTime(0, 0)).toMSecsSinceEpoch();
  QStringList found;
  // `index` is the position in the index's own list of appointments, not in the result.
  for (const IndexedAppointments::Span& each : index.overlapping(from, to)) {
    found << index.appointments()[static_cast<std::size_t>(each.index)].subject;
  }
  // List order, not time order: the entry at 15:00 on the 10th comes before the one at 8:00 the
  // same day.
  EXPECT_EQ(found,
            (QStringList{"inside late", "long, begun before", "inside early", "across the end"}));
}

TEST(CalendarPlacement, OverlapsShareTheirClustersWidthOrStackInRows) {
  // `lanes` gives for each span its lane and how many lanes its cluster has, `rows` the row it
  // takes when stacked, both in the order the spans were given. In "three at once" the longest, 0
  // to 20, starts first and takes lane 0, 5 to 10 takes lane 1 and 8 to 9 lane 2, which in input
  // order reads 1, 0, 2. Spans that merely touch, as 0 to 30 and 30 to 60, do not overlap.
  const struct {
    const char* name;
    std::vector<CalendarSpan> spans;
    std::vector<std::pair<int, int>> lanes;  // lane, lanes
    std::vector<int> rows;
  } cases[] = {
      {"apart", {{0, 30}, {30, 60}}, {{0, 1}, {0, 1}}, {0, 0}},
      {"overlapping", {{0, 30}, {15, 45}}, {{0, 2}, {1, 2}}, {0, 1}},
      // A chain of overlaps is one cluster; a freed lane is taken again.
      {"chain", {{0, 30}, {20, 50}, {40, 70}}, {{0, 2}, {1, 2}, {0, 2}}, {0, 1, 0}},
      // Equal starts: the longer goes first, whatever the order given.
      {"equal starts", {{0, 10}, {0, 60}}, {{1, 2}, {0, 2}}, {1, 0}},
      {"three at once", {{5, 10}, {0, 20}, {8, 9}}, {{1, 3}, {0, 3}, {2, 3}}, {1, 0, 2}},
      {"none", {}, {}, {}},
  };
  for (const auto& each : cases) {
    const std::vector<CalendarLane> lanes = sideBySideLanes(each.spans);
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(lanes.size(), each.lanes.size()) << each.name;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
      EXPECT_EQ(lanes[i].lane, each.lanes[i].first) << each.name << " " << i;
      EXPECT_EQ(lanes[i].lanes, each.lanes[i].second) << each.name << " " << i;
    }
    EXPECT_EQ(stackedRows(each.spans), each.rows) << each.name;
  }
}

// Runs a real calendar widget with round measures, so that positions can be worked out by hand,
// and with a builder whose cards the tests can find again by object name.
class CalendarViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.views = {EventCalendar::View::month, EventCalendar::View::week,
                       EventCalendar::View::schedule, EventCalendar::View::timelineMonth};
    // Short, so that a held press costs the test little time.
    settings_.longPressMs = 60;
    // 60 pixels an hour make one pixel a minute: 10:30 lies at 630.
    settings_.weekHourHeight = 60;
    settings_.timelineDayWidth = 100;
    settings_.timelineRowHeight = 50;
  }

  // Sets the dates and entries first, shows the calendar at its final size and then turns to the
  // wanted view, letting events run after both steps so the layout is done on return. The
  // reference holds until the next call, which replaces the calendar.
  EventCalendar& make(std::vector<CalendarAppointment> appointments,
                      EventCalendar::View view,
                      QDate today = QDate(2026, 3, 10)) {
    calendar_ = std::make_unique<EventCalendar>(settings_);
    calendar_->setItemBuilder([this](const CalendarAppointment& appointment) -> QWidget* {
      // Counts the cards made, which lets a test see whether scrolling builds more than it should.
      ++built_;
      auto* card = new QWidget;
      auto* text = new QLabel(appointment.subject, card);
      text->setObjectName("text");
      auto* button = new QToolButton(card);
      button->setObjectName("button");
      button->setGeometry(0, 0, 12, 12);
      return card;
    });
    calendar_->setToday(today);
    calendar_->setSelectedDate(today);
    calendar_->setDisplayDate(today);
    calendar_->setAppointments(std::move(appointments));
    calendar_->resize(760, 700);
    calendar_->show();
    QApplication::processEvents();
    calendar_->setView(view);
    QApplication::processEvents();
    return *calendar_;
  }

  // The placements of a page by subject.
  static QRect placedRect(const EventCalendar& calendar,
                          const CalendarCanvas& page,
                          const QString& subject) {
    // `appointment` is a position in the calendar's own list. An entry with several blocks gives
    // its first one here, and an entry that is not placed gives a null rectangle, which the tests
    // use to check for absence.
    for (const CalendarCanvas::Placed& each : page.placed()) {
      if (calendar.appointments()[static_cast<std::size_t>(each.appointment)].subject == subject) {
        return each.rect;
      }
    }
    return {};
  }
  // Lists the entries that have a card at the moment, which can be fewer than those placed on the
  // page.
  static QStringList shown(const EventCalendar& calendar) {
    QStringList texts;
    for (QWidget* card : calendar.itemWidgets()) {
      texts << card->findChild<QLabel*>("text")->text();
    }
    return texts;
  }

  EventCalendar::Settings settings_;
  std::unique_ptr<EventCalendar> calendar_;
  int built_ = 0;
};

TEST_F(CalendarViewsTest, TheWeekPlacesBlocksByStartAndEndAndOverlapsSideBySide) {
  // Two entries that overlap on Tuesday, one without an end, one running from 23:45 to 00:15, and
  // one on Sunday the 15th, which belongs to the following week.
  EventCalendar& calendar =
      make({entry("hour", on(10, 10), 60), entry("overlap", on(10, 10, 30), 30),
            entry("no end", on(12, 7), 0), entry("midnight", on(13, 23, 45), 30),
            entry("next week", on(15, 9), 60)},
           EventCalendar::View::week);
  CalendarWeekView& week = *calendar.weekView();
  EXPECT_EQ(calendar.weekShown(), QDate(2026, 3, 8));  // the Sunday of today's week
  EXPECT_EQ(calendar.headerText(), "Mar, 2026");
  const QRect tuesday = week.dayColumn(QDate(2026, 3, 10));

  const QRect hour = placedRect(calendar, week, "hour");
  const QRect overlap = placedRect(calendar, week, "overlap");
  // At 60 pixels an hour, 10:00 lies 600 down and an hour is 60 high. The tolerances leave room
  // for the small gaps around a block.
  EXPECT_NEAR(hour.top(), 10 * 60, 2);
  EXPECT_NEAR(hour.height(), 60, 3);
  EXPECT_NEAR(overlap.top(), 10 * 60 + 30, 2);
  // Side by side, half of Tuesday's column each.
  EXPECT_TRUE(tuesday.contains(hour.center()) && tuesday.contains(overlap.center()));
  EXPECT_LT(hour.right(), overlap.left());
  EXPECT_NEAR(hour.width(), tuesday.width() / 2, 4);
  EXPECT_NEAR(overlap.width(), hour.width(), 2);
  // Without an end, 30 minutes; across midnight, a block in each day.
  EXPECT_NEAR(placedRect(calendar, week, "no end").height(), 30, 3);
  // Counted over the placements because `placedRect` would stop at the first of the two blocks.
  int midnight = 0;
  for (const CalendarCanvas::Placed& each : week.placed()) {
    midnight +=
        calendar.appointments()[static_cast<std::size_t>(each.appointment)].subject == "midnight";
  }
  EXPECT_EQ(midnight, 2);
  EXPECT_TRUE(placedRect(calendar, week, "next week").isNull());

  // The next week, and back; the header follows the month of most of the week.
  calendar.nextButton()->click();
  EXPECT_EQ(calendar.weekShown(), QDate(2026, 3, 15));
  EXPECT_FALSE(placedRect(calendar, week, "next week").isNull());
  // The 29th is a Sunday whose week has three days in March and four in April, hence the April
  // header. Two steps back pass the 22nd and reach the 15th, a week wholly in March.
  calendar.setDisplayDate(QDate(2026, 3, 29));
  EXPECT_EQ(calendar.headerText(), "Apr, 2026");  // Mar 29 to Apr 4
  calendar.previousButton()->click();
  calendar.previousButton()->click();
  EXPECT_EQ(calendar.weekShown(), QDate(2026, 3, 15));
  EXPECT_EQ(calendar.headerText(), "Mar, 2026");
}

TEST_F(CalendarViewsTest, APressOnABlockGivesItsEntryAndAHeldPressOnAnHourItsDay) {
  EventCalendar& calendar = make({entry("hour", on(10, 10), 60)}, EventCalendar::View::week);
  CalendarWeekView& week = *calendar.weekView();
  // Brings Tuesday into view, since an entry out of view need not have a card to click on.
  week.revealDay(QDate(2026, 3, 10));
  QApplication::processEvents();
  QSignalSpy tapped(&calendar, &EventCalendar::appointmentTapped);
  QSignalSpy held(&calendar, &EventCalendar::dateLongPressed);
  // Fatal, as `first()` below needs a list that is not empty.
  ASSERT_EQ(shown(calendar), QStringList{"hour"});
  QWidget* card = calendar.itemWidgets().first();
  EXPECT_EQ(calendar.appointmentOf(card), 0);
  QTest::mouseClick(card->findChild<QLabel*>("text"), Qt::LeftButton);
  EXPECT_EQ(tapped.size(), 1);
  QTest::mouseClick(card->findChild<QToolButton*>("button"), Qt::LeftButton);
  EXPECT_EQ(tapped.size(), 1);  // the card's button takes its own click

  // An empty hour: a tap gives nothing, a held press the day.
  const QRect thursday = week.dayColumn(QDate(2026, 3, 12));
  // Near the top of the viewport in Thursday's column, a day without entries.
  const QPoint at(thursday.center().x(), 20);
  QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at);
  QTest::mousePress(week.viewport(), Qt::LeftButton, {}, at);
  // The button stays down until the signal arrives. The result is not checked here; the count of 1
  // below fails if the signal did not come, and also if the short click before had counted as a
  // held press.
  runUntil([&] { return !held.isEmpty(); });
  QTest::mouseRelease(week.viewport(), Qt::LeftButton, {}, at);
  // Letting go after the held press is not taken for a tap either.
  EXPECT_EQ(tapped.size(), 1);
  ASSERT_EQ(held.size(), 1);
  EXPECT_EQ(held[0][0].toDate(), QDate(2026, 3, 12));
}

TEST_F(CalendarViewsTest, TheTimelineRunsBarsAcrossTheirDaysAndStacksOverlapsInRows) {
  // "three days" runs 71 hours from the 3rd at 00:00 to the 5th at 23:00, so it touches three day
  // columns and stops short of a fourth.
  EventCalendar& calendar =
      make({entry("first", on(10, 10), 30), entry("second", on(10, 10, 15), 30),
            entry("three days", on(3, 0), 3 * 24 * 60 - 60), entry("late", on(10, 23), 30),
            entry("April", QDateTime(QDate(2026, 4, 2), QTime(9, 0)), 30)},
           EventCalendar::View::timelineMonth);
  CalendarTimelineView& timeline = *calendar.timeline();
  EXPECT_EQ(timeline.month(), QDate(2026, 3, 1));
  EXPECT_EQ(timeline.contentSize().width(), 31 * 100);
  // Today's column starts the view.
  EXPECT_EQ(timeline.horizontalScrollBar()->value(), 9 * 100);

  // A bar fills the whole column of its day however short its entry is: 30 minutes give about 100
  // pixels. "late" at 23:00 therefore needs a row of its own, though its hours meet neither of the
  // others.
  const QRect first = placedRect(calendar, timeline, "first");
  const QRect second = placedRect(calendar, timeline, "second");
  const QRect late = placedRect(calendar, timeline, "late");
  EXPECT_EQ(first.left(), second.left());
  EXPECT_LT(first.bottom(), second.top());
  EXPECT_LT(second.bottom(), late.top());  // the same day: a third row
  EXPECT_NEAR(first.width(), 100, 8);
  const QRect threeDays = placedRect(calendar, timeline, "three days");
  // The 3rd begins after two columns, at 200, and the bar spans three.
  EXPECT_NEAR(threeDays.left(), 2 * 100, 4);
  EXPECT_NEAR(threeDays.width(), 3 * 100, 8);
  EXPECT_TRUE(placedRect(calendar, timeline, "April").isNull());

  calendar.nextButton()->click();
  EXPECT_EQ(timeline.month(), QDate(2026, 4, 1));
  EXPECT_EQ(calendar.headerText(), "Apr, 2026");
  // Today is not in April, so the view starts at the first of the month.
  EXPECT_EQ(timeline.horizontalScrollBar()->value(), 0);
  EXPECT_FALSE(placedRect(calendar, timeline, "April").isNull());
}

TEST_F(CalendarViewsTest, OnlyTheBlocksAndBarsInViewHaveCards) {
  std::vector<CalendarAppointment> many;
  for (int i = 0; i < 500; ++i) {
    // Spread over the 31 days, this gives 16 or 17 entries a day. At 50 pixels a row, 17 rows take
    // 850, more than the calendar's height of 700, so the page scrolls both ways.
    many.push_back(entry(QString::number(i), on(1 + i % 31, i % 24, (i * 7) % 60), 30));
  }
  EventCalendar& calendar = make(many, EventCalendar::View::timelineMonth);
  CalendarTimelineView& timeline = *calendar.timeline();
  // An upper bound on the cards in view: 7 + 2 columns by 14 + 2 rows, 144 in all. The two extra
  // allow for columns and rows cut at the edges. It stays well below the 500 entries.
  const int room = (760 / 100 + 2) * (700 / 50 + 2);
  EXPECT_GE(calendar.itemWidgets().size(), 1);
  EXPECT_LE(calendar.itemWidgets().size(), room);
  timeline.horizontalScrollBar()->setValue(timeline.horizontalScrollBar()->maximum());
  timeline.verticalScrollBar()->setValue(timeline.verticalScrollBar()->maximum());
  QApplication::processEvents();
  // Carries out pending deferred deletions, so that cards released that way no longer count among
  // the viewport's children.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LE(timeline.viewport()->findChildren<QLabel*>("text").size(), room);
  for (QWidget* card : calendar.itemWidgets()) {
    // Goes from the card back to its placement; a card without one would give null, and the next
    // line uses the pointer.
    const CalendarCanvas::Placed* placed = timeline.placedAt(timeline.placedOfItem(card));
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->rect.intersects(timeline.visibleContent()));
  }

  calendar.setView(EventCalendar::View::week);
  QApplication::processEvents();
  CalendarWeekView& week = *calendar.weekView();
  // Taken after the week has been laid out, so the difference below counts just the cards built by
  // scrolling. Building more than one for each placement would mean that cards were made and
  // thrown away again.
  const int before = built_;
  week.verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LT(week.viewport()->findChildren<QLabel*>("text").size(),
            static_cast<int>(week.placed().size()));
  EXPECT_LE(built_ - before, static_cast<int>(week.placed().size()));
}

TEST_F(CalendarViewsTest, SwitchingAmongTheFourViewsKeepsTheMonth) {
  // The entry lies on Wednesday, 17 June, while today and the selected day stay in March, so
  // neither of them can pick the week shown.
  EventCalendar& calendar = make({entry("June", QDateTime(QDate(2026, 6, 17), QTime(9, 0)), 30)},
                                 EventCalendar::View::month);
  calendar.setDisplayDate(QDate(2026, 6, 1));
  calendar.viewButton(EventCalendar::View::week)->click();
  // 1 June is a Monday, so its week begins on the last Sunday of May. Six of its seven days are in
  // June, which decides the header.
  EXPECT_EQ(calendar.weekShown(), QDate(2026, 5, 31));  // the month's first week
  EXPECT_EQ(calendar.headerText(), "Jun, 2026");
  calendar.viewButton(EventCalendar::View::timelineMonth)->click();
  EXPECT_EQ(calendar.timeline()->month(), QDate(2026, 6, 1));
  // The 17th begins 1600 pixels into the month, more than twice the width of the calendar, and a
  // bar out of view would have no card to list.
  calendar.timeline()->revealDay(QDate(2026, 6, 17));
  QApplication::processEvents();
  EXPECT_EQ(shown(calendar), QStringList{"June"});
  calendar.viewButton(EventCalendar::View::schedule)->click();
  EXPECT_EQ(calendar.headerText(), "Jun, 2026");
  EXPECT_EQ(shown(calendar), QStringList{"June"});
  calendar.viewButton(EventCalendar::View::month)->click();
  EXPECT_EQ(calendar.displayDate(), QDate(2026, 6, 1));
  // A selected day of the month opens its own week.
  calendar.setSelectedDate(QDate(2026, 6, 17));
  // Resized while another view shows, a page shows at the new size.
  calendar.resize(600, 640);
  QApplication::processEvents();
  calendar.viewButton(EventCalendar::View::week)->click();
  // The Sunday of the week that holds the 17th, in place of the month's first week as before.
  EXPECT_EQ(calendar.weekShown(), QDate(2026, 6, 14));
  EXPECT_EQ(shown(calendar), QStringList{"June"});
  CalendarWeekView& week = *calendar.weekView();
  EXPECT_EQ(week.width(), calendar.width());
  EXPECT_TRUE(week.isVisible());
  const QRect wednesday = week.dayColumn(QDate(2026, 6, 17));
  // Seven columns share the viewport's width; the tolerance covers rounding to whole pixels.
  // Columns kept from the old width of 760 would fail here.
  EXPECT_NEAR(wednesday.width(), week.viewport()->width() / 7.0, 1);
  EXPECT_TRUE(wednesday.contains(placedRect(calendar, week, "June").center()));
  EXPECT_FALSE(calendar.timeline()->isVisible());
}

}  // namespace
