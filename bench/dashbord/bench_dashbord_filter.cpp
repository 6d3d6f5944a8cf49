// One keystroke of the name search of user administration over 2,000 users:
// the key press into the search field, the filter, the new list of cards and
// one repaint of the list, median of several keystrokes. The screen is the
// real one, loaded from a fake backend. Goal: under one frame, 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "model/design/custom_text_form_field.h"
#include "model/theme/apptheme.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "users_answer.h"
#include "view/dashbord/dashbord_view.h"
#include "view/dashbord/user_list_model.h"
#include "view/dashbord/users_panel.h"
#include "wait.h"

namespace {

constexpr int kUsers = 2000;
constexpr double kGoalMs = 16.0;

void press(QLineEdit* edit, int key, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(edit, &event);
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  auto service = std::make_shared<MyService>();
  service->attachPreferences(Preferences::open(home.path() + "/prefs.json"));
  service->prefs().setString("company", "DemoPharma");
  Services::instance().put(service);
  FakeBackend backend;
  backend.answer("/API/dashbord/dashbord.php", {200, usersAnswer(kUsers)});
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  QWidget window;
  auto* navigator = new Navigator({{"/DashbordView", [] { return new DashbordView; }}}, 0, &window);
  navigator->startWith("/DashbordView");
  window.resize(700, 900);
  navigator->resize(700, 900);
  window.show();
  auto* view = qobject_cast<DashbordView*>(navigator->topPage());
  UsersPanel* panel = view ? view->panel() : nullptr;
  if (!panel || !runUntil([&] { return panel->model()->rowCount() == kUsers; }, 20000)) {
    std::fprintf(stderr, "bench_dashbord_filter: the list did not load\n");
    return 1;
  }
  QLineEdit* search = panel->searchField()->lineEdit();
  search->setFocus();
  QApplication::processEvents();

  // Typing a name and taking it back, as a search does.
  const QString typed = QStringLiteral("name12 family");
  std::vector<double> times;
  int shortest = kUsers;
  for (int round = 0; round < 3; ++round) {
    for (const QChar c : typed) {
      QElapsedTimer clock;
      clock.start();
      press(search, 0, QString(c));
      panel->list()->viewport()->repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      shortest = std::min(shortest, panel->model()->rowCount());
      QApplication::processEvents();
    }
    for (int i = 0; i < typed.size(); ++i) {
      QElapsedTimer clock;
      clock.start();
      press(search, Qt::Key_Backspace, QString());
      panel->list()->viewport()->repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      QApplication::processEvents();
    }
  }
  if (shortest == kUsers || panel->model()->rowCount() != kUsers) {
    std::fprintf(stderr, "bench_dashbord_filter: the search did not filter the list\n");
    return 1;
  }
  return reportAgainstGoal("search over 2,000 users, one keystroke with its repaint", times,
                           kGoalMs);
}
