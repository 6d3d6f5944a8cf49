// The calendar sources of the plan screens: which records become
// appointments, and what each appointment holds.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTimeZone>

#include "local_zone.h"
#include "model/db/json_value.h"
#include "model/function/date_text.h"
#include "view/plan/plan_data_source.h"

namespace {

// Turns hand-written JSON rows into stored values, hands lists of them to the two plan data
// sources and compares the appointments that come out. A row starts with its fields filled in, and
// a test replaces or removes those it is about before the row is converted. The appointments are
// expected in the order of the records, with unusable ones missing. The time arithmetic behind the
// spans is also checked on its own, against what QDateTime gives for the same local times.
vesko::Value record(const QJsonObject& json) {
  return storedFromJson(json);
}

// The date is a QJsonValue and not a string, so that a test can also pass null or a number.
QJsonObject row(const QString& id, const QJsonValue& date) {
  return QJsonObject{{"plan_id", id},
                     {"plan_date", date},
                     {"plan_name", "Rana Haddad"},
                     {"plan_note", "Visit"},
                     {"plan_by_id", "15"}};
}

TEST(PlanSource, EachPlanLastsOneHourFromItsLocalDate) {
  const QList<vesko::Value> plans{record(row("bare", "2026-03-02")),
                                  record(row("blank", "2026-03-02 10:30:00")),
                                  record(row("t", "2026-03-02T23:30"))};
  const my_plan_view::PlanDataSource source(plans);
  const auto& shown = source.appointments();
  ASSERT_EQ(shown.size(), 3u);
  // A date without a time starts at local midnight.
  EXPECT_EQ(shown[0].start, QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::LocalTime));
  EXPECT_EQ(shown[0].end, QDateTime(QDate(2026, 3, 2), QTime(1, 0), Qt::LocalTime));
  EXPECT_EQ(shown[1].start, QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::LocalTime));
  EXPECT_EQ(shown[1].end, QDateTime(QDate(2026, 3, 2), QTime(11, 30), Qt::LocalTime));
  // 23:30 plus one hour is 00:30 on 3 March, so the end must take its date along and not just its
  // time.
  EXPECT_EQ(shown[2].end, QDateTime(QDate(2026, 3, 3), QTime(0, 30), Qt::LocalTime));
  EXPECT_EQ(shown[0].subject, "Rana Haddad");
  EXPECT_EQ(shown[0].notes, "Visit");
  EXPECT_EQ(shown[0].id, "bare");
  EXPECT_TRUE(shown[0].location.isEmpty());
}

// The spans are worked out a day's offset at a time: on the days a zone
// changes its offset, and around them, they are the local date-times all the
// same.
TEST(PlanSource, SpansAreTheLocalDateTimesAlsoWhereTheOffsetChanges) {
  const LocalZone berlin("Europe/Berlin");
  // Berlin goes forward on 29 March 2026 and back on 25 October 2026; 1 July is an ordinary day.
  // 02:30 does not exist on the first and comes twice on the second, so the expected values are
  // left to QDateTime.
  const QDate days[] = {QDate(2026, 3, 28), QDate(2026, 3, 29), QDate(2026, 3, 30),
                        QDate(2026, 10, 24), QDate(2026, 10, 25), QDate(2026, 7, 1)};
  const QTime times[] = {QTime(0, 0), QTime(1, 30), QTime(2, 30), QTime(12, 0), QTime(23, 30)};
  // One object serves all the days, so nothing it keeps from one day may show in the next.
  LocalSpans spans;
  for (const QDate& day : days) {
    for (const QTime& time : times) {
      const QDateTime local(day, time, Qt::LocalTime);
      const auto [start, end] = spans.span(day, time, 3600);
      EXPECT_EQ(start, local) << qPrintable(local.toString(Qt::ISODate));
      // addSecs counts elapsed time: 01:30 on 29 March plus 3600 seconds is 03:30 local time,
      // because the hour from two to three is skipped.
      EXPECT_EQ(end, local.addSecs(3600)) << qPrintable(local.toString(Qt::ISODate));
      // Equal QDateTimes are equal instants, so the local date and time are compared separately.
      EXPECT_EQ(start.date(), local.date());
      EXPECT_EQ(start.time(), local.time());
    }
  }
}

// One bad record never blanks the calendar: it stays stored and is skipped.
TEST(PlanSource, RecordsWithoutAReadableDateOrANameAreLeftOut) {
  QJsonObject nameless = row("nameless", "2026-03-02");
  nameless.remove("plan_name");
  QJsonObject nullName = row("nullName", "2026-03-02");
  nullName.insert("plan_name", QJsonValue::Null);
  // Loses its note and its identifier and is still shown: those two come out as empty texts, while
  // a date and a name are required.
  QJsonObject noNote = row("noNote", "2026-03-04");
  noNote.remove("plan_note");
  noNote.remove("plan_id");
  const QList<vesko::Value> plans{record(row("dateless", QJsonValue::Null)),
                                  record(nameless),
                                  record(nullName),
                                  record(row("garbled", "next Tuesday")),
                                  record(row("badDay", "2026-02-30")),
                                  record(row("number", 20260302)),
                                  vesko::Value(std::string("not a map")),
                                  record(row("kept", "2026-03-03")),
                                  record(noNote)};
  const my_plan_view::PlanDataSource source(plans);
  const auto& shown = source.appointments();
  // Nine records go in; "kept" and the one without a note remain, in list order.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, "kept");
  EXPECT_TRUE(shown[1].id.isEmpty());
  EXPECT_TRUE(shown[1].notes.isEmpty());
}

TEST(PlanSource, TheTeamSourcePlacesEachPlanInItsPlannersZone) {
  QJsonObject zoned = row("z", "2026-03-02");
  zoned.insert("users_zone", "البصرة");
  const QList<vesko::Value> plans{record(zoned), record(row("none", "2026-03-03"))};
  const team_plan_view::PlanDataSource source(plans);
  const auto& shown = source.appointments();
  ASSERT_EQ(shown.size(), 2u);
  // The location is the record's users_zone; the second record has none and gets an empty one.
  EXPECT_EQ(shown[0].location, "البصرة");
  EXPECT_TRUE(shown[1].location.isEmpty());
  EXPECT_EQ(shown[1].end.toSecsSinceEpoch() - shown[1].start.toSecsSinceEpoch(), 3600);
}

}  // namespace
