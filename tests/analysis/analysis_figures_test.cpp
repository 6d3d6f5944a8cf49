// The label counts, the calls-per-day figures and the date range over the
// five fixture reports, and the averages and several-label splits as tables.
#include <QDate>

#include "analysis_fixture.h"
#include "case_name.h"
#include "model/analysis/call_figures.h"
#include "model/analysis/doctor_visits.h"
#include "model/analysis/report_analysis.h"

namespace {

// Keeps the entries in the order written, with nothing sorted or merged, so an expected list has
// to give its labels in the very order the analysis returns them.
LabelCounts counts(std::initializer_list<std::pair<const char*, int>> entries) {
  LabelCounts list;
  for (const auto& [label, count] : entries) {
    list << LabelCount{QString::fromUtf8(label), count};
  }
  return list;
}

TEST(AnalysisFigures, FiveReportsGiveTheirCountsAndFigures) {
  const ReportAnalysis analysis = ReportAnalysis::of(fiveReports());
  // Larger counts come first, and equal counts keep the order in which their labels first appear:
  // both two-call days precede the single call of 2024-03-04.
  EXPECT_EQ(analysis.perDay, counts({{"2024-03-03", 2}, {"2024-03-05", 2}, {"2024-03-04", 1}}));
  EXPECT_EQ(analysis.classes, counts({{"A", 3}, {"B", 2}}));
  // Y comes from N1, N2 and N4, X from N1 and N5, Z from N4. The empty items text of N3 adds no
  // label at all.
  EXPECT_EQ(analysis.items, counts({{"Y", 3}, {"X", 2}, {"Z", 1}}));
  // A label repeated inside one report counts each time: N1 gives one Positive and the
  // "Positive,Positive" of N4 gives two, which makes 3.
  EXPECT_EQ(analysis.responses, counts({{"Positive", 3}, {"Negative", 2}, {"Reminder", 1}}));
  EXPECT_EQ(countSingleLabel(fiveReports(), &DailyReportModel::reportUsersname),
            counts({{"R1", 2}, {"R2", 2}, {"R3", 1}}));

  const CallFigures& figures = analysis.figures;
  EXPECT_EQ(figures.totalDays, 3);
  EXPECT_EQ(figures.totalCalls, 5);
  // Only days that have a report are counted, so this is 5 calls / 3 days = 1.666..., rounded to
  // two decimals.
  EXPECT_EQ(figures.average, "1.67");
  EXPECT_EQ(figures.maximum, 2.0);
  EXPECT_EQ(figures.minimum, 1.0);
  EXPECT_EQ(figures.maximumText, "2.0");
  // Days that tie for the maximum are all named, joined by " , " with a blank on both sides of the
  // comma.
  EXPECT_EQ(figures.maximumDates, "2024-03-03 , 2024-03-05");
  EXPECT_EQ(figures.minimumText, "1.0");
  EXPECT_EQ(figures.minimumDates, "2024-03-04");
}

TEST(AnalysisFigures, ARangeKeepsBothEndsAndNarrowsEveryFigure) {
  // Leaves N3 on the 4th and N4 and N5 on the 5th, so the average below is 3 calls / 2 days =
  // 1.50.
  const QList<DailyReportModel> kept =
      reportsWithin(fiveReports(), QDate(2024, 3, 4), QDate(2024, 3, 5));
  ASSERT_EQ(kept.size(), 3);
  EXPECT_EQ(kept.first().reportNote, "N3") << "the order is kept";
  const CallFigures figures = ReportAnalysis::of(kept).figures;
  EXPECT_EQ(figures.totalDays, 2);
  EXPECT_EQ(figures.totalCalls, 3);
  EXPECT_EQ(figures.average, "1.50");
  EXPECT_EQ(figures.maximumText, "2.0");
  EXPECT_EQ(figures.maximumDates, "2024-03-05");
  EXPECT_EQ(figures.minimumText, "1.0");
  EXPECT_EQ(figures.minimumDates, "2024-03-04");

  // A month from the 1st to the 31st keeps the reports of both days.
  QList<DailyReportModel> month = fiveReports();
  // Only N2, moved to 1 April, falls outside the range. N1 and N5 sit exactly on its two ends, so
  // losing either end day would change the size and the first or last note.
  month[0].reportFieldate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
  month[4].reportFieldate = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
  month[1].reportFieldate = QDateTime(QDate(2024, 4, 1), QTime(0, 0));
  const QList<DailyReportModel> march = reportsWithin(month, QDate(2024, 3, 1), QDate(2024, 3, 31));
  ASSERT_EQ(march.size(), 4);
  EXPECT_EQ(march.first().reportNote, "N1");
  EXPECT_EQ(march.last().reportNote, "N5");
}

TEST(AnalysisFigures, NoReportsGiveZeroesAndNoDates) {
  // With no days there is nothing to divide by, yet the average must still be readable text. The
  // numeric maximum stays unset while its text reads "0.0", so code that needs the number has to
  // check for a value first.
  const CallFigures figures = ReportAnalysis::of({}).figures;
  EXPECT_EQ(figures.totalDays, 0);
  EXPECT_EQ(figures.totalCalls, 0);
  EXPECT_EQ(figures.average, "0.00");
  EXPECT_EQ(figures.maximumText, "0.0");
  EXPECT_EQ(figures.minimumText, "0.0");
  EXPECT_FALSE(figures.maximum.has_value());
  EXPECT_EQ(figures.maximumDates, "");
  EXPECT_EQ(figures.minimumDates, "");
}

TEST(AnalysisFigures, OneDoctorsReportsGiveTheCard) {
  // Two reports share the earliest date and two the latest. The first visit takes the earlier of
  // its pair in the list (R1, not R2), the last visit the later of its pair (R3, not R2), and the
  // note comes from that same last report.
  const DoctorVisits visits = DoctorVisits::of(fiveReports());
  EXPECT_EQ(visits.times, "5 times");
  EXPECT_EQ(visits.firstVisit, "2024-03-03 by R1");
  EXPECT_EQ(visits.lastVisit, "2024-03-05 by R3");
  EXPECT_EQ(visits.lastNote, "N5");
  EXPECT_EQ(visits.representatives, counts({{"R1", 2}, {"R2", 2}, {"R3", 1}}));

  // A single report is both the first and the last visit, and the count text keeps its plural form
  // even for one.
  const DoctorVisits one = DoctorVisits::of({fiveReports()[1]});
  EXPECT_EQ(one.times, "1 times");
  EXPECT_EQ(one.firstVisit, one.lastVisit);
  EXPECT_EQ(one.firstVisit, "2024-03-03 by R2");
}

struct AverageCase {
  const char* what;
  qint64 calls;
  qint64 days;
  const char* text;
};

class Averages : public ::testing::TestWithParam<AverageCase> {};

TEST_P(Averages, RoundHalvesUpInIntegers) {
  EXPECT_EQ(averageText(GetParam().calls, GetParam().days), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(AnalysisFigures,
                         Averages,
                         ::testing::Values(AverageCase{"nine on four", 9, 4, "2.25"},
                                           AverageCase{"ten on three", 10, 3, "3.33"},
                                           AverageCase{"seventeen on eight", 17, 8, "2.13"},
                                           AverageCase{"one on eight", 1, 8, "0.13"},
                                           AverageCase{"none", 0, 0, "0.00"}),
                         CaseName());

struct SplitCase {
  const char* what;
  std::optional<QString> text;
  LabelCounts labels;
};

class SeveralLabels : public ::testing::TestWithParam<SplitCase> {};

// Pieces are trimmed before they are counted, so "A, B ,A" gives A twice. An empty piece between
// commas counts under the empty label, and so does a text of blanks only, whereas an empty or
// absent text gives no labels: emptiness is judged on the text before trimming.
TEST_P(SeveralLabels, SplitAtCommasAndTrim) {
  DailyReportModel report;
  report.reportItems = GetParam().text;
  EXPECT_EQ(countSeveralLabels({report}, &DailyReportModel::reportItems), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(AnalysisFigures,
                         SeveralLabels,
                         ::testing::Values(SplitCase{"empty piece", QString("A,,B"),
                                                     counts({{"A", 1}, {"", 1}, {"B", 1}})},
                                           SplitCase{"blanks", QString("   "), counts({{"", 1}})},
                                           SplitCase{"form join", QString("A, B ,A"),
                                                     counts({{"A", 2}, {"B", 1}})},
                                           SplitCase{"empty text", QString(""), {}},
                                           SplitCase{"absent", std::nullopt, {}}),
                         CaseName());

}  // namespace
