// The announcement form: what each audience sends and whom it notifies, the
// edit of an existing announcement, a refused save and the user choice.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>

#include "control/annucement/ann_form_con.h"
#include "gate.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "team_fixture.h"
#include "view/annoucements/ann_form_view.h"
#include "widgets/busy_button.h"

namespace {

// The tests script an answer and look up the recorded requests by the same path, so these
// constants keep both sides in step.
constexpr const char* kAnnInsert = "/API/announcement/insert_ann.php";
constexpr const char* kAnnUpdate = "/API/announcement/update_ann.php";
constexpr const char* kAnnUsers = "/API/users/users.php";

// Route arguments for opening the form on an existing announcement. The keys are those the edit
// button of an announcement card passes on. `annFor` is the stored form: the author's id first,
// then the audience, as in "15, All".
QVariantMap annEditArguments(const QString& select, const QString& annFor) {
  return {{"isEdit", true},
          {"announcement", QVariantMap{{"id", "12"},
                                       {"title", "Offer"},
                                       {"select", select},
                                       {"description", "Old text"},
                                       {"deadline", "2026-06-01"},
                                       {"for", annFor}}}};
}

// The tests share one course: open the form, fill or change it, press save, then compare the
// request body, the notices, the first-launch flag and the page left on top.
class AnnFormTest : public TeamTest {
 protected:
  // The flag starts false so that a later true can be put down to the save. The cached users let
  // the form turn names into ids without a download, which the notice topics need: the user with
  // id 42 is told through "user42".
  void SetUp() override {
    TeamTest::SetUp();
    prefs().setBool("isFirstLaunchApp", false);
    cacheUsers({{"41", "Ali Hassan", "البصرة"},
                {"42", "Zainab Ali", "النجف"},
                {"43", "Omar Saleh", "بابل"},
                {"44", "Huda Jaber", "بابل"}});
  }

  // Waits for the user list to finish loading, so a test that holds the download back has to call
  // `open` itself. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
  // returns a value.
  AnnFormView* openForm(const QVariant& arguments = {}) {
    auto* form = open<AnnFormView>("/AnnFormView", arguments);
    EXPECT_TRUE(runUntil([&] { return !con()->usersLoading; }));
    return form;
  }
  // Looked up anew on each call, so a test that opens several forms in turn gets the controller
  // registered at that moment and holds no old one.
  std::shared_ptr<AnnFormCon> con() const { return Services::instance().find<AnnFormCon>(); }

  // Fills what every new announcement needs and leaves the entries of a narrower audience to the
  // caller, since their menu shows up after the pick made here last. The ASSERTs end this helper,
  // not the test that called it.
  void fillNew(AnnFormView* form, const QString& title, const QString& whom) {
    ASSERT_TRUE(pickIn(form->titleMenu(), title));
    auto* description = qobject_cast<QPlainTextEdit*>(form->descriptionField()->editor());
    description->setFocus();
    QTest::keyClicks(description, "Samples arrive on Sunday");
    ASSERT_TRUE(pickDate(form->deadlineField()->editor(), QDate(2025, 3, 7)));
    ASSERT_TRUE(pickIn(form->whomMenu(), whom));
  }
  // Presses "Add" or "Update" and waits until the save and its `notified`
  // notifications ended.
  void save(AnnFormView* form, const char* endpoint, int notified = 0) {
    // A successful save closes the form and its button goes with it. The guarded pointer turns
    // null then, which the wait below reads as an end.
    QPointer<BusyButton> button = form->saveButton()->button();
    button->press();
    // Waits for a count of exactly one, so a test that saves more than once has to clear the
    // recorded requests in between: a second one would make the count 2 and the wait would time
    // out.
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(endpoint).size() == 1; }));
    // The save has ended when its button no longer runs, its notices sent.
    ASSERT_TRUE(runUntil([&] { return !button || button->state() != BusyButton::State::running; }));
    ASSERT_TRUE(runUntil([&] { return notices().size() == notified; }));
    // With `notified` at 0 the wait above is over at once, so this pause is what gives an unwanted
    // notice time to turn up before the test looks.
    runFor(200);
    ASSERT_TRUE(settled());
  }
};

TEST_F(AnnFormTest, EachAudienceSendsItsForAndNotifiesItsTopics) {
  // `chosen` holds the entries picked in the audience menu, `annFor` the text expected in the
  // request's `for` field, and `topics` the receivers of the notices in the order they are sent.
  struct AudienceCase {
    const char* whom;
    QStringList chosen;
    const char* annFor;
    QStringList topics;
  };
  // The topic depends on the audience: the whole company has one topic, a zone is mapped to its
  // Latin name, a position is appended as it stands, and a name becomes "user" plus the id. The
  // names are picked out of list order on purpose: ids 42, 41, 44 show that the order of choice is
  // kept.
  const AudienceCase cases[] = {
      {"All", {}, "15, All", {"DemoPharma"}},
      {"To Zone",
       {"البصرة", "بغداد /الكرخ"},
       "15, البصرة, بغداد /الكرخ",
       {"DemoPharmaBasra", "DemoPharmaBaghdadAlKarkh"}},
      {"To Position", {"Medical Rep."}, "15, Medical Rep.", {"DemoPharmaMedical Rep."}},
      {"To Name",
       {"Zainab Ali", "Ali Hassan", "Huda Jaber"},
       "15, Zainab Ali, Ali Hassan, Huda Jaber",
       {"user42", "user41", "user44"}},
  };
  for (const AudienceCase& c : cases) {
    SCOPED_TRACE(c.whom);
    // The requests and the flag of the case before would otherwise satisfy or upset the checks of
    // this one.
    backend_.clearRequests();
    prefs().setBool("isFirstLaunchApp", false);
    backend_.answerJson(kAnnInsert, statusOnly("success"));
    AnnFormView* form = openForm();
    fillNew(form, "News", c.whom);
    for (const QString& entry : c.chosen) {
      // The menu appears some time after the audience is picked, so it is awaited and fetched
      // again for each entry. "All" has no entries and skips this loop.
      ASSERT_TRUE(runUntil([&] { return form->audienceMenu() != nullptr; }));
      ASSERT_TRUE(pickIn(form->audienceMenu(), entry)) << entry.toStdString();
    }
    // The menu is null for "All", which has nothing further to choose. For the others it is closed
    // before the save button is pressed.
    if (form->audienceMenu()) {
      form->audienceMenu()->closeMenu();
    }
    save(form, kAnnInsert, static_cast<int>(c.topics.size()));
    const QString body = bodiesTo(kAnnInsert).value(0);
    // Escaped because the text holds characters with a meaning in a pattern, such as the dot in
    // "Medical Rep.". The picked date goes out without leading zeros, as 2025-3-7, and `byID` is
    // the same 15 that leads the `for` field.
    const QString expected = QRegularExpression::escape(
        QString("&title=News&description=Samples arrive on Sunday&select=%1&for=%2&"
                "deadline=2025-3-7&by=Rana Haddad&byID=15")
            .arg(c.whom, c.annFor));
    // The timestamp comes from the clock, so it is matched by shape while the rest must agree
    // literally. The anchors at both ends make an extra or a missing field fail.
    EXPECT_TRUE(QRegularExpression("^dbName=DemoPharma&timestamp=\\d{4}-\\d\\d-\\d\\d "
                                   "\\d\\d:\\d\\d:\\d\\d" +
                                   expected + "$")
                    .match(body)
                    .hasMatch())
        << body.toStdString();
    QStringList expectedNotices;
    for (const QString& topic : c.topics) {
      expectedNotices << topic + " | New News | New News by Rana Haddad | Samples arrive on Sunday";
    }
    EXPECT_EQ(notices(), expectedNotices);
    EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), true);
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"}) << "closed with done";
  }
}

// An update carries the announcement's id in place of the timestamp, `by` and `byID` of an insert.
// The untouched deadline goes back as it was stored, 2026-06-01, with its zeros.
TEST_F(AnnFormTest, EditOfAllShowsAllAndUpdatesWithoutTheAuthorFields) {
  backend_.answerJson(kAnnUpdate, statusOnly("success"));
  AnnFormView* form = openForm(annEditArguments("All", "15, All"));
  // The author's id is taken off for display, "15, All" to "All", and is back in front in the body
  // checked below.
  EXPECT_EQ(con()->forText->text(), "All");
  EXPECT_EQ(form->whomMenu()->selectedItem().toString(), "All");
  EXPECT_EQ(form->titleMenu()->selectedItem().toString(), "Offer");
  EXPECT_EQ(form->saveButton()->button()->look().text, "Update");
  EXPECT_EQ(form->audienceMenu(), nullptr);
  save(form, kAnnUpdate, 1);
  EXPECT_EQ(bodiesTo(kAnnUpdate),
            QStringList{"dbName=DemoPharma&annID=12&title=Offer&description=Old "
                        "text&select=All&for=15, All&deadline=2026-06-01"});
  EXPECT_EQ(notices(), QStringList{"DemoPharma | New Offer | New Offer by Rana Haddad | Old text"});
}

TEST_F(AnnFormTest, EditOfToNameNotifiesThePreselectedUsers) {
  backend_.answerJson(kAnnUpdate, statusOnly("success"));
  // The second comma has no space after it. The names are still told apart, and the request
  // checked below joins them with a comma and a space.
  AnnFormView* form = openForm(annEditArguments("To Name", "15, Ali Hassan,Omar Saleh"));
  ASSERT_NE(form->audienceMenu(), nullptr);
  QStringList shown;
  for (const QVariant& user : form->audienceMenu()->selectedItems()) {
    shown << user.toMap().value("name").toString();
  }
  EXPECT_EQ(shown, (QStringList{"Ali Hassan", "Omar Saleh"}));
  // The ids are there before the menu was touched: opening the form looked the stored names up in
  // the cached user list.
  EXPECT_EQ(con()->recipients, (QStringList{"41", "43"}));
  save(form, kAnnUpdate, 2);
  EXPECT_TRUE(bodiesTo(kAnnUpdate).value(0).contains("&for=15, Ali Hassan, Omar Saleh&"));
  EXPECT_EQ(notices(), (QStringList{"user41 | New Offer | New Offer by Rana Haddad | Old text",
                                    "user43 | New Offer | New Offer by Rana Haddad | Old text"}));
}

// Entries of one audience mean nothing to another, so a zone must not survive the change to
// positions, and saving before a new choice has to be stopped in the form.
TEST_F(AnnFormTest, ChangingTheAudienceClearsItsEntriesUntilChosenAgain) {
  AnnFormView* form = openForm(annEditArguments("To Zone", "15, البصرة"));
  ASSERT_NE(form->audienceMenu(), nullptr);
  EXPECT_EQ(form->audienceMenu()->selectedItems(), QVariantList{"البصرة"});
  ASSERT_TRUE(pickIn(form->whomMenu(), "To Position"));
  EXPECT_EQ(con()->forText->text(), "");
  // The menu for the new audience is fetched again once it is there, as the pointer checked before
  // the change may no longer be the one on screen.
  ASSERT_TRUE(runUntil([&] { return form->audienceMenu() != nullptr; }));
  EXPECT_TRUE(form->audienceMenu()->selectedItems().isEmpty());
  form->saveButton()->button()->press();
  // The result is left unread on purpose: after a timeout the comparison below fails and prints
  // the text that was really shown.
  runUntil([&] { return !form->audienceMenu()->errorText().isEmpty(); });
  EXPECT_EQ(form->audienceMenu()->errorText(), "Please select the Med. Rep.");
  EXPECT_TRUE(backend_.requestsTo(kAnnUpdate).isEmpty());
}

// The server's "fail" has to leave everything as it was: the form stays on top for another try,
// the flag stays false and no notice goes out.
TEST_F(AnnFormTest, RefusedSaveKeepsTheFormAndTellsNobody) {
  backend_.answerJson(kAnnInsert, statusOnly("fail"));
  AnnFormView* form = openForm();
  fillNew(form, "Task", "All");
  save(form, kAnnInsert);
  EXPECT_EQ(takeSnackbars(), QStringList{"Failed: Failed to add announcement, Please try again"});
  EXPECT_TRUE(notices().isEmpty());
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), false);
  EXPECT_EQ(navigator_->topPage(), form);
}

TEST_F(AnnFormTest, UserChoiceOffersAReloadOnceThenSaysNotFound) {
  // SetUp cached four users. With their box gone the form has to ask the server, which answers
  // with an empty list.
  vesko::Vesko().deleteBoxFromDisk("userBox");
  backend_.answerJson(kAnnUsers, answerOf(QJsonArray{}));
  AnnFormView* form = openForm();
  ASSERT_TRUE(pickIn(form->whomMenu(), "To Name"));
  ASSERT_TRUE(runUntil([&] { return form->audienceMenu() != nullptr; }));
  // Opens the menu, waits until its panel reports an empty list and collects the label texts. The
  // menu is fetched through the form each time because the lambda runs again after the reload,
  // when another menu may be in place.
  const auto emptyText = [&] {
    form->audienceMenu()->open();
    runUntil([&] {
      return form->audienceMenu()->panel() &&
             form->audienceMenu()->panel()->listState() == DropDownPanel::ListState::empty;
    });
    QStringList texts;
    for (QLabel* label : form->audienceMenu()->panel()->findChildren<QLabel*>()) {
      texts << label->text();
    }
    return texts;
  };
  EXPECT_TRUE(emptyText().contains("User not found"));
  auto* reload = form->audienceMenu()->panel()->findChild<QAbstractButton*>("reloadUserList");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->text(), "Reload user lsit");
  reload->click();
  // Both conditions are needed: `usersLoading` is already false before the click takes effect, and
  // the other flag marks that the second download took place.
  ASSERT_TRUE(runUntil([&] { return con()->usersDownloadedAgain && !con()->usersLoading; }));
  ASSERT_TRUE(runUntil([&] { return form->audienceMenu() != nullptr; }));
  const QStringList after = emptyText();
  // The two texts differ in their capitals alone, "User not found" before the reload and "User Not
  // Found" after it, and the comparison minds the case. The reload button is gone as well, so it
  // is offered once.
  EXPECT_TRUE(after.contains("User Not Found"));
  EXPECT_FALSE(form->audienceMenu()->panel()->findChild<QAbstractButton*>("reloadUserList"));
  form->audienceMenu()->closeMenu();
  // One request for opening the form and one for the reload; more are tolerated.
  EXPECT_GE(backend_.requestsTo(kAnnUsers).size(), 2);
}

TEST_F(AnnFormTest, UsersAnsweredAfterTheFormWentStoreNothing) {
  openForm();
  // Emptied after the form has opened, so that a "userList" found at the end could come from the
  // late answer alone.
  vesko::Vesko().openBox<vesko::Value>("userBox")->clear();
  // The delay keeps the answer under way while the test leaves the form.
  backend_.answer(kAnnUsers, {.body = R"({"status":"success","data":[{"users_id":41,)"
                                      R"("users_name":"Ali Hassan","users_zone":"Z1"}]})",
                              .delayMs = 150});
  // Started without being awaited. The test goes back once the request has reached the backend, so
  // the answer meets a form that is gone.
  detach(con()->updateUserList());
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kAnnUsers).size() == 1; }));
  navigator_->back();
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_FALSE(vesko::Vesko().openBox<vesko::Value>("userBox")->containsKey("userList"));
}

// Named users are told by their identifiers, which come with the user list:
// "Update" pressed while the list downloads waits for it, and a name the
// list does not hold is refused at the user choice.
TEST_F(AnnFormTest, AnUpdateDuringTheUserDownloadWaitsAndNotifiesTheIds) {
  // An empty `notices` also marks the case as refused: it then expects no update request and the
  // text in `error`.
  struct DownloadCase {
    const char* what;
    QByteArray users;
    QStringList notices;
    const char* error;
  };
  const DownloadCase cases[] = {
      {"both named users in the list",
       R"({"status":"success","data":[{"users_id":41,"users_name":"Ali Hassan","users_zone":"Z1"},)"
       R"({"users_id":43,"users_name":"Omar Saleh","users_zone":"Z2"}]})",
       {"user41 | New Offer | New Offer by Rana Haddad | Old text",
        "user43 | New Offer | New Offer by Rana Haddad | Old text"},
       ""},
      {"one named user missing",
       R"({"status":"success","data":[{"users_id":41,"users_name":"Ali Hassan","users_zone":"Z1"}]})",
       {},
       "Not in the user list: Omar Saleh"},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.what);
    backend_.clearRequests();
    // The case before may have stored its downloaded list, which would spare this form the
    // download the test is about.
    vesko::Vesko().openBox<vesko::Value>("userBox")->clear();
    // Holds the answer to the user request until `opened` is emitted, so the test decides when the
    // download ends.
    Gate list;
    backend_.answer(kAnnUsers, {.body = c.users, .gate = &list});
    backend_.answerJson(kAnnUpdate, statusOnly("success"));
    // Opened directly, because `openForm` would wait for a download that the gate is holding back.
    auto* form =
        open<AnnFormView>("/AnnFormView", annEditArguments("To Name", "15, Ali Hassan,Omar Saleh"));
    ASSERT_TRUE(con()->usersLoading);
    // The form closes after a save that went out: the button goes with it.
    QPointer<BusyButton> save = form->saveButton()->button();
    save->press();
    runFor(300);
    EXPECT_TRUE(backend_.requestsTo(kAnnUpdate).isEmpty()) << "no save before the list";
    EXPECT_EQ(save->state(), BusyButton::State::running) << "the button waits";
    emit list.opened();
    ASSERT_TRUE(runUntil([&] { return !save || save->state() != BusyButton::State::running; }));
    ASSERT_TRUE(runUntil([&] { return notices().size() == c.notices.size(); }));
    ASSERT_TRUE(settled());
    // With both names known the held save goes out once. With one missing nothing is sent, not
    // even for the name that was found.
    EXPECT_EQ(backend_.requestsTo(kAnnUpdate).size(), c.notices.isEmpty() ? 0 : 1);
    EXPECT_EQ(notices(), c.notices);
    // The form is still there in the refused case alone. After a successful save the pointer must
    // not be used, as the form has closed.
    if (c.notices.isEmpty()) {
      ASSERT_NE(form->audienceMenu(), nullptr);
      EXPECT_EQ(form->audienceMenu()->errorText(), c.error);
      navigator_->back();
    }
    ASSERT_TRUE(settled());
  }
}

}  // namespace
