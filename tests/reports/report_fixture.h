#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "await.h"
#include "control/report/dailyreport_form_con.h"
#include "fake_sntp.h"
#include "model/db/drname_for_test.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/function/get_dr_list.h"
#include "report_boxes.h"
#include "requests_fixture.h"
#include "state/async.h"
#include "test_limits.h"
#include "vesko/vesko.h"
#include "view/report/dailyreportform.h"
#include "view/report/doctor_look_up.h"
#include "widgets/busy_button.h"
#include "widgets/type_ahead_field.h"

using Fields = QList<QPair<QString, QString>>;

inline const QString kDrname = "/API/report/drname.php";
inline const QString kItems = "/API/report/report_item.php";
inline const QString kLeaders = "/API/report/get_leader_for_notifications.php";
inline const QString kSequence = "/API/report/calculatesequence.php";
inline const QString kInsert = "/API/report/new_dailyreport_insert.php";
inline const QString kUpdate = "/API/report/new_edit_report.php";
inline const QString kNotify = "/API/notification/send_notfication.php";
inline const QString kBasra = "البصرة";
// The demo company's team leader, as the leader look-up gives her.
inline const QVariantMap kLayla{{"id", "3"}, {"name", "Layla Karim"}, {"zone", "البصرة,النجف"}};

inline QJsonObject doctorRow(int id,
                             const QString& name,
                             const QString& pharmacy,
                             const QString& region = "Al-Ashar") {
  return {{"survey_id", id},         {"survey_name", name},
          {"survey_region", region}, {"survey_pharmacy", pharmacy},
          {"survey_class", "A"},     {"survey_speciality", "Cardiology"},
          {"survey_zone", kBasra}};
}

inline QJsonObject success(const QJsonArray& rows) {
  return {{"status", "success"}, {"data", rows}};
}

inline QJsonObject countAnswer(int count) {
  return success(QJsonArray{QJsonObject{{"COUNT(*)", count}}});
}

// The signed-in demo representative with the report form's routes, a time
// server, the record store's doctor and item boxes in the test's home, and
// short time limits (the look-up asks 1 ms after typing).
class ReportTest : public RequestsTest {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    delete navigator_;
    generousLimits();
    TimeLimits::current().typeAheadDebounceMs = 1;
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    openReportBoxes(home_.path());
    prefs().setString("id", "1");
    prefs().setString("username", "Rana Haddad");
    prefs().setString("company", "DemoPharma");
    prefs().setString("zone", kBasra);
    auto plain = [] { return new QWidget; };
    navigator_ = new Navigator(
        {{"/home", plain},
         {"/SignIn", plain},
         {"/grid", plain},
         {"/DatabaseDetailsView", plain},
         {"/surveyinsertview", plain},
         {"/surveyedit", plain},
         {"/dailyreportform", [] { return new DailyReportForm; }, Transition::Default, 0, true}},
        0, &host_);
    navigator_->resize(800, 600);
    navigator_->startWith("/home");
    host_.show();
    backend_.answerJson(kNotify, QJsonObject{{"status", "success"}});
  }

  void TearDown() override {
    navigator_->dispose();
    runFor(20);
    // A download left running would be joined by the next test's look-up.
    backend_.drop(kDrname);
    runUntil([] { return !doctorDownloadRunning(); });
    deleteReportBoxes();
    DeploymentSettings::instance().setTimeServer(savedServer_);
    RequestsTest::TearDown();
  }

  // Opens the form (add mode without arguments) on top of "/grid"; its
  // result lands in `result_`.
  DailyReportForm* openForm(const QVariantMap& arguments = {}) {
    navigator_->replaceAll("/grid");
    *result_ = QVariant();
    detach(openAndKeep(navigator_, arguments, result_));
    runUntil([&] { return navigator_->currentRoute() == "/dailyreportform"; });
    return form();
  }
  // The form, also under a dialog that it shows.
  DailyReportForm* form() const {
    auto* top = qobject_cast<DailyReportForm*>(navigator_->topPage());
    return top ? top : navigator_->findChild<DailyReportForm*>();
  }
  DailyReporFormtCon* con() const { return form()->controller(); }

  static std::shared_ptr<vesko::BoxImpl<DrnameForTest>> doctorBox() {
    return vesko::Vesko().box<DrnameForTest>("MyBox");
  }
  static std::shared_ptr<vesko::BoxImpl<std::string>> itemBox() {
    return vesko::Vesko().box<std::string>("item");
  }
  static void cacheDoctors(const QJsonArray& rows) {
    for (const auto& row : rows) {
      auto doctor = std::make_shared<DrnameForTest>();
      const QJsonObject o = row.toObject();
      doctor->setSurveyId(QString::number(o["survey_id"].toInt()).toStdString());
      doctor->setSurveyName(o["survey_name"].toString().toStdString());
      doctor->setSurveyPharmacy(o["survey_pharmacy"].toString().toStdString());
      doctor->setSurveyRegion(o["survey_region"].toString().toStdString());
      doctor->setSurveyClass(o["survey_class"].toString().toStdString());
      doctor->setSurveySpeciality(o["survey_speciality"].toString().toStdString());
      doctor->setSurveyZone(o["survey_zone"].toString().toStdString());
      doctorBox()->add(doctor);
    }
  }
  static DrnameForTest doctor(int id, const QString& name, const QString& pharmacy) {
    DrnameForTest d;
    d.setSurveyId(QString::number(id).toStdString());
    d.setSurveyName(name.toStdString());
    d.setSurveyPharmacy(pharmacy.toStdString());
    d.setSurveyRegion("Al-Ashar");
    d.setSurveyClass("A");
    d.setSurveySpeciality("Cardiology");
    d.setSurveyZone(kBasra.toStdString());
    return d;
  }

  // The fields of the last request to `path`.
  Fields sent(const QString& path) const {
    const auto requests = backend_.requestsTo(path);
    return requests.isEmpty() ? Fields() : requests.last().formFields();
  }
  static QStringList names(const Fields& fields) {
    QStringList list;
    for (const auto& field : fields) {
      list << field.first;
    }
    return list;
  }
  // Waits until `count` requests have reached `path`.
  bool waitForRequests(const QString& path, int count = 1) {
    return runUntil([&] { return backend_.requestsTo(path).size() >= count; });
  }

  // Opens the menu and waits for its list.
  static DropDownPanel* openMenu(DropMenuField* menu) {
    menu->open();
    runUntil([&] {
      return menu->panel() && menu->panel()->listState() != DropDownPanel::ListState::loading;
    });
    return menu->panel();
  }
  // Picks the entry with that text, as a click does (a multiple choice
  // toggles it and stays open).
  static bool pickEntry(DropMenuField* menu, const QString& text) {
    DropDownPanel* panel = menu->panel() ? menu->panel() : openMenu(menu);
    if (!panel) {
      return false;
    }
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      if (panel->model()->index(row).data().toString() == text) {
        panel->activateRow(row);
        return true;
      }
    }
    return false;
  }
  static void closeMenu(DropMenuField* menu) {
    menu->closeMenu();
    runFor(5);
  }

  // Presses the form's button and waits until its action has ended; the
  // button is ready for another press at once.
  void pressSubmit() {
    QPointer<BusyButton> button = form()->submitButton()->button();
    button->setScheduler([](int, std::function<void()> fn) { fn(); });
    button->press();
    runUntil([&] { return !button || button->state() != BusyButton::State::running; });
  }

  // Types into the doctor look-up and waits for its list.
  void typeDoctor(const QString& text) {
    TypeAheadField* field = form()->doctorLookUp()->typeAhead();
    QLineEdit* line = field->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
    runUntil([&] {
      return field->isPopupOpen() && field->popup()->state() != TypeAheadPopup::State::pending;
    });
  }
  QStringList suggestionTitles() const {
    QStringList titles;
    TypeAheadField* field = form()->doctorLookUp()->typeAhead();
    if (field->isPopupOpen() && field->popup()->state() == TypeAheadPopup::State::rows) {
      for (int row = 0; row < field->popup()->model()->rowCount(); ++row) {
        titles << field->popup()->model()->rowAt(row).title;
      }
    }
    return titles;
  }
  QString emptyViewText() const {
    TypeAheadField* field = form()->doctorLookUp()->typeAhead();
    auto* label = field->popup() && field->popup()->emptyView()
                      ? field->popup()->emptyView()->findChild<QLabel*>("noDoctorText")
                      : nullptr;
    return label ? label->text() : QString();
  }

  // A button of the look-up's no-results view, or null.
  QPushButton* emptyViewButton(const char* name) const {
    TypeAheadField* field = form()->doctorLookUp()->typeAhead();
    return field->popup() && field->popup()->emptyView()
               ? field->popup()->emptyView()->findChild<QPushButton*>(name)
               : nullptr;
  }

  // The error under a form field, "" when none shows.
  static QString errorOf(QWidget* field) {
    if (auto* text = qobject_cast<CustomTextFormField*>(field)) {
      return text->errorText();
    }
    if (auto* menu = qobject_cast<DropMenuField*>(field)) {
      return menu->errorText();
    }
    return QString();
  }

  // A whole add form: a doctor, a date, two items with responses, the
  // companions and a note.
  void fillForm(DailyReporFormtCon& c) {
    c.chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair Pharmacy"));
    c.fieldDate.setText("2026-3-7");
    c.chooseItems({"Cardiolol 50 mg", "Atorvex 20 mg"});
    c.chooseResponse(0, "Positive");
    c.chooseResponse(1, "Reminder");
    c.chooseCompanions({"Alone", "MSL"});
    c.note.setText("Asked for samples");
  }

  FakeSntp sntp_;
  QString savedServer_;
  std::shared_ptr<QVariant> result_ = std::make_shared<QVariant>();

 private:
  static QCoro::Task<> openAndKeep(Navigator* navigator,
                                   QVariantMap arguments,
                                   std::shared_ptr<QVariant> result) {
    *result = co_await navigator->open("/dailyreportform", arguments);
  }
};
