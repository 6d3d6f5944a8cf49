// The report and representative records, the backend's date texts, and the
// grid's cells of a report.
#include <gtest/gtest.h>

#include <QLocale>

#include "control/crud_error.h"
#include "control/report/database_by_date_table.h"
#include "model/class/daily_report_model.h"
#include "model/class/user_model.h"
#include "model/function/date_text.h"
#include "report_db_fixture.h"

namespace {

// A row of the table below. An accepted text is compared down to the millisecond, so a cut or
// padded fraction shows up.
struct DateCase {
  const char* what;
  const char* text;
  const char* local;  // "yyyy-MM-dd HH:mm:ss.zzz"; "" when no date
};

class DateTexts : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTexts, ReadInLocalTime) {
  const DateCase& c = GetParam();
  const std::optional<QDateTime> read = parseDateText(QString::fromLatin1(c.text));
  // An empty expected text marks a row that must be refused. The return keeps the checks further
  // down from reading an empty optional.
  if (QByteArray(c.local).isEmpty()) {
    EXPECT_FALSE(read.has_value());
    return;
  }
  ASSERT_TRUE(read.has_value());
  // The texts name no time zone. A result in UTC could print the same digits and pass the
  // comparison below, so the time spec is checked by itself.
  EXPECT_EQ(read->timeSpec(), Qt::LocalTime);
  EXPECT_EQ(read->toString("yyyy-MM-dd HH:mm:ss.zzz"), QString::fromLatin1(c.local));
}

// Fractions are cut, not rounded: .987654 gives 987 ms where rounding would give 988, and .5 is
// filled up to 500. A day that does not exist is refused and not rolled over, so 2023-02-29 does
// not become 1 March. Text left over after a good date and time refuses the whole.
INSTANTIATE_TEST_SUITE_P(
    Table,
    DateTexts,
    ::testing::Values(DateCase{"date", "2024-03-05", "2024-03-05 00:00:00.000"},
                      DateCase{"date and time", "2024-03-05 23:59:59", "2024-03-05 23:59:59.000"},
                      DateCase{"without seconds", "2024-03-05 08:15", "2024-03-05 08:15:00.000"},
                      DateCase{"with T", "2024-03-05T08:15:30", "2024-03-05 08:15:30.000"},
                      DateCase{"fraction", "2024-03-06 12:00:01.987654", "2024-03-06 12:00:01.987"},
                      DateCase{"short fraction", "2024-03-06T12:00:01.5",
                               "2024-03-06 12:00:01.500"},
                      DateCase{"leap day", "2024-02-29", "2024-02-29 00:00:00.000"},
                      DateCase{"no leap day", "2023-02-29", ""},
                      DateCase{"month 13", "2024-13-01", ""},
                      DateCase{"hour 24", "2024-03-05 24:00:00", ""},
                      DateCase{"one digit month", "2024-3-5", ""},
                      DateCase{"words", "tomorrow", ""},
                      DateCase{"empty", "", ""},
                      DateCase{"trailing text", "2024-03-05 10:00:00 pm", ""}),
    CaseName());

TEST(DateWriting, EnglishMonthsAndWesternDigitsWhateverTheLocale) {
  // The default locale holds for the whole process, and this one may bring its own month names and
  // digits. The date has one-digit parts, so the zero padding is checked too: 9:05:07 must give
  // 09:05:07.
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Iraq));
  const QDateTime time(QDate(2024, 3, 5), QTime(9, 5, 7));
  EXPECT_EQ(monthText(time.date()), "Mar, 2024");
  EXPECT_EQ(dateText(time.date()), "2024-03-05");
  EXPECT_EQ(dateTimeText(time), "2024-03-05 09:05:07");
  // Put back for the tests that follow in the same process. The checks above are EXPECT and not
  // ASSERT, so a mismatch does not skip this line.
  QLocale::setDefault(QLocale::c());
}

TEST(DailyReportRecord, ReadsEveryMemberAndWritesThemBack) {
  // The row builder fills in what is not given here, such as the doctor id 512 and the zone
  // checked below.
  QJsonObject row = reportRow(12, "Dr. Ali Hassan", 7, "2024-03-05", "2024-03-06 12:00:01");
  row["report_issue_description"] = "Needs samples";
  row["report_note"] = "Call back";
  row["report_visited_type"] = "Online";
  const DailyReportModel report = DailyReportModel::fromJson(row);
  EXPECT_EQ(report.reportId, 12);
  EXPECT_EQ(report.drId, 512);
  EXPECT_EQ(report.usersId, 7);
  EXPECT_EQ(report.reportTimestamp, QDateTime(QDate(2024, 3, 6), QTime(12, 0, 1)));
  // The field date has no time of day, so it is read as midnight local time.
  EXPECT_EQ(report.reportFieldate, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  EXPECT_EQ(report.reportZone, "البصرة");
  EXPECT_EQ(report.reportVisitedType, "Online");

  const QJsonObject written = report.toJson();
  EXPECT_EQ(written.size(), 20);
  // The timestamp came in with a space and no fraction but is written with T and milliseconds. The
  // reader must take both forms, or the round trip below would fail.
  EXPECT_EQ(written["report_timestamp"].toString(), "2024-03-06T12:00:01.000");
  EXPECT_EQ(written["report_fieldate"].toString(), "2024-03-05");
  EXPECT_EQ(DailyReportModel::fromJson(written), report);
}

TEST(DailyReportRecord, MissingAndNullMembersAreAbsent) {
  // One member is null and the others, such as the id, are missing. Both kinds must give an empty
  // optional and no error.
  const DailyReportModel report = DailyReportModel::fromJson(
      QJsonObject{{"report_zone", "النجف"}, {"report_timestamp", QJsonValue::Null}});
  EXPECT_EQ(report.reportZone, "النجف");
  EXPECT_FALSE(report.reportTimestamp.has_value());
  EXPECT_FALSE(report.reportId.has_value());
  const QJsonObject written = report.toJson();
  // A key that is not in the object would read as undefined, for which isNull() is false. So these
  // two lines also prove that absent values are written as explicit nulls.
  EXPECT_TRUE(written["report_timestamp"].isNull());
  EXPECT_TRUE(written["report_fieldate"].isNull());
  EXPECT_EQ(DailyReportModel::fromJson(written), report);
}

TEST(DailyReportRecord, UnreadableRowsAreRefused) {
  // Some values have the wrong JSON type, such as a number for a date or a text for an id. Others
  // have the right type but an unusable value: 30 February, or 7.5 as a whole-number id.
  const QList<QPair<const char*, QJsonValue>> bad{{"report_timestamp", "yesterday"},
                                                  {"report_fieldate", "2024-02-30"},
                                                  {"report_fieldate", 20240305},
                                                  {"report_id", "12"},
                                                  {"users_id", 7.5},
                                                  {"report_drname", 3}};
  for (const auto& [key, value] : bad) {
    // Built anew for each pair, so the row has a single bad member and the error can come from
    // nothing else.
    QJsonObject row = reportRow(1, "Dr. Ali Hassan", 7);
    row[key] = value;
    EXPECT_THROW(DailyReportModel::fromJson(row), RequestError) << key;
  }
}

// Stricter than the report record: there a null or missing member is allowed, here either one
// throws.
TEST(UserRecord, EveryMemberMustBePresentWithItsType) {
  const QJsonObject row{
      {"report_usersname", "Hussein Ali"}, {"users_id", 9}, {"last_date", "2024-03-05"}};
  const UserModel user = UserModel::fromJson(row);
  EXPECT_EQ(user.reportUsersname, "Hussein Ali");
  EXPECT_EQ(user.usersId, 9);
  EXPECT_EQ(user.lastDate, "2024-03-05");
  EXPECT_EQ(UserModel::fromJson(user.toJson()), user);
  for (const char* key : {"report_usersname", "users_id", "last_date"}) {
    QJsonObject nulled = row;
    nulled[key] = QJsonValue::Null;
    EXPECT_THROW(UserModel::fromJson(nulled), RequestError) << key;
    QJsonObject missing = row;
    missing.remove(key);
    EXPECT_THROW(UserModel::fromJson(missing), RequestError) << key;
  }
  // An id given as text is refused, even when the text is a plain number.
  QJsonObject textId = row;
  textId["users_id"] = "9";
  EXPECT_THROW(UserModel::fromJson(textId), RequestError);
}

TEST(ReportCells, NineteenNamedCellsWithTheirReplacements) {
  // The timestamp has a fraction of .25 that its cell must drop.
  QJsonObject row = reportRow(12, "Dr. Ali Hassan", 7, "2024-03-05", "2024-03-06 12:00:01.25");
  const DatabaseByDateTable table({DailyReportModel::fromJson(row)}, "DemoPharma");
  // ASSERT, because the cell checks below need these columns and the row to exist.
  ASSERT_EQ(table.columnCount(), 19);
  ASSERT_EQ(table.rowCount(), 1);
  const QStringList titles{
      "Dr ID",      "Report ID",    "Timestamp",    "Field Date", "Dr Name",           "Class",
      "Speciality", "Pharmacy",     "Region",       "Zone",       "Sequence of visit", "Items",
      "Response",   "Visited Type", "Visited With", "Needs",      "Issue Description", "Notes",
      "User ID"};
  QStringList shownTitles;
  QStringList hidden;
  // Titles are gathered for hidden columns too, so their full order is compared. Hidden columns
  // are gathered by name, which is the key for cellText() and differs from the title:
  // "visitedType" against "Visited Type".
  for (const DataGridColumn& column : table.columns()) {
    shownTitles << column.title;
    if (!column.shown) {
      hidden << column.name;
    }
  }
  EXPECT_EQ(shownTitles, titles);
  EXPECT_EQ(hidden, QStringList({"dr id", "report id", "visitedType", "user id"}));
  // "Not Set", "No Issue" and "No Notes" are the replacement texts shown for values the report
  // lacks.
  const QList<QPair<const char*, const char*>> cells{
      {"dr id", "512"},
      {"report id", "12"},
      {"timestamp", "2024-03-06 12:00:01"},
      {"time", "2024-03-05"},
      {"name", "Dr. Ali Hassan"},
      {"Sequence", "12 times"},
      {"items", "Cardiolol 50 mg, Vitamax D3 5000 IU"},
      {"Response", "Positive, Reminder"},
      {"visitedType", "Not Set"},
      {"issue", "No Issue"},
      {"Notes", "No Notes"},
      {"user id", "7"}};
  for (const auto& [name, text] : cells) {
    EXPECT_EQ(table.cellText(0, name), QString::fromUtf8(text)) << name;
  }
}

TEST(ReportCells, VisitedTypeIsShownForTalvorAlone) {
  QJsonObject row = reportRow(1, "Dr. Ali Hassan", 7);
  row["report_visited_type"] = "Online";
  const DatabaseByDateTable talvor({DailyReportModel::fromJson(row)}, "talvor");
  // The index found in this table is used again for the other one below, so the column order must
  // not depend on the company.
  const int column = talvor.columnIndex("visitedType");
  EXPECT_TRUE(talvor.columns()[column].shown);
  EXPECT_EQ(talvor.cellText(0, "visitedType"), "Online");
  // The company is compared with regard to case: "Talvor" does not count as "talvor", and the
  // column stays hidden.
  const DatabaseByDateTable other({DailyReportModel::fromJson(row)}, "Talvor");
  EXPECT_FALSE(other.columns()[column].shown);
}

}  // namespace
