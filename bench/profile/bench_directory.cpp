// Time of one keystroke in the colleague directory's search field over 2,000
// colleagues: the key press through the field, the filter, the list's new
// layout and one repaint of the list, median of several keystrokes. Goal:
// under one frame, 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "control/auth/users.h"
#include "control/crud.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "model/theme/apptheme.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/users/family.h"
#include "wait.h"

namespace {

constexpr int kColleagues = 2000;
constexpr double kGoalMs = 16.0;

// colleagues() indexes these two arrays with the literal lengths 8 and 6. A shorter array would be
// read past its end, and entries added to a longer one would not be used until the modulus there
// is changed too.
const char* const kFirst[] = {"أحمد", "زينب", "علي", "مريم", "حسين", "فاطمة", "Omar", "Sara"};
const char* const kLast[] = {"الربيعي", "العبيدي", "الجبوري", "Haddad", "Karim", "التميمي"};

// Row i takes first name i % 8 and last name (i * 7) % 6, which is the same as i % 6, so the pairs
// repeat every 24 rows and the number between them keeps each name unique. Row 1 is "زينب 1
// العبيدي". Each first name falls on 250 of the 2,000 rows.
QJsonArray colleagues() {
  QJsonArray rows;
  for (int i = 0; i < kColleagues; ++i) {
    rows.append(QJsonObject{{"users_id", i + 1},
                            {"users_name", QStringLiteral("%1 %2 %3")
                                               .arg(QString::fromUtf8(kFirst[i % 8]))
                                               .arg(i)
                                               .arg(QString::fromUtf8(kLast[(i * 7) % 6]))},
                            {"users_position", i % 5 == 0 ? "Supervisor" : "Medical Rep."},
                            {"users_zone", "البصرة,النجف"},
                            {"users_image", QStringLiteral("user%1.png").arg(i + 1)}});
  }
  return rows;
}

// sendEvent() delivers the press before it returns, so slots connected directly to the field's
// change have run by then and fall inside the caller's clock. It does not take ownership, which is
// why the event can live on the stack.
void key(QLineEdit* edit, const QString& text, Qt::Key code = Qt::Key_unknown) {
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QCoreApplication::sendEvent(edit, &press);
}

}  // namespace

int main(int argc, char** argv) {
  // The platform plugin is chosen when QApplication is constructed, so this has to come first. A
  // platform already set in the environment is kept, which lets the run be watched on a real
  // screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir dir;
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(dir.filePath(QStringLiteral("prefs.json")));
  service->prefs().setString(QStringLiteral("company"), QStringLiteral("DemoPharma"));
  service->prefs().setString(QStringLiteral("id"), QStringLiteral("1"));
  Services::instance().put(service);
  Services::instance().put(std::make_shared<Crud>());
  FakeBackend backend;
  backend.answerJson(QStringLiteral("/API/users/users.php"),
                     QJsonObject{{"status", "success"}, {"data", colleagues()}});
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  QWidget window;
  window.resize(1000, 900);
  auto* navigator =
      new Navigator({{QStringLiteral("/family"), [] { return new Family; }}}, 0, &window);
  navigator->resize(1000, 900);
  navigator->startWith(QStringLiteral("/family"));
  window.show();
  auto controller = Services::instance().find<UsersView>();
  if (!runUntil([&] { return controller->statusRequest == StatusRequest::success; }, 20000)) {
    std::fprintf(stderr, "bench_directory: the list did not load\n");
    return 1;
  }
  auto* list = navigator->topPage()->findChild<QListView*>(QStringLiteral("colleagues"));
  auto* search = navigator->topPage()->findChild<QLineEdit*>(QStringLiteral("search"));
  runFor(1000);  // the photos of the first rows have answered
  // The pointers are tested before the model is read. The full row count shows that the first
  // keystroke starts from the unfiltered list.
  if (!list || !search || list->model()->rowCount() != kColleagues) {
    std::fprintf(stderr, "bench_directory: the directory did not show its rows\n");
    return 1;
  }

  // Typing and erasing, as a user narrows and widens the list.
  const QString typed = QStringLiteral("زينب 1");
  std::vector<double> times;
  for (int round = 0; round < 4; ++round) {
    // The text has six characters: steps 0 to 5 type them and steps 6 to 11 erase them. Each round
    // therefore ends with an empty field, and four rounds give 48 times.
    for (int step = 0; step < typed.size() * 2; ++step) {
      const bool typing = step < typed.size();
      QElapsedTimer clock;
      clock.start();
      if (typing) {
        key(search, typed.mid(step, 1));
      } else {
        key(search, QString(), Qt::Key_Backspace);
      }
      // A list view may put off its layout to a later event. Forcing it here, and using repaint()
      // rather than update(), keeps both costs inside the measured time.
      list->doItemsLayout();
      list->viewport()->repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      // Runs what the keystroke left in the queue after its time is taken, so that it is not
      // charged to the next one.
      QApplication::processEvents();
    }
  }
  const int status = reportAgainstGoal(
      "colleague filter over 2,000, one keystroke with its repaint", times, kGoalMs);
  // Deleting a child takes it out of its parent's list, so the window does not delete it a second
  // time.
  delete navigator;
  return status;
}
