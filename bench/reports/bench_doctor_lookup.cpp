// One keystroke in the report form's doctor look-up over 10,000 cached
// doctors: the scan of every doctor's name and pharmacy in the record store
// (off the UI thread), the new list of suggestions and one repaint of the open
// list, each keystroke timed as the longest stretch of the UI thread until its
// suggestions are painted. Goal: under one frame, 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../loop_stretches.h"
#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/my_service.h"
#include "control/report/dailyreport_form_con.h"
#include "doctor_rows.h"
#include "model/function/get_dr_list.h"
#include "model/theme/apptheme.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/report/doctor_look_up.h"
#include "wait.h"
#include "widgets/type_ahead_field.h"

namespace {

constexpr double kGoalMs = 16.0;

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  auto service = benchService(home.path());
  service->prefs().setString(QStringLiteral("company"), QStringLiteral("DemoPharma"));
  Services::instance().put(service);
  vesko::Vesko().init(home.path().toStdString());
  vesko::Vesko().registerAdapter(std::make_shared<DrnameForTestAdapter>());
  auto box = vesko::Vesko().openBox<DrnameForTest>("MyBox");
  vesko::Vesko().openBox<std::string>("item");
  storeDoctorRows(*box, dataRows(decodeJson(doctorAnswer(10000)).value_or(QJsonValue())));

  auto controller = std::make_shared<DailyReporFormtCon>();
  Services::instance().put(controller);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* lookUp = new DoctorLookUp(controller, &window);
  layout->addWidget(lookUp);
  layout->addStretch(1);
  window.resize(700, 900);
  window.show();
  QApplication::processEvents();
  TypeAheadField* field = lookUp->typeAhead();

  // Each keystroke extends or shortens the text, as typing does.
  const QStringList keystrokes{"n",    "na",  "nam",   "name",     "name1",      "name12",  "name1",
                               "name", "p",   "ph",    "pharmacy", "pharmacy 4", "x",       "",
                               "dr",   "dr.", "dr. n", "family",   "family9",    "family96"};
  std::vector<double> times;
  for (int round = 0; round < 3; ++round) {
    for (const QString& text : keystrokes) {
      application.startWatch();
      QElapsedTimer clock;
      clock.start();
      field->lineEdit()->setText(text);
      field->query();
      application.countStretch(clock.nsecsElapsed() / 1e6, QStringLiteral("the key"));
      // The search runs off the UI thread; its answer comes in an event of its own.
      TypeAheadPopup* popup = field->popup();
      runUntil([popup] { return popup->state() != TypeAheadPopup::State::pending; });
      clock.restart();
      popup->listView()->doItemsLayout();
      popup->repaint();
      application.countStretch(clock.nsecsElapsed() / 1e6, QStringLiteral("the repaint"));
      application.stopWatch();
      times.push_back(application.longestMs());
      QApplication::processEvents();
    }
  }
  if (!field->isPopupOpen() || field->popup()->state() == TypeAheadPopup::State::pending) {
    std::fprintf(stderr, "bench_doctor_lookup: the list did not answer\n");
    return 1;
  }
  return reportAgainstGoal("doctor look-up over 10,000 cached doctors, one keystroke", times,
                           kGoalMs);
}
