// bench_survey: the doctor directory's screens in an open window in the application's theme
// and font.
//   - 10,000 search results ("/QuickSearchResponseView"), from the answer's bytes (decoded,
//     read into doctors, made the grid's table and shown through the screen's refresh) to the
//     first painted grid with widths fitted over the rows in view: goal within 2 times of
//     decoding the answer into doctors alone;
//   - a header sort of those results with its repaint: goal under one frame (16 ms);
//   - one keystroke in the search field over 1,000 regions ("/surveybyregion": filter, list, the
//     events it posts, the page's repaint), the one that brings all of them back included: goal
//     the 95th percentile under one frame (16 ms), the worst under three (50 ms). The region
//     tiles have a benchmark of their own (bench_region_tiles).
// Prints the figures of each with PASS or FAIL and exits 1 when a goal fails.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../shown_rows.h"
#include "control/crud.h"
#include "control/crud_rows.h"
#include "control/my_service.h"
#include "control/survey/searchcon.h"
#include "fake_backend.h"
#include "model/design/custom_text_form_field.h"
#include "model/theme/apptheme.h"
#include "regions_answer.h"
#include "routes.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/report/survey_list.h"
#include "view/survey/quick_search_response_view.h"
#include "view/survey/surveyregion.h"
#include "wait.h"
#include "widgets/data_grid.h"

namespace {

// Doctors over a few hundred names, pharmacies and notes, as a company's directory repeats them.
QByteArray doctorsAnswer(int count) {
  const QStringList specialities{"Cardiology", "Dermatology", "General Practice",
                                 "Neurology",  "Paediatrics", "Internal Medicine"};
  const QStringList notes{"No Notes", "Prefers the morning visits",
                          "Busy clinic; leave the brochure with the nurse and call back later",
                          "Asked for samples next visit"};
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    rows.append(QJsonObject{
        {"survey_id", 1 + i},
        {"survey_name", QStringLiteral("Dr. Name%1 Surname%2").arg(i % 700).arg(i % 13)},
        {"survey_class", QString(QLatin1Char(static_cast<char>('A' + i % 3)))},
        {"survey_speciality", specialities[i % 6]},
        {"survey_pharmacy", QStringLiteral("Pharmacy %1").arg(i % 90)},
        {"survey_region", QStringLiteral("Region %1").arg(i % 40)},
        {"survey_zone", "البصرة"},
        {"survey_day", i % 2 ? "Morning" : "Evening"},
        {"survey_off", "الجمعة, السبت"},
        {"survey_prescribed", "Loyal"},
        {"survey_notes", notes[i % 4]},
        {"survey_creation", "2025-03-05 10:00:00"}});
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  auto service = benchService(home.path());
  service->prefs().setString("company", "DemoPharma");
  service->prefs().setString("zone", "البصرة");
  Services::instance().put(service);
  Services::instance().put(std::make_shared<Crud>());
  FakeBackend backend;
  backend.answerJson("/API/survey/quick_search.php",
                     QJsonObject{{"status", "success"}, {"data", QJsonArray()}});
  backend.answerJson("/API/survey/surveyregion.php", regionsAnswer(1000));
  DeploymentSettings::instance().setApiBase(backend.baseUrl());

  QWidget window;
  window.resize(1280, 720);
  auto* navigator = new Navigator(appRoutes(), 0, &window);
  navigator->resize(window.size());
  navigator->startWith("/QuickSearchResponseView", QVariantMap{{"Quickname", "Dr"}});
  window.show();
  auto* results = qobject_cast<QuickSearchResponseView*>(navigator->topPage());
  const std::shared_ptr<SearchCon> controller = Services::instance().get<SearchCon>();
  runUntil([&] { return !controller->isSearching; });
  runFor(100);

  const QByteArray answer = doctorsAnswer(10000);
  std::vector<double> decodeOnly;
  std::vector<double> firstPaint;
  for (int i = 0; i < 11; ++i) {
    QElapsedTimer clock;
    clock.start();
    const QList<SurveyModel> alone = mapRows<SurveyModel>(
        dataRows(QJsonDocument::fromJson(answer).object()), &SurveyModel::fromJson);
    decodeOnly.push_back(clock.nsecsElapsed() / 1e6);

    clock.restart();
    // What the search does once the answer is in, then the frame.
    QList<SurveyModel> doctors = mapRows<SurveyModel>(
        dataRows(QJsonDocument::fromJson(answer).object()), &SurveyModel::fromJson);
    controller->searchResponseTable =
        std::make_shared<SearchResponseTable>(std::move(doctors), SurveyTableLook::searchResults());
    controller->update();
    QApplication::processEvents();
    window.repaint();
    firstPaint.push_back(clock.nsecsElapsed() / 1e6);
  }
  const double decodeMs = median(decodeOnly);
  const double paintMs = median(firstPaint);
  std::printf("10,000 search results, answer to first painted grid (median of %zu): %.2f ms\n",
              firstPaint.size(), paintMs);
  std::printf("decoding them into doctors alone (median of %zu): %.2f ms\n", decodeOnly.size(),
              decodeMs);
  // A grid left empty or with a placeholder would time nothing.
  const bool rowShown = bench::printRowShown(
      "10,000 search results", bench::showsText(bench::shownTexts(results), "Dr. Name0 Surname0"),
      "Dr. Name0 Surname0");
  const bool paintOk = rowShown && paintMs <= 2 * decodeMs;
  bench::printRatioGoal("10,000 search results, first painted grid / decoding alone",
                        paintMs / decodeMs, 2);

  std::vector<double> sort;
  DataGrid* grid = results->grid();
  const int columns[] = {1, 1, 4, 4, 10, 3};
  for (int i = 0; i < 30; ++i) {
    QElapsedTimer clock;
    clock.start();
    grid->sortByHeader(columns[i % 6]);
    window.repaint();
    sort.push_back(clock.nsecsElapsed() / 1e6);
  }
  const int sortStatus = reportAgainstGoal("header sort of 10,000 with its repaint", sort, 16);

  // Five letters typed and erased, six times, in a region screen's search field.
  const auto keystrokes = [navigator](QLineEdit* field) {
    field->setFocus();
    std::vector<double> times;
    const char keys[] = {'a', 'l', '-', 'a', 's'};
    for (int round = 0; round < 6; ++round) {
      for (std::size_t i = 0; i < 2 * sizeof keys; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (i < sizeof keys) {
          QTest::keyClick(field, keys[i]);
        } else {
          QTest::keyClick(field, Qt::Key_Backspace);
        }
        // The work the keystroke posts (layouts of refilled cards) belongs to its frame.
        QApplication::processEvents();
        // The page itself: a repaint of the window here leaves the navigator's pages unpainted.
        navigator->topPage()->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
      }
    }
    return times;
  };

  navigator->open("/surveybyregion", QVariantMap{{"survey_zone", "البصرة"}});
  SurveyRegionView* regions = nullptr;
  runUntil([&] {
    regions = qobject_cast<SurveyRegionView*>(navigator->topPage());
    return regions && regions->body()->list()->titles().size() == 1000;
  });
  runFor(500);  // the transition has ended
  const std::vector<double> listTimes = keystrokes(regions->searchField()->lineEdit());
  const char* listStep = "one region-filter keystroke over 1,000 regions, list";
  const int listStatus = reportAgainstGoal(listStep, listTimes, 16);

  delete navigator;
  Services::instance().reset();
  return (paintOk ? 0 : 1) | sortStatus | listStatus;
}
