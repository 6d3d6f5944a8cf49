// bench_grid: the data grid over a month of daily reports (19 columns, 3 of them hidden) inside
// an open window, in the application's theme and font.
//   - 2,000 rows, widths fitted over all rows: from the records to the first painted grid with
//     fitted widths and heights, goal under 100 ms (six frames); a header sort with its repaint,
//     goal under one frame (16 ms).
//   - 10,000 rows, widths fitted over the rows in view: the same two goals, and a page down with
//     the heights of the rows coming into view and its repaint under one frame.
//   - 10,000 rows with widths over all rows, for comparison only.
// Prints each with the shared verdict (bench/frame_goal.h) and exits 1 when a goal fails.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../frame_goal.h"
#include "model/theme/apptheme.h"
#include "widgets/data_grid.h"

namespace {

struct Report {
  int reportId;
  int drId;
  int userId;
  QString timestamp;
  QString fieldDate;
  QString drName;
  QString drClass;
  QString speciality;
  QString pharmacy;
  QString region;
  QString zone;
  QString sequence;
  QString items;
  QString responses;
  QString visitedType;
  QString visited;
  QString needs;
  QString issue;
  QString notes;
};

// A month of reports by a few representatives over some hundred doctors: names, items and
// notes repeat as they do in real months.
std::vector<Report> makeReports(int count) {
  const QStringList classes{"A", "B", "C"};
  const QStringList specialities{"Cardiology", "Dermatology", "General Practice",
                                 "Neurology",  "Paediatrics", "Internal Medicine"};
  const QStringList zones{"Baghdad Karkh", "Baghdad Rusafa", "Basra", "Erbil", "Najaf"};
  const QStringList items{"Cardiozen 10 mg", "Dermalux cream, Cardiozen 5 mg",
                          "Neurofix, Painex, Gastrolin", "Pedivit syrup"};
  const QStringList responses{"Positive", "Positive, Neutral", "Neutral, Negative, Positive",
                              "Will prescribe"};
  const QStringList notes{"No Notes", "Asked for samples next visit",
                          "Busy clinic; leave the brochure with the nurse and call back later",
                          "Prefers the morning visits"};
  std::vector<Report> reports;
  reports.reserve(static_cast<std::size_t>(count));
  const QDate first(2024, 3, 1);
  for (int i = 0; i < count; ++i) {
    const int doctor = (i * 7919) % 320;
    const QDate visit = first.addDays(i % 31);
    const bool late = i % 9 == 0;
    const QString entry =
        visit.addDays(late ? 2 : 0).toString(Qt::ISODate) + QStringLiteral(" %1:%2:00")
                                                                .arg(9 + i % 9, 2, 10, QChar('0'))
                                                                .arg(i % 60, 2, 10, QChar('0'));
    reports.push_back({1000 + i, doctor, 10 + i % 6, entry, visit.toString(Qt::ISODate),
                       QStringLiteral("Dr. Name%1 Surname%2").arg(doctor).arg(doctor % 17),
                       classes[doctor % 3], specialities[doctor % 6],
                       QStringLiteral("Pharmacy %1").arg(doctor % 40),
                       QStringLiteral("Region %1").arg(doctor % 12), zones[doctor % 5],
                       QStringLiteral("%1 times").arg(1 + i % 12), items[i % 4], responses[i % 4],
                       QStringLiteral("Not Set"),
                       i % 3 ? QStringLiteral("Alone") : QStringLiteral("Team leader, Manager"),
                       QStringLiteral("None"), QStringLiteral("No Issue"), notes[i % 4]});
  }
  return reports;
}

// Rows as the report database builds them, late entries coloured.
class ReportTable : public DataGridRowSource {
 public:
  explicit ReportTable(const std::vector<Report>& reports) {
    setColumns({{"dr id", "Dr ID", false},
                {"report id", "Report ID", false},
                {"timestamp", "Timestamp"},
                {"time", "Field Date"},
                {"name", "Dr Name"},
                {"class", "Class"},
                {"speciality", "Speciality"},
                {"pharmacy", "Pharmacy"},
                {"region", "Region"},
                {"zone", "Zone"},
                {"Sequence", "Sequence of visit"},
                {"items", "Items"},
                {"Response", "Response"},
                {"visitedType", "Visited Type"},
                {"visited", "Visited With"},
                {"needs", "Needs"},
                {"issue", "Issue Description"},
                {"Notes", "Notes"},
                {"user id", "User ID", false}});
    reserveRows(static_cast<int>(reports.size()));
    for (const Report& r : reports) {
      addRow({{"dr id", QString::number(r.drId)},
              {"report id", QString::number(r.reportId)},
              {"timestamp", r.timestamp},
              {"time", r.fieldDate},
              {"name", r.drName},
              {"class", r.drClass},
              {"speciality", r.speciality},
              {"pharmacy", r.pharmacy},
              {"region", r.region},
              {"zone", r.zone},
              {"Sequence", r.sequence},
              {"items", r.items},
              {"Response", r.responses},
              {"visitedType", r.visitedType},
              {"visited", r.visited},
              {"needs", r.needs},
              {"issue", r.issue},
              {"Notes", r.notes},
              {"user id", QString::number(r.userId)}});
    }
  }

  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override {
    // Late after noon of the day after the visit; the texts are ISO dates, so they compare.
    const QDate visit = QDate::fromString(text(row, 3), Qt::ISODate);
    const QString threshold = visit.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 12:00:00");
    styles[2].color = text(row, 2) > threshold
                          ? QColor(0xF8, 0x11, 0x00)
                          : (theme.dark ? QColor(Qt::white) : QColor(Qt::black));
  }
};

std::map<std::string, std::vector<double>> gTimes;  // milliseconds per iteration

void record(benchmark::State& state, const std::string& name, double ms) {
  state.SetIterationTime(ms / 1e3);
  gTimes[name].push_back(ms);
}

double median(const std::string& name) {
  std::vector<double> times = gTimes[name];
  if (times.empty()) {
    return 0;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

QWidget* gWindow = nullptr;

DataGridSettings settingsFor(DataGridWidthMode mode) {
  return {.frozenColumns = 5,
          .widthMode = mode,
          .summaryRows = {{"Total Calls :  {count}   Calls ",
                           {{"count", "name", DataGridSummaryKind::count}}}}};
}

std::string label(int rows, DataGridWidthMode mode) {
  return std::to_string(rows) +
         (mode == DataGridWidthMode::allRows ? " rows, all" : " rows, in view");
}

// Records to the first painted grid: the row source, the grid, its layout and one paint.
void firstPaint(benchmark::State& state, int rows, DataGridWidthMode mode) {
  const std::vector<Report> reports = makeReports(rows);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto grid = std::make_unique<DataGrid>(settingsFor(mode));
    grid->setSource(std::make_shared<ReportTable>(reports));
    gWindow->layout()->addWidget(grid.get());
    // The layout and the views' delayed layouts, as the event loop runs them before a frame.
    QApplication::processEvents();
    gWindow->repaint();
    record(state, "first paint, " + label(rows, mode), clock.nsecsElapsed() / 1e6);
    if (const QByteArray shot = qgetenv("BENCH_GRID_SHOT"); !shot.isEmpty()) {
      gWindow->grab().save(QString::fromLocal8Bit(shot) +
                           QString::fromStdString("_" + std::to_string(rows) + ".png"));
    }
    grid.reset();
    QApplication::processEvents();
  }
}

// A header tap and the repaint; each tap sorts afresh (another column or the other order).
void headerSort(benchmark::State& state, int rows, DataGridWidthMode mode) {
  auto grid = std::make_unique<DataGrid>(settingsFor(mode));
  grid->setSource(std::make_shared<ReportTable>(makeReports(rows)));
  gWindow->layout()->addWidget(grid.get());
  QApplication::processEvents();
  const int columns[] = {4, 4, 9, 9, 10, 2};
  int tap = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    grid->sortByHeader(columns[tap++ % 6]);
    gWindow->repaint();
    record(state, "header sort, " + label(rows, mode), clock.nsecsElapsed() / 1e6);
  }
}

// A page further down: the heights of the rows coming into view, and the repaint.
void pageDown(benchmark::State& state, int rows) {
  auto grid = std::make_unique<DataGrid>(settingsFor(DataGridWidthMode::rowsInView));
  grid->setSource(std::make_shared<ReportTable>(makeReports(rows)));
  gWindow->layout()->addWidget(grid.get());
  QApplication::processEvents();
  QScrollBar* bar = grid->tableView()->verticalScrollBar();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    bar->setValue(
        bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    QApplication::sendPostedEvents();
    gWindow->repaint();
    record(state, "page down, " + label(rows, DataGridWidthMode::rowsInView),
           clock.nsecsElapsed() / 1e6);
  }
}

struct Goal {
  std::string name;
  double limitMs;
  bool judged;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  AppTheme::install();
  QWidget window;
  gWindow = &window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  window.resize(1280, 720);
  window.show();
  QApplication::processEvents();

  using Mode = DataGridWidthMode;
  const auto add = [](const char* name, auto fn, int iterations) {
    benchmark::RegisterBenchmark(name, fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
  };
  add(
      "first_paint/2000/all_rows", [](benchmark::State& s) { firstPaint(s, 2000, Mode::allRows); },
      15);
  add(
      "header_sort/2000/all_rows", [](benchmark::State& s) { headerSort(s, 2000, Mode::allRows); },
      30);
  add(
      "first_paint/10000/rows_in_view",
      [](benchmark::State& s) { firstPaint(s, 10000, Mode::rowsInView); }, 10);
  add(
      "header_sort/10000/rows_in_view",
      [](benchmark::State& s) { headerSort(s, 10000, Mode::rowsInView); }, 30);
  add(
      "page_down/10000/rows_in_view", [](benchmark::State& s) { pageDown(s, 10000); }, 40);
  add(
      "first_paint/10000/all_rows",
      [](benchmark::State& s) { firstPaint(s, 10000, Mode::allRows); }, 5);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const Goal goals[] = {
      {"first paint, 2000 rows, all", 100, true},
      {"header sort, 2000 rows, all", 16, true},
      {"first paint, 10000 rows, in view", 100, true},
      {"header sort, 10000 rows, in view", 16, true},
      {"page down, 10000 rows, in view", 16, true},
      {"first paint, 10000 rows, all", 0, false},
  };
  int status = 0;
  std::printf("\n");
  for (const Goal& goal : goals) {
    if (gTimes.find(goal.name) == gTimes.end()) {
      continue;  // filtered out
    }
    if (goal.judged) {
      status |= reportAgainstGoal(goal.name.c_str(), gTimes[goal.name], goal.limitMs);
    } else {
      std::printf("%s (information): median %.2f ms\n", goal.name.c_str(), median(goal.name));
    }
  }
  return status;
}
