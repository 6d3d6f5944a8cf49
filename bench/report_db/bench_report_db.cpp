// bench_report_db: the report grid screen ("/DatabaseDetailsView") over a month of 2,000
// reports, in an open window in the application's theme and font, loaded by its controller
// from a loopback backend.
//   - each load, from the answer to the first paint of the grid with fitted widths and
//     heights: goal under 100 ms (six frames) at the median;
//   - the longest stretch of the UI thread in each of those loads (the answer is decoded and
//     its table built off the UI thread): judged as a frame;
//   - a header sort with its repaint: judged as a frame.
// Exits 1 when a goal fails.
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

#include "../frame_goal.h"
#include "../loop_stretches.h"
#include "control/my_service.h"
#include "control/report/mrdailyreportbydatecon.h"
#include "fake_backend.h"
#include "model/theme/apptheme.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/report/database_details_view.h"
#include "wait.h"
#include "widgets/data_grid.h"

namespace {

// A month of reports by one representative over some hundred doctors: names, items and notes
// repeat as they do in real months, one in nine entered late.
QByteArray monthAnswer(int count) {
  const QStringList classes{"A", "B", "C"};
  const QStringList specialities{"Cardiology", "Dermatology", "General Practice",
                                 "Neurology",  "Paediatrics", "Internal Medicine"};
  const QStringList items{"Cardiolol 50 mg", "Amoxiclav 625 mg, Cardiolol 50 mg",
                          "Glucomet XR 500 mg, Rhinoclear Nasal Spray, Vitamax D3 5000 IU",
                          "Vitamax D3 5000 IU"};
  const QStringList responses{"Positive", "Positive, Reminder", "Reminder, Negative, Positive",
                              "Need more follow-up"};
  const QStringList notes{"", "Asked for samples next visit",
                          "Busy clinic; leave the brochure with the nurse and call back later",
                          "Prefers the morning visits"};
  QJsonArray rows;
  const QDate first(2024, 3, 1);
  for (int i = 0; i < count; ++i) {
    // 7919 shares no factor with 320, so the rows go through all 320 doctors before one repeats.
    // Row 1 is doctor 239. Class, speciality, pharmacy and region are derived from this number, so
    // a doctor has the same ones in each of his reports.
    const int doctor = (i * 7919) % 320;
    // March has 31 days, so i % 31 covers the whole month and never leaves it.
    const QDate visit = first.addDays(i % 31);
    // Rows divisible by nine are entered two days after the visit, the others on the same day. Row
    // 9 is a visit of 10 March entered on "2024-03-12 09:09:00". The hours run from 09 to 17.
    const QString entered = visit.addDays(i % 9 == 0 ? 2 : 0).toString(Qt::ISODate) +
                            QStringLiteral(" %1:%2:00")
                                .arg(9 + i % 9, 2, 10, QChar('0'))
                                .arg(i % 60, 2, 10, QChar('0'));
    QJsonObject row{
        {"report_id", 1000 + i},
        {"dr_id", doctor},
        {"report_timestamp", entered},
        {"report_fieldate", visit.toString(Qt::ISODate)},
        {"report_drname", QStringLiteral("Dr. Name%1 Surname%2").arg(doctor).arg(doctor % 17)},
        {"report_class", classes[doctor % 3]},
        {"report_speciality", specialities[doctor % 6]},
        {"report_pharmacy", QStringLiteral("Pharmacy %1").arg(doctor % 40)},
        {"report_region", QStringLiteral("Region %1").arg(doctor % 12)},
        {"report_zone", "البصرة"},
        {"report_sequence", QStringLiteral("%1 times").arg(1 + i % 12)},
        {"report_items", items[i % 4]},
        {"report_responses", responses[i % 4]},
        {"report_visited", i % 3 ? "Alone" : "Team Leader, Supervisor"},
        {"report_needs", "None"},
        {"report_issue_description", QJsonValue::Null},
        {"users_id", 7},
        {"report_usersname", "Rana Haddad"},
        {"report_visited_type", "Face to Face"}};
    // One row in four has no report_note key at all, while report_issue_description is present but
    // null in each row, so the decoder meets both forms of a missing value.
    if (!notes[i % 4].isEmpty()) {
      row.insert("report_note", notes[i % 4]);
    }
    rows.append(row);
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}

// Tells when a widget is painted with `ready` holding.
class PaintWatch : public QObject {
 public:
  // The filter does not own the widget. The widget has to stay alive for as long as paints are
  // awaited.
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
  // Asked at each paint of the widget; while it is empty, no paint counts.
  std::function<bool()> ready;
  bool painted = false;

 protected:
  // A filter sees the event before the widget does, so `painted` is set just ahead of the drawing
  // itself. Returning false lets the paint go on to the widget; true would swallow it and leave
  // the grid undrawn.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && ready && ready()) {
      painted = true;
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(home.path() + "/prefs.json");
  service->prefs().setString("id", "7");
  service->prefs().setString("company", "DemoPharma");
  service->prefs().setString("rule", "0");
  Services::instance().put(service);
  FakeBackend backend;
  // The screen opens on an empty month first, so that building the page and its first request are
  // over before anything is timed.
  backend.answerJson("/API/report/data_by_id.php",
                     QJsonObject{{"status", "success"}, {"data", QJsonArray()}});
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  QWidget window;
  window.resize(1280, 720);
  auto* navigator =
      new Navigator({{"/home", [] { return new QWidget; }},
                     {"/DatabaseDetailsView", [] { return new DatabaseDetailsView; }}},
                    0, &window);
  navigator->resize(window.size());
  navigator->startWith("/DatabaseDetailsView");
  window.show();
  auto* view = qobject_cast<DatabaseDetailsView*>(navigator->topPage());
  const std::shared_ptr<MrDailyreportByDateCon> controller = view->controller();
  // This first load has to finish before the answer is replaced below. Otherwise its result could
  // arrive during the first measured round and be taken for that round's table.
  runUntil([&] { return controller->status == StatusRequest::success; });
  runFor(100);

  // The answer is built once, ahead of the rounds, so generating the rows is not part of a
  // measured time.
  backend.answer("/API/report/data_by_id.php", {.body = monthAnswer(2000)});
  // A table view is a scroll area and draws its cells on the viewport, so the paint events to
  // watch arrive there and not at the view itself.
  PaintWatch grid(view->grid()->tableView()->viewport());
  std::vector<double> load;
  std::vector<double> longest;
  std::vector<double> longestCpu;
  QString longestWhat;
  for (int i = 0; i < 15; ++i) {
    // Holding the old table through the round keeps its memory from being reused. The new table
    // then has a different address, and comparing the pointers shows that it was replaced.
    const std::shared_ptr<const DatabaseByDateTable> before = controller->table;
    grid.painted = false;
    grid.ready = [&] {
      return controller->status == StatusRequest::success && controller->table != before;
    };
    QElapsedTimer clock;
    // The clock starts ahead of the request, but a load is counted from the answer: with the
    // request read at 3 ms and the paint seen at 58 ms, the load is 55 ms. The value -1 stands for
    // no request seen and fails the round below.
    clock.start();
    // The backend answers at once, as it has read the request.
    qint64 answeredNs = -1;
    const QMetaObject::Connection answered =
        QObject::connect(&backend, &FakeBackend::requestReceived, &backend,
                         [&] { answeredNs = clock.nsecsElapsed(); });
    const double cpuBefore = threadCpuMs();
    application.startWatch();
    detach(controller->getData());
    // The load is started straight from main() and not from an event, so its first stretch is
    // handed to the watch by hand, with wall time and CPU time.
    application.countStretch(clock.nsecsElapsed() / 1e6, QStringLiteral("the load's start"),
                             threadCpuMs() - cpuBefore);
    const bool shown = runUntil([&] { return grid.painted; }, 10000);
    // Taken before the clean-up and the checks, so neither adds to the load. When the wait ran out
    // the number has no meaning, but the check below then ends the run.
    load.push_back((clock.nsecsElapsed() - answeredNs) / 1e6);
    QObject::disconnect(answered);
    application.stopWatch();
    if (!shown || answeredNs < 0 || controller->table->rowCount() != 2000) {
      std::fprintf(stderr, "bench_report_db: the month was not shown\n");
      return 1;
    }
    longest.push_back(application.longestMs());
    longestCpu.push_back(application.longestCpuMs());
    // The round's value is already in the list, so the comparison holds when it is the highest so
    // far, as in the first round. On a tie the later round gives the description.
    if (application.longestMs() >= *std::max_element(longest.begin(), longest.end())) {
      longestWhat = application.longestWhat();
    }
    // The backend works on this same thread, so whatever it still has to finish would otherwise
    // show up as a stretch of the next round.
    runUntil([&] { return !backend.busy(); });
  }

  std::vector<double> sort;
  // Columns 4 and 9 come twice in a row, so sorting again by the column just sorted is timed as
  // well as changing to another. Thirty sorts go through the list five times.
  const int columns[] = {4, 4, 9, 9, 10, 2};
  for (int i = 0; i < 30; ++i) {
    QElapsedTimer clock;
    clock.start();
    view->grid()->sortByHeader(columns[i % 6]);
    // Paints before returning, where update() would only queue the paint and leave it outside the
    // clock.
    window.repaint();
    sort.push_back(clock.nsecsElapsed() / 1e6);
  }
  const int loadStatus =
      reportAgainstGoal("2,000 reports, answer to first painted grid", load, 100);
  // Printed for comparison only and not judged. A stretch of 20 ms with 4 ms of CPU time was
  // mostly spent waiting or off the processor, not computing.
  const StepTimes cpu = stepTimesOf(longestCpu);
  std::printf(
      "the longest stretch of the UI thread: %s; by the thread's own CPU time: median "
      "%.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
      longestWhat.toUtf8().constData(), cpu.median, cpu.p95, cpu.worst);
  const int frameStatus = reportAgainstGoal(
      "2,000 reports, answer to first painted grid, longest UI-thread stretch", longest, kFrameMs);
  const int sortStatus = reportAgainstGoal("header sort with its repaint", sort, kFrameMs);
  Services::instance().reset();
  // All three verdicts have been printed by now, so one missed goal does not hide the others, and
  // a failure in one of them is enough for a nonzero exit code.
  return loadStatus | frameStatus | sortStatus;
}
