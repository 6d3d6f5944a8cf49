// One keystroke in the report form's doctor look-up over 10,000 cached
// doctors: the scan of every doctor's name and pharmacy in the record store,
// the new list of suggestions and one repaint of the open list, median of
// several keystrokes. Goal: under one frame, 16 ms.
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
#include "widgets/type_ahead_field.h"

namespace {

constexpr double kGoalMs = 16.0;

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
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
      QElapsedTimer clock;
      clock.start();
      field->lineEdit()->setText(text);
      field->query();
      // The cache is filled: the look-up answers before the event loop turns.
      TypeAheadPopup* popup = field->popup();
      popup->listView()->doItemsLayout();
      popup->repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      QApplication::processEvents();
    }
  }
  if (!field->isPopupOpen() || field->popup()->state() == TypeAheadPopup::State::pending) {
    std::fprintf(stderr, "bench_doctor_lookup: the list did not answer at once\n");
    return 1;
  }
  return reportAgainstGoal("doctor look-up over 10,000 cached doctors, one keystroke", times,
                           kGoalMs);
}
