// bench_analysis: the representative's analysis over 10,000 reports.
//   - the seven label counts and the calls-per-day figures (ReportAnalysis::of) against their
//     peer, one pass that only hashes the same seven members of every report: goal within 3
//     times the peer;
//   - in the real screen ("/AnalysisDetailsView") in an open window, a confirmed range and the
//     chart tab redrawn with its six charts: goal under 100 ms (six frames).
// Prints the medians with PASS or FAIL and exits 1 when a goal fails.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "control/analysis/analysis_details_con.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "model/analysis/report_analysis.h"
#include "model/theme/apptheme.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/analysis/analysis_details_view.h"
#include "wait.h"

namespace {

constexpr int kReports = 10000;

// Six months of one representative's reports over some hundred doctors: classes, regions,
// items and responses repeat as they do in real months.
QJsonArray sixMonths(int count) {
  const QStringList classes{"A", "B", "C"};
  const QStringList specialities{"Cardiology", "Dermatology", "General Practice",
                                 "Neurology",  "Paediatrics", "Internal Medicine"};
  const QStringList items{"Cardiolol 50 mg", "Amoxiclav 625 mg, Cardiolol 50 mg",
                          "Glucomet XR 500 mg, Rhinoclear Nasal Spray, Vitamax D3 5000 IU",
                          "Vitamax D3 5000 IU"};
  const QStringList responses{"Positive", "Positive, Reminder", "Reminder, Negative, Positive",
                              "Need more follow-up"};
  QJsonArray rows;
  const QDate first(2024, 1, 1);
  for (int i = 0; i < count; ++i) {
    const int doctor = (i * 7919) % 320;
    const QDate visit = first.addDays(i % 182);
    rows.append(QJsonObject{{"report_id", 1000 + i},
                            {"dr_id", doctor},
                            {"report_timestamp", visit.toString(Qt::ISODate) + " 10:00:00"},
                            {"report_fieldate", visit.toString(Qt::ISODate)},
                            {"report_class", classes[doctor % 3]},
                            {"report_speciality", specialities[doctor % 6]},
                            {"report_region", QStringLiteral("Region %1").arg(doctor % 12)},
                            {"report_zone", "البصرة"},
                            {"report_sequence", QStringLiteral("%1 times").arg(1 + i % 12)},
                            {"report_items", items[i % 4]},
                            {"report_responses", responses[i % 4]},
                            {"users_id", 7},
                            {"report_usersname", "Rana Haddad"}});
  }
  return rows;
}

// The peer: one pass that hashes the seven members of every report, nothing more.
size_t hashSevenMembers(const QList<DailyReportModel>& reports) {
  size_t seed = 0;
  const auto text = [](const std::optional<QString>& value) {
    return value ? qHash(*value) : size_t{0};
  };
  for (const DailyReportModel& report : reports) {
    seed ^= qHash(report.reportFieldate ? report.reportFieldate->toMSecsSinceEpoch() : 0) +
            text(report.reportClass) + text(report.reportSpeciality) + text(report.reportRegion) +
            text(report.reportSequence) + text(report.reportItems) + text(report.reportResponses) +
            (seed << 6);
  }
  return seed;
}

double medianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int countsAgainstPeer(const QList<DailyReportModel>& reports) {
  std::vector<double> counts;
  std::vector<double> peer;
  size_t sink = 0;
  for (int i = 0; i < 21; ++i) {
    QElapsedTimer clock;
    clock.start();
    const ReportAnalysis analysis = ReportAnalysis::of(reports);
    counts.push_back(clock.nsecsElapsed() / 1e6);
    sink += analysis.items.size();
    clock.restart();
    sink += hashSevenMembers(reports);
    peer.push_back(clock.nsecsElapsed() / 1e6);
  }
  const double ratio = medianOf(counts) / medianOf(peer);
  std::printf(
      "10,000 reports: seven counts and figures %.2f ms, one hashing pass %.2f ms "
      "(sink %zu)\n",
      medianOf(counts), medianOf(peer), sink % 10);
  const bool pass = bench::printGoal("10,000 reports, counts and figures / one hashing pass",
                                     bench::format("%.2f", ratio), "< 3", ratio < 3);
  return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  const QJsonArray rows = sixMonths(kReports);
  QList<DailyReportModel> reports;
  for (const QJsonValue& row : rows) {
    reports << DailyReportModel::fromJson(row.toObject());
  }
  const int countStatus = countsAgainstPeer(reports);

  QTemporaryDir home;
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(home.path() + "/prefs.json");
  service->prefs().setString("id", "7");
  service->prefs().setString("company", "DemoPharma");
  Services::instance().put(service);
  FakeBackend backend;
  backend.answerJson("/API/report/new_med_rep_chart.php",
                     QJsonObject{{"status", "success"}, {"data", rows}});
  DeploymentSettings::instance().setApiBase(backend.baseUrl());
  QWidget window;
  window.resize(1280, 720);
  auto* navigator =
      new Navigator({{"/home", [] { return new QWidget; }},
                     {"/AnalysisDetailsView", [] { return new AnalysisDetailsView; }}},
                    0, &window);
  navigator->resize(window.size());
  navigator->startWith("/AnalysisDetailsView");
  window.show();
  auto* view = qobject_cast<AnalysisDetailsView*>(navigator->topPage());
  const std::shared_ptr<AnalysisDetailsCon> controller = view->controller();
  if (!runUntil([&] { return controller->statusRequest == StatusRequest::success; }, 30000)) {
    // Redraws of a screen that holds no reports would time nothing.
    std::printf("10,000 reports: the screen never had its answer\n");
    return 1;
  }
  runFor(200);

  // Ranges of a month each, so every filter changes what the charts show.
  std::vector<double> redraw;
  for (int i = 0; i < 12; ++i) {
    const QDate first = QDate(2024, 1, 1).addDays(15 * (i % 6));
    QElapsedTimer clock;
    clock.start();
    controller->startDate = first.toString(Qt::ISODate);
    controller->endDate = first.addDays(30).toString(Qt::ISODate);
    controller->filterData();
    QApplication::processEvents();
    window.repaint();
    redraw.push_back(clock.nsecsElapsed() / 1e6);
  }
  const int redrawStatus =
      reportAgainstGoal("10,000 reports, a range confirmed to the redrawn chart tab", redraw, 100);
  Services::instance().reset();
  return countStatus | redrawStatus;
}
