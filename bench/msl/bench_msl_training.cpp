// bench_msl_training: the trainee list's search (TrainingDataCon::filterData, then the list of
// names refilling its cards in view) over 5,000 trainees, one keystroke at a time while "hass" is
// typed, against a bare loop that lower-cases
// each of the same names and compares, in the same run. Goal: the median keystroke of the
// search within two times of the loop's. Prints both medians and the ratio with PASS or FAIL;
// exits 1 when the goal fails.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "../frame_goal.h"
#include "../goal_line.h"
#include "control/msl/training_data_con.h"
#include "view/report/survey_list.h"

namespace {

constexpr int kTrainees = 5000;
constexpr int kRuns = 15;
constexpr double kGoalRatio = 2.0;

// Names as a company's field force has them: Latin and Arabic, first names repeating.
QList<TrainingDataModel> makeTrainees(int count) {
  const QStringList first{"Rana", "Ali",    "Zahraa", "Omar", "Hassan", "Noor", "Mona", "Karim",
                          "Sara", "Haider", "Duaa",   "أحمد", "فاطمة",  "علي",  "سارة"};
  const QStringList last{"Haddad", "Hassan", "Mahdi", "Saleh",   "Jaber",   "Fadhil",
                         "Aziz",   "Nouri",  "Karim", "الساعدي", "الموسوي", "الربيعي"};
  QList<TrainingDataModel> trainees;
  trainees.reserve(count);
  for (int i = 0; i < count; ++i) {
    TrainingDataModel trainee;
    trainee.trainingId = 1000 + i;
    trainee.trainingUserId = 20 + i;
    trainee.trainingTimestamp = QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28), QTime(10, 0));
    trainee.trainingDate = QStringLiteral("2026-%1-%2").arg(1 + i % 12).arg(1 + i % 28);
    trainee.trainingName = QStringLiteral("%1 %2 %3")
                               .arg(first[(i * 7) % first.size()], last[(i * 11) % last.size()])
                               .arg(i);
    trainee.trainingZone = QStringLiteral("البصرة");
    trainee.trainingProduct = QStringLiteral("Amoxiclav 625 mg, Others");
    trainee.trainingType = QStringLiteral("Training, Role Play");
    trainee.trainingEvaluation = i % 11;
    trainee.trainingTrainer = QStringLiteral("Omar Saleh");
    trainees.append(trainee);
  }
  return trainees;
}

using bench::median;

const QStringList kKeystrokes{"h", "ha", "has", "hass"};

// The screen's way: every keystroke filters the controller's trainees, and the list takes their
// names and refills its cards in view.
double throughTheController(TrainingDataCon& controller, SurveyList& list, qsizetype& shown) {
  QElapsedTimer clock;
  clock.start();
  for (const QString& text : kKeystrokes) {
    controller.filterData(text);
    QStringList names;
    names.reserve(controller.shownTrainees.size());
    for (const TrainingDataModel& trainee : controller.shownTrainees) {
      names << trainee.trainingName;
    }
    list.setRows(names, [](int) {});
  }
  shown = controller.shownTrainees.size();
  return clock.nsecsElapsed() / 1e6 / kKeystrokes.size();
}

// The bare loop: lower-case each name and the text, compare, keep the positions.
double inABareLoop(const QStringList& names, qsizetype& shown) {
  QElapsedTimer clock;
  clock.start();
  std::vector<int> found;
  for (const QString& text : kKeystrokes) {
    found.clear();
    const QString wanted = text.toLower();
    for (int i = 0; i < names.size(); ++i) {
      if (names[i].toLower().contains(wanted)) {
        found.push_back(i);
      }
    }
  }
  shown = static_cast<qsizetype>(found.size());
  return clock.nsecsElapsed() / 1e6 / kKeystrokes.size();
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  auto controller = std::make_shared<TrainingDataCon>();
  controller->allTrainees = makeTrainees(kTrainees);
  QStringList names;
  for (const TrainingDataModel& trainee : controller->allTrainees) {
    names << trainee.trainingName;
  }
  // The trainee list of the screen in a window of the application's size.
  SurveyList list;
  list.resize(1280, 650);
  list.show();
  list.setRows(names, [](int) {});
  QCoreApplication::processEvents();
  std::vector<double> search;
  std::vector<double> loop;
  qsizetype searchShown = 0;
  qsizetype loopShown = 0;
  for (int i = 0; i < kRuns; ++i) {
    search.push_back(throughTheController(*controller, list, searchShown));
    loop.push_back(inABareLoop(names, loopShown));
  }
  if (searchShown != loopShown) {
    std::printf("the two searches disagree: %lld, %lld\n", static_cast<long long>(searchShown),
                static_cast<long long>(loopShown));
    return 1;
  }
  const double searchMs = median(search);
  const double loopMs = median(loop);
  const double ratio = searchMs / loopMs;
  std::printf("one keystroke of the trainee search over 5,000 trainees (median of %d): %.3f ms\n",
              kRuns, searchMs);
  std::printf("a bare lower-case-and-compare loop over the same names: %.3f ms\n", loopMs);
  const bool pass = bench::printRatioGoal("trainee search keystroke over 5,000 / bare compare loop",
                                          ratio, kGoalRatio);
  return pass ? 0 : 1;
}
