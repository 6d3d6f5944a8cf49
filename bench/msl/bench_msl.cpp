// bench_msl: the activity grid's row source (ActivityDetailsTable) over 5,000 activities, built
// from the records and sorted by the "Name of Activity" column through the grid's model and sort
// proxy, against building the same ten cells per row in a std::vector and sorting them with
// std::stable_sort, in the same run. Goal: the median of the source within two times of the
// vector's. Prints both medians and the ratio with PASS or FAIL; exits 1 when the goal fails.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "../frame_goal.h"
#include "../goal_line.h"
#include "control/msl/activity_details_table.h"
#include "widgets/data_grid_model.h"

namespace {

constexpr int kRows = 5000;
constexpr int kRuns = 15;
constexpr double kGoalRatio = 2.0;

// A few years of activities by a handful of MSL staff: names, places and dates repeat as they
// do in a real list.
QList<ActivityModel> makeActivities(int count) {
  const QStringList topics{"Hypertension round table", "Diabetes awareness day",
                           "Antibiotic stewardship",   "Cardiology update evening",
                           "Pharmacists' breakfast",   "Asthma case discussion"};
  const QStringList zones{"بغداد /الرصافة", "بغداد /الكرخ", "البصرة", "النجف", "أربيل"};
  const QStringList places{"Medical City hall", "Teaching Hospital", "Clinic hall",
                           "Pharmacy union", "Hotel conference room"};
  const QStringList authors{"Omar Saleh", "Mona Fadhil", "Yusuf Karim", "Huda Salman"};
  QList<ActivityModel> activities;
  activities.reserve(count);
  for (int i = 0; i < count; ++i) {
    const bool rtd = i % 3 != 0;
    const int author = (i * 7) % authors.size();
    activities.append({1000 + i,
                       QStringLiteral("%1-%2-%3").arg(2024 + i % 3).arg(1 + i % 12).arg(1 + i % 28),
                       rtd ? QStringLiteral("RTD") : QStringLiteral("Event"),
                       QStringLiteral("%1 %2").arg(topics[(i * 31) % topics.size()]).arg(i % 97),
                       zones[i % zones.size()], places[(i * 13) % places.size()], authors[author],
                       20 + author, rtd ? 1 : 0, rtd ? 0 : 1});
  }
  return activities;
}

using bench::median;

// The grid's way: the row source, its model and the sort proxy, sorted by the name column.
double throughTheGrid(const QList<ActivityModel>& activities, QString& first) {
  QElapsedTimer clock;
  clock.start();
  auto table = std::make_shared<ActivityDetailsTable>(activities);
  DataGridModel model;
  model.setSource(table, DataGridTheme{});
  DataGridSortModel proxy;
  proxy.setSourceModel(&model);
  const int name = table->columnIndex(QStringLiteral("name"));
  proxy.sort(name, Qt::AscendingOrder);
  first = table->text(proxy.mapToSource(proxy.index(0, name)).row(), name);
  return clock.nsecsElapsed() / 1e6;
}

// The same cells in a plain vector, sorted stably by the same column in code-unit order.
double inAVector(const QList<ActivityModel>& activities, QString& first) {
  QElapsedTimer clock;
  clock.start();
  std::vector<std::array<QString, 10>> rows;
  rows.reserve(activities.size());
  for (const ActivityModel& a : activities) {
    rows.push_back({QString::number(a.activityId), a.activityDate, a.activityType, a.activityName,
                    a.activityGovernorate, a.activityLcation, QString::number(a.rtdHelper),
                    QString::number(a.eventHelper), a.activityBy, QString::number(a.activityById)});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& left, const auto& right) {
    return QString::compare(left[3], right[3]) < 0;
  });
  first = rows.front()[3];
  return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  const QList<ActivityModel> activities = makeActivities(kRows);
  std::vector<double> grid;
  std::vector<double> vector;
  QString gridFirst;
  QString vectorFirst;
  for (int i = 0; i < kRuns; ++i) {
    grid.push_back(throughTheGrid(activities, gridFirst));
    vector.push_back(inAVector(activities, vectorFirst));
  }
  if (gridFirst != vectorFirst) {
    std::printf("the two sorts disagree: %s, %s\n", qPrintable(gridFirst), qPrintable(vectorFirst));
    return 1;
  }
  const double gridMs = median(grid);
  const double vectorMs = median(vector);
  const double ratio = gridMs / vectorMs;
  std::printf(
      "5,000 activities built and sorted by name, through the grid (median of %d): %.2f ms\n",
      kRuns, gridMs);
  std::printf("the same cells in a std::vector with std::stable_sort: %.2f ms\n", vectorMs);
  const bool pass = bench::printRatioGoal("5,000 activities built and sorted, grid / std::vector",
                                          ratio, kGoalRatio);
  return pass ? 0 : 1;
}
