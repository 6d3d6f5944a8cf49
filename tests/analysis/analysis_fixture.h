#pragma once

// The analysis screens on a root navigator against a fresh fake backend: a
// signed-in user's preferences, short time limits, a host for snackbars,
// stand-ins for the screens they open, and the five reports every test reads.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

#include "control/my_service.h"
#include "fake_backend.h"
#include "model/class/daily_report_model.h"
#include "screen_reads.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "services/time_limits.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "temp_home.h"
#include "test_limits.h"
#include "view/analysis/analysis_by_name.h"
#include "view/analysis/analysis_by_zone_view.h"
#include "view/analysis/analysis_details_view.h"
#include "view/analysis/dr_analysis_view.h"
#include "wait.h"

// A report row as the backend sends it.
inline QJsonObject analysisRow(const char* fieldDate,
                               const char* representative,
                               const char* doctorClass,
                               const char* items,
                               const char* responses,
                               const char* note) {
  return QJsonObject{{"report_id", 1},
                     {"dr_id", 500},
                     {"report_timestamp", QStringLiteral("%1 10:00:00").arg(fieldDate)},
                     {"report_fieldate", fieldDate},
                     {"report_drname", "Dr. Salam Kareem"},
                     {"report_class", doctorClass},
                     {"report_speciality", "Cardiology"},
                     {"report_pharmacy", "Al-Shifa Pharmacy"},
                     {"report_region", "Al-Ashar"},
                     {"report_zone", "البصرة"},
                     {"report_sequence", "1 times"},
                     {"report_items", items},
                     {"report_responses", responses},
                     {"report_visited", "Alone"},
                     {"report_needs", "None"},
                     {"report_issue_description", QJsonValue::Null},
                     {"report_note", note},
                     {"users_id", 7},
                     {"report_usersname", representative},
                     {"report_visited_type", QJsonValue::Null}};
}

// Five reports in list order: field date, representative, class, items,
// responses, note.
inline QJsonArray fiveReportRows() {
  return {analysisRow("2024-03-03", "R1", "A", "X, Y", "Positive, Negative", "N1"),
          analysisRow("2024-03-03", "R2", "B", "Y", "Reminder", "N2"),
          analysisRow("2024-03-04", "R1", "A", "", "", "N3"),
          analysisRow("2024-03-05", "R2", "A", "Z,Y", "Positive,Positive", "N4"),
          analysisRow("2024-03-05", "R3", "B", "X", "Negative", "N5")};
}

inline QList<DailyReportModel> fiveReports() {
  QList<DailyReportModel> reports;
  for (const QJsonValue& row : fiveReportRows()) {
    reports << DailyReportModel::fromJson(row.toObject());
  }
  return reports;
}

inline QJsonObject successWith(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

// The screens the analysis opens, as plain pages that remember their arguments.
class AnalysisStandIn : public QWidget {
 public:
  explicit AnalysisStandIn(QVariant arguments) : arguments(std::move(arguments)) {}
  QVariant arguments;
};

class AnalysisTest : public ::testing::Test {
 protected:
  static constexpr const char* kChart = "/API/report/new_med_rep_chart.php";
  static constexpr const char* kDoctor = "/API/survey/dr_analysis.php";
  static constexpr const char* kNames = "/API/report/dailyreportbynameadmin.php";
  static constexpr const char* kZones = "/API/report/dailyreportbyzonesuper.php";

  void SetUp() override {
    Services::instance().reset();
    auto service = std::make_shared<MyService>();
    service->sharedPreferences = Preferences::open(home_.path() + "/prefs.json");
    Services::instance().put(service);
    prefs().setString("id", "7");
    prefs().setString("company", "DemoPharma");
    prefs().setString("rule", "0");
    prefs().setString("zone", "البصرة,النجف");
    savedBase_ = DeploymentSettings::instance().apiBase();
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    savedLimits_ = TimeLimits::current();
    generousLimits();
    host_.resize(1000, 760);
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    const auto standIn = [] { return new AnalysisStandIn(Navigator::arguments()); };
    navigator_ = new Navigator({{"/home", standIn},
                                {"/DrAnalysisView", [] { return new DrAnalysisView; }},
                                {"/AnalysisDetailsView", [] { return new AnalysisDetailsView; }},
                                {"/AnalysisByName", [] { return new AnalysisByName; }},
                                {"/AnalysisByZoneView", [] { return new AnalysisByZoneView; },
                                 Transition::Default, kDefaultTransitionMs, true}},
                               0, &host_);
    navigator_->resize(host_.size());
    navigator_->startWith("/home");
    host_.show();
  }

  void TearDown() override {
    // A load a screen started may still be under way; the backend going now
    // would turn its answer into a failure and a snackbar over the next test.
    EXPECT_TRUE(runUntil([&] { return !backend_.busy(); })) << "a request is still answered";
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(nullptr);
    delete navigator_;
    Appearance::instance().setDark(false);
    TimeLimits::current() = savedLimits_;
    DeploymentSettings::instance().setApiBase(savedBase_);
    Services::instance().reset();
  }

  Preferences& prefs() { return myService().prefs(); }

  // Opens `route` and waits until its page is on top.
  template <class Page>
  Page* open(const QString& route, const QVariant& arguments = {}) {
    navigator_->open(route, arguments);
    Page* page = nullptr;
    runUntil([&] {
      page = qobject_cast<Page*>(navigator_->topPage());
      return page != nullptr;
    });
    return page;
  }

  // The form fields of the requests to `path`, each as "name=value" joined by "&".
  QStringList bodiesTo(const QString& path) const {
    QStringList bodies;
    for (const FakeBackend::Request& request : backend_.requestsTo(path)) {
      QStringList fields;
      for (const auto& [name, value] : request.formFields()) {
        fields << name + "=" + value;
      }
      bodies << fields.join("&");
    }
    return bodies;
  }

  // The texts of the dialog on top, "" when none.
  QString dialogTexts() const { return ::dialogTexts(navigator_); }

  TempHome home_;
  FakeBackend backend_;
  QWidget host_;
  Navigator* navigator_ = nullptr;
  QString savedBase_;
  TimeLimits savedLimits_;
};
