// The doctor insert and edit forms against the fake backend: what they check,
// send and tell, the region suggestions and the status help.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QToolButton>

#include "control/form_encoder.h"
#include "control/survey/surveyeditcon.h"
#include "control/survey/surveyinsertcon.h"
#include "fake_sntp.h"
#include "gate.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/list/applist.h"
#include "survey_fixture.h"
#include "test_limits.h"
#include "view/survey/doctor_form_parts.h"
#include "view/survey/region_suggestions.h"
#include "view/survey/surveydetails.h"
#include "view/survey/surveyeditview.h"
#include "view/survey/surveyinsertview.h"
#include "widgets/busy_button.h"
#include "window_clicks.h"

namespace {

// Runs the doctor insert form and the full and short edit forms in one process against a fake
// backend, and compares the exact request bodies, dialogs, snack messages and the value each route
// closes with. A typical test queues answers by path, opens a route through openForm, sets fields
// by object name with type and pick, lets press run the save to its end, and then reads what the
// backend received. The opened route writes its outcome into the shared result_, which stays empty
// while the form is open. Answers have to be queued before the request that needs them, and an API
// base moved by goOffline has to be set back.
const QString kInsert = "/API/survey/surveyinsert.php";
const QString kEdit = "/API/survey/surveyedit.php";
const QString kShortEdit = "/API/survey/surveyedit_from_dailyreport.php";
const QString kNotify = "/API/notification/send_notfication.php";

// The form's routes are the real screens here.
class DoctorFormTest : public SurveyTest {
 protected:
  // The insert, edit and table routes must stay out of this list, because the tests cast the page
  // on top to the real view classes.
  QStringList standIns() const override { return {"/home", "/DrAnalysisView"}; }

  // The base set-up comes first, since the backend and preferences are used right after it. The
  // time server is saved before it is replaced, because the settings are shared by the whole
  // process and TearDown has to put the old value back.
  void SetUp() override {
    SurveyTest::SetUp();
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    // The name comes back in the notification text, as in "New Doctor Added to Survey by Rep One".
    prefs().setString("username", "Rep One");
    backend_.setRecordBodies(true);
    // The three names are chosen for the suggestion test: "Ash" is found in the first two but not
    // in the third, and "Al-" in the first and third but not in the second.
    backend_.answerJson(kRegions, successWith({QJsonObject{{"survey_region", "Al-Ashar"}},
                                               QJsonObject{{"survey_region", "Ashur"}},
                                               QJsonObject{{"survey_region", "Al-Zubair"}}}));
    backend_.answerJson(kNotify, QJsonObject{{"status", "success"}});
  }
  void TearDown() override {
    DeploymentSettings::instance().setTimeServer(savedServer_);
    SurveyTest::TearDown();
  }

  // Opens a form as its openers do; `result_` gets what it closes with.
  // Unless told not to, waits for the region suggestions to load.
  template <class Page>
  Page* openForm(const QString& route, const QVariant& arguments = {}, bool untilLoaded = true) {
    // Each opening gets a new slot. The coroutine of an earlier form keeps its own pointer, so a
    // form that closes late writes to its old slot and cannot make the new form look closed.
    result_ = std::make_shared<std::optional<QVariant>>();
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the temporary lambda object, which is
    // gone at the end of this statement although the coroutine is still waiting.
    detach([](Navigator* navigator, QString name, QVariant arguments,
              std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<> {
      *out = co_await navigator->open(name, arguments);
    }(navigator_, route, arguments, result_));
    Page* page = nullptr;
    runUntil([&] { return (page = qobject_cast<Page*>(navigator_->topPage())) != nullptr; });
    // An ASSERT cannot be used in a function that returns a value, so a failed opening is only
    // recorded here and null is returned. Callers have to check the pointer themselves.
    EXPECT_NE(page, nullptr) << route.toStdString();
    // The suggestions have loaded.
    runUntil([&] { return !backend_.requestsTo(kRegions).isEmpty(); });
    // A request seen by the backend does not mean that the form has read the answer, so the
    // controller's flag is waited for as well. A test that holds the answer back passes false, or
    // this wait would run to its limit.
    if (untilLoaded) {
      runUntil([&] { return !regionsLoading(page); });
    }
    return page;
  }

  // Any page that is not the insert view is looked up as an edit form. A controller that is not
  // registered counts as not loading, so a wait on this ends rather than hangs when the form has
  // gone.
  static bool regionsLoading(QWidget* page) {
    if (qobject_cast<SurveyInsertView*>(page)) {
      const auto controller = Services::instance().find<SurveyInsertCon>();
      return controller && controller->regionLoading;
    }
    const auto controller = Services::instance().find<SurveyEditCon>();
    return controller && controller->regionLoading;
  }

  // The name searched for belongs to the line edit inside the field, not to the field itself. Null
  // means no such text field, which error() uses to go on to the drop menus.
  static CustomTextFormField* text(QWidget* page, const char* name) {
    for (auto* field : page->findChildren<CustomTextFormField*>()) {
      if (field->lineEdit() && field->lineEdit()->objectName() == QLatin1String(name)) {
        return field;
      }
    }
    return nullptr;
  }
  static DropMenuField* menu(QWidget* page, const char* name) {
    return page->findChild<DropMenuField*>(name);
  }
  // The check message under a field, "" when none.
  static QString error(QWidget* page, const char* name) {
    // Text fields are tried before menus. A field that is in neither group gives "<no field>",
    // which keeps an absent field apart from one that is there without a message.
    if (CustomTextFormField* field = text(page, name)) {
      return field->errorText();
    }
    DropMenuField* drop = menu(page, name);
    return drop ? drop->errorText() : QStringLiteral("<no field>");
  }

  // Select all and Backspace empty the field first, so typing "" still clears it although
  // keyClicks then sends no key. Real key events are used so that the field's input rules apply:
  // "Dr. Amal & Sons" becomes "Dr. Amal  Sons". The field must exist, as the pointer is used
  // unchecked.
  static void type(QWidget* page, const char* name, const QString& value) {
    QLineEdit* line = text(page, name)->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, value);
  }
  // Chooses (or ticks) the entry as a click in the list does.
  static void pick(QWidget* page, const char* name, const QString& item) {
    DropMenuField* drop = menu(page, name);
    // ASSERT and FAIL leave only this helper; the calling test goes on, with the failure recorded.
    ASSERT_NE(drop, nullptr) << name;
    // A panel that is already open is kept, so a second pick in the multiple-choice "off" menu
    // adds to the first. Such a menu is then shut with closeMenu.
    if (!drop->panel()) {
      drop->open();
    }
    DropDownPanel* panel = drop->panel();
    ASSERT_NE(panel, nullptr) << name;
    for (int row = 0; row < panel->model()->rowCount(); ++row) {
      if (panel->model()->itemAt(row).toString() == item) {
        panel->activateRow(row);
        return;
      }
    }
    FAIL() << "no " << item.toStdString() << " in " << name;
  }
  static void closeMenu(QWidget* page, const char* name) {
    menu(page, name)->closeMenu();
    runFor(5);
  }

  // Presses the form's button and waits until its action has ended, the
  // notification after a save included (nothing of it reaches later tests).
  static void press(QWidget* page) {
    // The pointer is weak on purpose: a shared one would keep the controller alive, and the wait
    // below for it to expire could never end.
    std::weak_ptr<Controller> controller;
    if (qobject_cast<SurveyInsertView*>(page)) {
      controller = Services::instance().find<SurveyInsertCon>();
    } else {
      controller = Services::instance().find<SurveyEditCon>();
    }
    QPointer<BusyButton> button = page->findChild<ButtonDownload*>()->button();
    // The scheduler put in here ignores its number and runs the function at once, so the button's
    // timed steps cost the test no waiting.
    button->setScheduler([](int, std::function<void()> fn) { fn(); });
    button->press();
    // A failed save leaves the form open, and the wait ends when the button is no longer running.
    // A successful one closes the form, which sets the QPointer to null, and from then on the end
    // of the controller is waited for.
    runUntil([&] {
      return button ? button->state() != BusyButton::State::running : controller.expired();
    });
  }

  // The insert test lists these same values in its expected body and notification, so the two have
  // to change together. Both "off" picks are sent as one text joined by a comma and a blank.
  void fillInsert(SurveyInsertView* page) {
    type(page, "drname", "Dr. Amal & Sons");
    pick(page, "clas", "A+");
    pick(page, "speciality", AppList::specialityList().at(1));
    type(page, "pharmacy", "Dijla Pharmacy");
    type(page, "region", "Al-Ashar");
    pick(page, "zone", AppList::zonesList().at(0));
    pick(page, "day", AppList::exists().at(0));
    pick(page, "off", AppList::dayOff().at(0));
    pick(page, "off", AppList::dayOff().at(1));
    closeMenu(page, "off");
    pick(page, "prescribed", "Trial");
    type(page, "notes", "Ask for samples");
  }

  // The raw body of the only request to `path`.
  QByteArray onlyBody(const QString& path) const {
    // The count is only expected, not asserted, because the function returns a value. With no
    // request it gives an empty body, so the caller's comparison fails without reading a missing
    // element.
    const auto requests = backend_.requestsTo(path);
    EXPECT_EQ(requests.size(), 1) << path.toStdString();
    return requests.isEmpty() ? QByteArray() : requests.first().body;
  }
  // The form closed with "done", said `dialog`, and sent one notification
  // holding `expected` (among its other fields).
  void expectSaved(const QString& dialog, const QMap<QString, QString>& expected) {
    // This has to be an ASSERT: the next line reads the optional, and value() throws when it is
    // still empty.
    ASSERT_TRUE(runUntil([&] { return result_->has_value(); }));
    EXPECT_EQ(result_->value().toString(), "done");
    EXPECT_EQ(dialogTexts(), dialog);
    const auto requests = backend_.requestsTo(kNotify);
    ASSERT_EQ(requests.size(), 1);
    // Only names listed in `expected` are copied, so further fields in the request do no harm. A
    // listed name that was not sent leaves this map smaller, and the comparison fails.
    QMap<QString, QString> sent;
    for (const auto& [name, value] : requests.first().formFields()) {
      if (expected.contains(name)) {
        sent[name] = value;
      }
    }
    EXPECT_EQ(sent, expected);
  }
  // A zone without an entry in the translations gives an empty optional, and the zone's own text
  // then follows the prefix.
  static QString topicOf(const QString& zone) {
    return "DemoPharma" + AppList::translatedZones().value(zone).value_or(zone);
  }

  // The days off are joined with ", " because the form takes them apart again: this text has to
  // tick exactly two entries. There is no "isEdit" key here, and the form then shows all its
  // fields.
  static QVariantMap fullArguments() {
    return {{"id", "41"},
            {"name", "Dr. Huda"},
            {"clas", "B"},
            {"speciality", AppList::specialityList().at(0)},
            {"pharmacy", "Ibn Sina Pharmacy"},
            {"region", "Al-Zubair"},
            {"zone", AppList::zonesList().at(0)},
            {"day", AppList::exists().at(1)},
            {"off", AppList::dayOff().at(2) + ", " + AppList::dayOff().at(3)},
            {"prescribed", "Loyal"},
            {"notes", "No Notes"}};
  }
  // With "isEdit" set the same route shows the short form, which has six fields and saves to
  // another path. The keys it has no field for are left out.
  static QVariantMap shortArguments() {
    return {{"isEdit", true},
            {"name", "Dr. Huda"},
            {"clas", "B"},
            {"speciality", AppList::specialityList().at(0)},
            {"pharmacy", "Ibn Sina Pharmacy"},
            {"region", "Al-Zubair"},
            {"zone", AppList::zonesList().at(0)},
            {"id", "41"}};
  }

  // Requests from now on find nothing listening.
  static void goOffline() {
    // The address is set in the process-wide settings and stays there, so the caller has to set
    // the backend's address again once the press has ended.
    DeploymentSettings::instance().setApiBase(QString("http://127.0.0.1:%1").arg(closedPort()));
  }

  FakeSntp sntp_;
  QString savedServer_;
  // The optional tells an open form from a closed one, and the QVariant inside tells how it
  // closed: "done" after a save, an invalid value after going back.
  std::shared_ptr<std::optional<QVariant>> result_;
};

TEST_F(DoctorFormTest, UntouchedInsertMarksEveryFieldButNotesAndSendsNothing) {
  auto* page = openForm<SurveyInsertView>("/surveyinsertview");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(title(page), "Add new Doctor");
  EXPECT_EQ(bodiesTo(kRegions), QStringList{"dbName=DemoPharma&zone=Z1,Z2"});
  press(page);
  // The two spellings are both expected and depend on the field: four of the menus use the
  // capitals, while "off" and "prescribed", menus too, share the small form with the text fields.
  const QString small = "This is required";
  const QString capital = "This Is Required";
  const std::pair<const char*, QString> expected[] = {
      {"drname", small},     {"clas", capital}, {"speciality", capital}, {"pharmacy", small},
      {"region", small},     {"zone", capital}, {"day", capital},        {"off", small},
      {"prescribed", small}, {"notes", ""}};
  for (const auto& [name, message] : expected) {
    EXPECT_EQ(error(page, name), message) << name;
  }
  EXPECT_EQ(dialogTexts(), "You have forgotten some requirements.");
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
}

TEST_F(DoctorFormTest, InsertSendsTheTenTextsClosesWithDoneAndNotifiesTheZone) {
  // The delay of 150 ms keeps the first save running long enough for the second press to meet a
  // busy button.
  backend_.answer(kInsert, {.status = 200, .body = R"({"status":"success"})", .delayMs = 150});
  auto* page = openForm<SurveyInsertView>("/surveyinsertview");
  ASSERT_NE(page, nullptr);
  fillInsert(page);
  const QString zone = AppList::zonesList().at(0);
  const QString off = AppList::dayOff().at(0) + ", " + AppList::dayOff().at(1);
  // A second press while the first runs is ignored.
  page->findChild<ButtonDownload*>()->button()->press();
  // This presses once more while the first save is running and then waits for that save. That
  // onlyBody finds a single request below shows that the second press sent nothing.
  press(page);

  // The order counts, because the encoded list is compared with the raw body byte for byte.
  const FormFields sent{{"dbName", "DemoPharma"},
                        {"drname", "Dr. Amal  Sons"},  // "&" is dropped as it is typed
                        {"clas", "A+"},
                        {"speciality", AppList::specialityList().at(1)},
                        {"pharmacy", "Dijla Pharmacy"},
                        {"region", "Al-Ashar"},
                        {"zone", zone},
                        {"day", AppList::exists().at(0)},
                        {"off", off},
                        {"prescribed", "Trial"},
                        {"notes", "Ask for samples"}};
  const QByteArray body = onlyBody(kInsert);
  EXPECT_EQ(body, encodeForm(sent));
  // In form encoding a bare plus sign stands for a blank, so an unescaped "A+" would reach the
  // server as "A ". The next line checks the decoded side: index 2 is "clas", after dbName and
  // drname.
  EXPECT_TRUE(body.contains("&clas=A%2B&"));
  EXPECT_EQ(backend_.requestsTo(kInsert).value(0).formFields().value(2).second, "A+");

  expectSaved("The information has been updated",
              {{"title", "New Doctor Added"},
               {"body", "New Doctor Added to Survey by Rep One"},
               {"topic", topicOf(zone)},
               {"content", "Dr. Amal  Sons has been added to the " + zone +
                               " zone in Al-Ashar region. For more details, please visit the "
                               "doctor location within the zone"}});
}

// After "The information has been updated" the region table lacked the new
// doctor until it was left and opened again.
TEST_F(DoctorFormTest, ADoctorAddedFromTheRegionTableIsInItAtOnce) {
  backend_.answerJson(kDetails, successWith({doctorRow(1, "Dr. Huda")}));
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  auto* table =
      open<NewTable>("/table", QVariantMap{{"survey_region", "Al-Ashar"}, {"zone", "Z1"}});
  ASSERT_NE(table, nullptr);
  // The source is fetched anew at each call, so a source replaced by a reload is followed, and a
  // table that has none yet gives an empty list.
  const auto names = [table] {
    QStringList shown;
    const DataGridRowSource* rows = table->grid()->source();
    for (int row = 0; rows && row < rows->rowCount(); ++row) {
      shown << rows->cellText(row, "name");
    }
    return shown;
  };
  ASSERT_TRUE(runUntil([&] { return names() == QStringList{"Dr. Huda"}; }));
  // The button is clicked at its place in the window, so the page has to have stopped moving
  // before that place is worked out.
  ASSERT_TRUE(runUntil([&] { return table->pos().isNull(); })) << "the route came in";

  // The longer answer is queued before the form opens but changes nothing on screen yet. The table
  // shows two rows only if it asks again after the save.
  backend_.answerJson(kDetails, successWith({doctorRow(1, "Dr. Huda"), doctorRow(2, "Dr. Amal")}));
  clickInWindow(table->findChild<QToolButton*>("addNewDoctor"));
  SurveyInsertView* page = nullptr;
  ASSERT_TRUE(runUntil(
      [&] { return (page = qobject_cast<SurveyInsertView*>(navigator_->topPage())) != nullptr; }));
  ASSERT_TRUE(runUntil([&] { return !regionsLoading(page); }));
  fillInsert(page);
  press(page);
  EXPECT_TRUE(runUntil([&] { return dialogTexts().contains("The information has been updated"); }));
  EXPECT_TRUE(runUntil([&] {
    return names() == QStringList({"Dr. Huda", "Dr. Amal"});
  })) << names().join(", ").toStdString();
  // One request is the first load and one is the reload; a third would mean that the table loads
  // more often than the save calls for.
  EXPECT_EQ(backend_.requestsTo(kDetails).size(), 2);
}

TEST_F(DoctorFormTest, InsertThatFailsTellsWhyAndKeepsTheForm) {
  struct Case {
    const char* name;
    // An empty function marks the offline case: no answer is queued, and the loop moves the API
    // base to a closed port instead.
    std::function<void(FakeBackend&)> answer;
    QString snack;
    QString dialog;
  };
  const Case cases[] = {
      {"offline", {}, "No internet connection. Please check your connection and try again.", ""},
      {"timeout",
       [](FakeBackend& b) {
         shortLimits();
         b.stall(kInsert);
       },
       "Timeout occurred. Please try again later.", ""},
      {"server", [](FakeBackend& b) { b.answerStatus(kInsert, 500); },
       "Server error. Please try again later.", ""},
      {"refused",
       [](FakeBackend& b) {
         b.answerJson(kInsert, QJsonObject{{"status", "fail"}});
       },
       "", "You have forgotten some requirements."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overlays and recorded requests are cleared for each case, so a snack message or a request
    // left by the case before is not counted again. The limits go back to generous ones because
    // the timeout case shortens them.
    OverlayHost::instance().clear();
    backend_.clearRequests();
    generousLimits();
    if (c.answer) {
      c.answer(backend_);
    }
    auto* page = openForm<SurveyInsertView>("/surveyinsertview");
    ASSERT_NE(page, nullptr);
    fillInsert(page);
    // The connection is cut only after the form has opened and been filled, since the region
    // suggestions have to load from the backend first.
    if (!c.answer) {
      goOffline();
    }
    press(page);
    // The address is put back before the next ASSERT, which could leave the test and carry the
    // dead address into later ones.
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    ASSERT_EQ(backend_.requestsTo(kInsert).size(), c.answer ? 1 : 0);
    EXPECT_EQ(snackMessage(), c.snack);
    EXPECT_EQ(dialogTexts(), c.dialog);
    EXPECT_FALSE(result_->has_value());
    EXPECT_TRUE(backend_.requestsTo(kNotify).isEmpty());
    // A refused save leaves its dialog on top. It is closed first, so that the form itself is the
    // top page in the check that follows.
    if (navigator_->isDialogOnTop()) {
      navigator_->back();
    }
    EXPECT_EQ(navigator_->topPage(), page);
    EXPECT_EQ(text(page, "drname")->text(), "Dr. Amal  Sons");
    backWith();
    ASSERT_TRUE(runUntil([&] { return result_->has_value(); }));
    EXPECT_FALSE(result_->value().isValid());  // back gives no result
  }
}

TEST_F(DoctorFormTest, FullEditHoldsTheValuesAndSendsTenFieldsThenId) {
  backend_.answerJson(kEdit, QJsonObject{{"status", "success"}});
  auto* page = openForm<SurveyEditView>("/surveyedit", fullArguments());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(title(page), "Update");
  EXPECT_EQ(text(page, "drname")->text(), "Dr. Huda");
  EXPECT_EQ(text(page, "region")->text(), "Al-Zubair");
  // The casts are unchecked and rely on "clas" being the single-choice menu and "off" the
  // multiple-choice one. If the form changes the kind of either, these lines have to change with
  // it.
  EXPECT_EQ(static_cast<CustomDropMenu*>(menu(page, "clas"))->selectedItem(), QVariant("B"));
  EXPECT_EQ(static_cast<CustomDropMenuMulti*>(menu(page, "off"))->selectedItems(),
            (QVariantList{AppList::dayOff().at(2), AppList::dayOff().at(3)}));
  // The doctor moves to another zone: the new zone is told.
  const QString newZone = AppList::zonesList().at(2);
  // The arguments hold the zone at index 0 and this picks index 2, so a body, topic or text built
  // from the old zone would fail below.
  pick(page, "zone", newZone);
  pick(page, "day", AppList::exists().at(2));
  press(page);

  const FormFields sent{{"dbName", "DemoPharma"},
                        {"drname", "Dr. Huda"},
                        {"clas", "B"},
                        {"speciality", AppList::specialityList().at(0)},
                        {"pharmacy", "Ibn Sina Pharmacy"},
                        {"region", "Al-Zubair"},
                        {"zone", newZone},
                        {"day", AppList::exists().at(2)},
                        {"off", AppList::dayOff().at(2) + ", " + AppList::dayOff().at(3)},
                        {"prescribed", "Loyal"},
                        {"notes", "No Notes"},
                        {"id", "41"}};
  // The id closes the list here, while the short form sends it straight after dbName. The
  // comparison would notice a swap.
  EXPECT_EQ(onlyBody(kEdit), encodeForm(sent));
  expectSaved("Success | The information has been updated",
              {{"title", "Update Doctor information"},
               {"body", "Update Doctor information by Rep One"},
               {"topic", topicOf(newZone)},
               {"content", "Dr. Huda has been updated in the " + newZone +
                               " zone in Al-Zubair region. For more details, please visit the "
                               "doctor location within the zone"}});
}

// "null" is how the grid shows an absent value, never the value itself: the
// form opened from the table gets the empty text and sends it back empty.
TEST_F(DoctorFormTest, EditingADoctorWithAbsentValuesSendsThemEmptyNeverNull) {
  // The row leaves out the day, the days off, the status and the notes. Those four have to arrive
  // as empty fields in the body below, neither dropped nor filled with the grid's word for them.
  backend_.answerJson(kDetails, successWith({QJsonObject{{"survey_id", 14},
                                                         {"survey_name", "Dr. Delta"},
                                                         {"survey_class", "A"},
                                                         {"survey_speciality", "Cardiology"},
                                                         {"survey_pharmacy", "Delta Pharmacy"},
                                                         {"survey_region", "Al-Ashar"},
                                                         {"survey_zone", "Z1"}}}));
  backend_.answerJson(kEdit, QJsonObject{{"status", "success"}});
  auto* table =
      open<NewTable>("/table", QVariantMap{{"survey_region", "Al-Ashar"}, {"zone", "Z1"}});
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(runUntil(
      [&] { return table->grid()->source() && table->grid()->source()->rowCount() == 1; }));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
  EXPECT_EQ(table->grid()->source()->cellText(0, "notes"), "null") << "as the grid shows it";

  result_ = std::make_shared<std::optional<QVariant>>();
  choose(tapRow(table, 0), "1");
  SurveyEditView* page = nullptr;
  ASSERT_TRUE(
      runUntil([&] { return (page = qobject_cast<SurveyEditView*>(navigator_->topPage())); }));
  // The table opened this form, not openForm, so its two waits are repeated here: the request has
  // arrived, and the form has taken the answer.
  runUntil([&] { return !backend_.requestsTo(kRegions).isEmpty() && !regionsLoading(page); });
  EXPECT_EQ(text(page, "notes")->text(), "");
  press(page);

  const FormFields sent{{"dbName", "DemoPharma"},
                        {"drname", "Dr. Delta"},
                        {"clas", "A"},
                        {"speciality", "Cardiology"},
                        {"pharmacy", "Delta Pharmacy"},
                        {"region", "Al-Ashar"},
                        {"zone", "Z1"},
                        {"day", ""},
                        {"off", ""},
                        {"prescribed", ""},
                        {"notes", ""},
                        {"id", "14"}};
  EXPECT_EQ(onlyBody(kEdit), encodeForm(sent));
  EXPECT_FALSE(onlyBody(kEdit).contains("null"));

  // A doctor without a name is refused, as any empty name is.
  navigator_->replaceAll("/home");
  // This row has only an id and a zone, so the name field opens empty and the form's own check has
  // to stop the save.
  backend_.answerJson(kDetails,
                      successWith({QJsonObject{{"survey_id", 15}, {"survey_zone", "Z1"}}}));
  table = open<NewTable>("/table", QVariantMap{{"survey_region", "Al-Ashar"}, {"zone", "Z1"}});
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(runUntil(
      [&] { return table->grid()->source() && table->grid()->source()->rowCount() == 1; }));
  runFor(50);
  choose(tapRow(table, 0), "1");
  page = nullptr;
  ASSERT_TRUE(
      runUntil([&] { return (page = qobject_cast<SurveyEditView*>(navigator_->topPage())); }));
  runFor(20);
  press(page);
  EXPECT_EQ(error(page, "drname"), "This is required");
  // The one request is the save from the first half of the test; the record is not cleared in
  // between.
  EXPECT_EQ(backend_.requestsTo(kEdit).size(), 1) << "nothing more is sent";
}

TEST_F(DoctorFormTest, ShortEditShowsSixFieldsAndSendsIdFirst) {
  backend_.answer(kShortEdit, {.status = 200, .body = R"({"status":"success"})", .delayMs = 150});
  auto* page = openForm<SurveyEditView>("/surveyedit", shortArguments());
  ASSERT_NE(page, nullptr);
  // error() answers "<no field>" only when neither a text field nor a menu has the name, so this
  // proves absence and not merely a missing message.
  for (const char* absent : {"day", "off", "prescribed", "notes"}) {
    EXPECT_EQ(error(page, absent), "<no field>") << absent;
  }
  EXPECT_EQ(page->findChildren<CustomTextFormField*>().size(), 3);  // name, pharmacy, region
  EXPECT_EQ(page->findChildren<DropMenuField*>().size(), 3);        // class, speciality, zone
  type(page, "drname", "Dr. Huda Ali");
  // A second press while the first runs is ignored.
  page->findChild<ButtonDownload*>()->button()->press();
  press(page);
  const FormFields sent{{"dbName", "DemoPharma"},
                        {"id", "41"},
                        {"drname", "Dr. Huda Ali"},
                        {"clas", "B"},
                        {"speciality", AppList::specialityList().at(0)},
                        {"pharmacy", "Ibn Sina Pharmacy"},
                        {"region", "Al-Zubair"},
                        {"zone", AppList::zonesList().at(0)}};
  EXPECT_EQ(onlyBody(kShortEdit), encodeForm(sent));
  EXPECT_TRUE(backend_.requestsTo(kEdit).isEmpty());
  ASSERT_TRUE(runUntil([&] { return result_->has_value(); }));
  EXPECT_EQ(result_->value().toString(), "done");
}

TEST_F(DoctorFormTest, EditChecksWhatTheArgumentsLeaveOutAndKeepsTheFormOnFailure) {
  struct Case {
    const char* name;
    QVariantMap arguments;
    std::function<void(FakeBackend&)> answer;
    // How many requests should reach the edit path: 0 when the form's own check stops the save or
    // nothing is listening, 1 even when the server then refuses.
    int sent;
    QString dialog;
    QString snack;
  };
  // The form tells a key that is missing from one that is empty. Without "clas" the save is
  // stopped, with "clas" as "" it goes out, and an empty "off" passes although the insert form
  // requires one.
  QVariantMap noClass = fullArguments();
  noClass.remove("clas");
  QVariantMap emptyClass = fullArguments();
  emptyClass["clas"] = "";
  QVariantMap noOff = fullArguments();
  noOff["off"] = "";
  const auto success = [](FakeBackend& b) {
    b.answerJson(kEdit, QJsonObject{{"status", "success"}});
  };
  const Case cases[] = {
      {"missing class", noClass, success, 0, "Attention !! | You have forgotten some requirements.",
       ""},
      {"empty class is a value", emptyClass, success, 1,
       "Success | The information has been updated", ""},
      {"no day off passes", noOff, success, 1, "Success | The information has been updated", ""},
      {"refused", fullArguments(),
       [](FakeBackend& b) {
         b.answerJson(kEdit, QJsonObject{{"status", "fail"}});
       },
       1, "", ""},
      {"offline",
       fullArguments(),
       {},
       0,
       "",
       "No internet connection. Please check your connection and try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverlayHost::instance().clear();
    backend_.clearRequests();
    if (c.answer) {
      c.answer(backend_);
    }
    auto* page = openForm<SurveyEditView>("/surveyedit", c.arguments);
    ASSERT_NE(page, nullptr);
    if (!c.answer) {
      goOffline();
    }
    press(page);
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    EXPECT_EQ(backend_.requestsTo(kEdit).size(), c.sent);
    // A case that expects a dialog may wait up to 5000 for it. One that expects none waits only
    // 50, enough to give an unwanted dialog a chance to show without slowing the test.
    runUntil([&] { return !dialogTexts().isEmpty(); }, c.dialog.isEmpty() ? 50 : 5000);
    EXPECT_EQ(dialogTexts(), c.dialog);
    EXPECT_EQ(snackMessage(), c.snack);
    // Whether the form should have closed is read from the expected dialog: "Success | ..." means
    // saved, while "Attention !! | ..." and an empty text mean that the form is still open.
    const bool saved = c.dialog.startsWith("Success");
    EXPECT_EQ(result_->has_value(), saved);
    if (navigator_->isDialogOnTop()) {
      navigator_->back();
    }
    if (!saved) {
      EXPECT_EQ(navigator_->topPage(), page);
      backWith();
    }
    // Each case ends with its form closed, by the save or by going back, so the next one does not
    // find the old page on top.
    runUntil([&] { return result_->has_value(); });
  }
}

TEST_F(DoctorFormTest, RegionSuggestionsHoldTheTypedTextInItsCaseInAnswerOrder) {
  auto* page = openForm<SurveyInsertView>("/surveyinsertview");
  ASSERT_NE(page, nullptr);
  auto* field = page->findChild<RegionSuggestField*>();
  ASSERT_NE(field, nullptr);
  // The suggestions come from the backend: on a busy machine they can arrive after the first key.
  auto* waiting = page->findChild<QWidget*>("regionLoading");
  ASSERT_NE(waiting, nullptr);
  ASSERT_TRUE(runUntil([&] { return !waiting->isVisible(); }));
  QCompleter* completer = field->completer();
  // Rows are counted only while the popup is visible, because the completion model can hold rows
  // that are not shown to anyone.
  const auto shown = [&] {
    QStringList names;
    if (completer->popup()->isVisible()) {
      for (int row = 0; row < completer->completionModel()->rowCount(); ++row) {
        names << completer->completionModel()->index(row, 0).data().toString();
      }
    }
    return names;
  };
  struct Case {
    const char* typed;
    QStringList expected;
  };
  // The text may lie anywhere in a name but its case counts: "Ash" finds Al-Ashar and Ashur, "ash"
  // finds nothing. "Al-" gives Al-Ashar before Al-Zubair, as the backend sent them, and an empty
  // field shows no list.
  for (const Case& c : {Case{"Ash", {"Al-Ashar", "Ashur"}}, Case{"ash", {}},
                        Case{"Al-", {"Al-Ashar", "Al-Zubair"}}, Case{"", {}}}) {
    type(page, "region", c.typed);
    runFor(20);
    EXPECT_EQ(shown(), c.expected) << c.typed;
  }
  type(page, "region", "Al-Z");
  runFor(20);
  ASSERT_TRUE(completer->popup()->isVisible());
  EXPECT_EQ(completer->popup()->findChild<QLabel*>("suggestionHeading")->text(), "Do you mean?");
  // Only Al-Zubair matches "Al-Z", so row 0 is that name. Return is sent to the popup, which has
  // to put the chosen name in the field.
  completer->popup()->setCurrentIndex(completer->completionModel()->index(0, 0));
  QTest::keyClick(completer->popup(), Qt::Key_Return);
  EXPECT_EQ(text(page, "region")->text(), "Al-Zubair");
  // Any typed text is accepted.
  type(page, "region", "New Town");
  EXPECT_EQ(text(page, "region")->text(), "New Town");
}

TEST_F(DoctorFormTest, RegionFieldWaitsWhileLoadingAndStaysUsableAfterAFailedLoad) {
  // The queued answer points to this local gate and is held until the gate opens, which gives the
  // test time to see the waiting sign.
  Gate regions;
  backend_.answer(kRegions, {.status = 200, .body = R"({"status":"fail"})", .gate = &regions});
  auto* page = openForm<SurveyEditView>("/surveyedit", fullArguments(), false);
  ASSERT_NE(page, nullptr);
  auto* field = page->findChild<RegionSuggestField*>();
  auto* waiting = page->findChild<QWidget*>("regionLoading");
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->isVisible());
  emit regions.opened();
  ASSERT_TRUE(runUntil([&] { return !waiting->isVisible(); }));
  EXPECT_TRUE(field->field()->isVisible());
  // With the usual answer "Al" would bring up two names. After the refused load there is nothing
  // to suggest, and the field has to keep the typed text all the same.
  type(page, "region", "Al");
  runFor(20);
  EXPECT_FALSE(field->completer()->popup()->isVisible());
  EXPECT_EQ(text(page, "region")->text(), "Al");
}

TEST_F(DoctorFormTest, StatusHelpExplainsEachStatus) {
  struct Case {
    const char* status;
    const char* description;
  };
  // The first six entries are also the dialog's lines, in this order, and the loop further down
  // takes them by index. A new status goes before the last two, which check the fallback, and that
  // loop's 6 has to grow with it.
  const Case cases[] = {
      {"Loyal",
       "Loyal: Doctors who share their experiences and help other customers maximize the value of "
       "your product or service."},
      {"Extended Use", "Extended Use: Doctors who use multiple products."},
      {"User", "User: Doctors who use a single product."},
      {"Trial", "Trial: Doctors who are using the product on a trial basis."},
      {"Back to Use", "Back to Use: Doctor who prescribed products but he stop for any reason"},
      {"Not prescribed", "Not prescribed: Doctors who have not yet prescribed the product."},
      {"Loyal ", "No description available."},
      {"", "No description available."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getStatusDescription(c.status), c.description) << c.status;
  }

  auto* page = openForm<SurveyInsertView>("/surveyinsertview");
  ASSERT_NE(page, nullptr);
  auto* help = page->findChild<QToolButton*>("statusHelp");
  ASSERT_NE(help, nullptr);
  help->click();
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  QStringList expected{"Dr's Status", "Here are the different statuses for the doctor:"};
  for (int i = 0; i < 6; ++i) {
    expected << cases[i].description;
  }
  EXPECT_EQ(dialogTexts(), expected.join(" | "));
  // While the dialog is open it is the navigator's top page, so its button is looked for there and
  // not in the form.
  auto* close = navigator_->topPage()->findChild<QPushButton*>("statusClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Close");
  close->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(navigator_->topPage(), page);
}

}  // namespace
