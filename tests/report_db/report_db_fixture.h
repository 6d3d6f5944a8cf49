/*
 * Lets a test drive the report screens with its own preferences, backend and window. SetUp()
 * registers the service, points the process-wide settings at the fake backend and builds the
 * navigator on the host widget, starting at "/home". A test then prepares backend answers with
 * reportRow() and successWith(), calls open() for a page, waits with shows(), taps cells and reads
 * the requests back through bodiesTo(). Since the settings, limits, overlay host and services are
 * shared by the whole process, TearDown() puts them back or empties them for the next test.
 */
#pragma once

// The report database's screens on a root navigator against a fresh fake
// backend: a signed-in user's preferences, short time limits, a host for
// snackbars, and stand-ins for the screens the database opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <memory>

#include "case_name.h"
#include "control/my_service.h"
#include "fake_backend.h"
#include "grid_taps.h"
#include "model/function/handling_widget.h"
#include "request_reads.h"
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
#include "view/report/database_by_name_view.h"
#include "view/report/database_by_zone_view.h"
#include "view/report/database_details_view.h"
#include "wait.h"
#include "widgets/data_grid.h"

// The screens the database opens, as plain pages that remember their arguments.
class StandInPage : public QWidget {
 public:
  // The parameter hides the member of the same name, so inside the parentheses the parameter is
  // what gets moved.
  explicit StandInPage(QVariant arguments) : arguments(std::move(arguments)) {}
  QVariant arguments;
};

// A report row as the backend sends it.
inline QJsonObject reportRow(int reportId,
                             const QString& drName,
                             int userId,
                             const QString& fieldDate = QStringLiteral("2024-03-05"),
                             const QString& timestamp = QStringLiteral("2024-03-05 10:00:00")) {
  // The id also shapes other values, which lets rows be told apart: report 3 gets dr_id 503 and
  // the sequence "3 times". Columns without a value are sent as null, not left out.
  return QJsonObject{{"report_id", reportId},
                     {"dr_id", 500 + reportId},
                     {"report_timestamp", timestamp},
                     {"report_fieldate", fieldDate},
                     {"report_drname", drName},
                     {"report_class", "A"},
                     {"report_speciality", "Cardiology"},
                     {"report_pharmacy", "Al-Shifa Pharmacy"},
                     {"report_region", "Al-Ashar"},
                     {"report_zone", "البصرة"},
                     {"report_sequence", QStringLiteral("%1 times").arg(reportId)},
                     {"report_items", "Cardiolol 50 mg, Vitamax D3 5000 IU"},
                     {"report_responses", "Positive, Reminder"},
                     {"report_visited", "Alone"},
                     {"report_needs", "None"},
                     {"report_issue_description", QJsonValue::Null},
                     {"report_note", QJsonValue::Null},
                     {"users_id", userId},
                     {"report_usersname", "Rana Haddad"},
                     {"report_visited_type", QJsonValue::Null}};
}

// The envelope of a successful answer, with the rows under "data".
inline QJsonObject successWith(const QJsonArray& rows) {
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

class ReportDbTest : public ::testing::Test {
 protected:
  static constexpr const char* kDataById = "/API/report/data_by_id.php";
  static constexpr const char* kMonths = "/API/report/database_by_date.php";
  static constexpr const char* kDelete = "/API/report/deletereport.php";
  static constexpr const char* kNames = "/API/report/dailyreportbynameadmin.php";
  static constexpr const char* kZones = "/API/report/dailyreportbyzonesuper.php";

  void SetUp() override {
    Services::instance().reset();
    auto service = std::make_shared<MyService>();
    // The preferences live in this test's temporary home. The service must be registered before
    // the first prefs() call below, which goes through it.
    service->sharedPreferences = Preferences::open(home_.path() + "/prefs.json");
    Services::instance().put(service);
    // Numbers are stored as text here. A row made with userId 7 belongs to this user, and the
    // zones form one comma-separated string.
    prefs().setString("id", "7");
    prefs().setString("company", "DemoPharma");
    prefs().setString("rule", "0");
    prefs().setString("zone", "البصرة,النجف");
    savedBase_ = DeploymentSettings::instance().apiBase();
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    // Copied before generousLimits() runs, so that TearDown() can put back the earlier values.
    savedLimits_ = TimeLimits::current();
    generousLimits();
    host_.resize(1100, 700);
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    const auto standIn = [] { return new StandInPage(Navigator::arguments()); };
    navigator_ = new Navigator({{"/home", standIn},
                                {"/dailyreportform", standIn},
                                {"/DrAnalysisView", standIn},
                                {"/DatabaseDetailsView", [] { return new DatabaseDetailsView; }},
                                {"/DatabaseByNameView", [] { return new DatabaseByNameView; }},
                                {"/DatabaseByZoneView", [] { return new DatabaseByZoneView; }}},
                               0, &host_);
    // A child widget does not follow its parent's size without a layout, so the navigator is sized
    // by hand.
    navigator_->resize(host_.size());
    navigator_->startWith("/home");
    host_.show();
  }

  void TearDown() override {
    // A load a screen started may still be under way; the backend going now
    // would turn its answer into a failure and a snackbar over the next test.
    EXPECT_TRUE(runUntil([&] { return !backend_.busy(); })) << "a request is still answered";
    // A test may end with a grid menu still open; it is closed while the page beneath it still
    // exists.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup) {
      popup->close();
    }
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(nullptr);
    // Deleted here, after the overlay has let go of the host and before the shared settings are
    // restored, so no screen is left to use them. The deletion also removes it from its parent, so
    // host_ does not delete it again.
    delete navigator_;
    Appearance::instance().setDark(false);
    QLocale::setDefault(QLocale::c());
    TimeLimits::current() = savedLimits_;
    DeploymentSettings::instance().setApiBase(savedBase_);
    Services::instance().reset();
  }

  Preferences& prefs() { return myService().prefs(); }

  // Opens `route` and waits until its page is on top.
  template <class Page>
  Page* open(const QString& route, const QVariant& arguments = {}) {
    // Returns null if no page of this type comes on top in time, so a caller should check the
    // result. Page needs the Q_OBJECT macro for the cast, which StandInPage does not have.
    navigator_->open(route, arguments);
    Page* page = nullptr;
    runUntil([&] {
      page = qobject_cast<Page*>(navigator_->topPage());
      return page != nullptr;
    });
    return page;
  }

  // Waits until `handling` shows `status`.
  static bool shows(HandlingWidget* handling, StatusRequest status) {
    return runUntil([&] { return handling->statusRequest() == status; });
  }

  // The form fields of the requests to `path`, each as "name=value" joined by "&".
  QStringList bodiesTo(const QString& path) const { return formBodiesTo(backend_, path); }

  // The row counts as shown, in the table's own model, so after sorting it can differ from the
  // order the backend sent. The point is in viewport coordinates.
  static QPoint cellCentre(QTableView* table, int shownRow, int column) {
    return table->visualRect(table->model()->index(shownRow, column)).center();
  }
  static void tapCell(DataGrid* grid, int shownRow, int column) {
    tapGridCell(grid, shownRow, column);
  }
  static void tapHeader(DataGrid* grid, int column) { tapGridHeader(grid, column); }

  // The texts of the dialog on top, "" when none.
  QString dialogTexts() const { return ::dialogTexts(navigator_); }

  TempHome home_;
  // Members are destroyed in reverse order, so the host widget goes before the backend, and the
  // temporary home goes last.
  FakeBackend backend_;
  QWidget host_;
  Navigator* navigator_ = nullptr;
  QString savedBase_;
  TimeLimits savedLimits_;
};
