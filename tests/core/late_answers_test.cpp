// Answers that come after their screen or their session has gone: a
// controller's navigation acts on its own route and only while it is live;
// waits of an ended session resume with SessionEnded and show nothing; and
// one controller of each area, answered after the user left it or signed out,
// writes, shows and navigates nothing.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "control/auth/sign_in_con.h"
#include "control/auth/sign_out.h"
#include "control/crud.h"
#include "control/crud_update.h"
#include "control/dashbord/dashbord_con.h"
#include "control/dashbord/mini_dashbord_con.h"
#include "control/feedback/feedback_user_view_con.h"
#include "control/feedback/feedback_view_con.h"
#include "control/msl/activity_details_con.h"
#include "control/msl/assessment_details_con.h"
#include "control/msl/field_by_name_con.h"
#include "control/msl/field_details_con.h"
#include "control/msl/training_data_con.h"
#include "control/notification/notification_con.h"
#include "control/report/mrdailyreportbydatecon.h"
#include "control/survey/surveydatailcon.h"
#include "control/survey/surveyeditcon.h"
#include "control/users/edit_profile_con.h"
#include "signin_fixture.h"
#include "state/async.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

// Adds nothing to Controller, so what the tests see of routeId(), isLive() and isClosed() is the
// base class's own behaviour, with no start load mixed in.
class Probe : public Controller {};

// Runs a task to its end and keeps how it ended.
struct Outcome {
  // Set after sessionEnded, so a test that waits for done can read the other flag at once.
  bool done = false;
  bool sessionEnded = false;
};

// The result cell is shared by value: the coroutine stays suspended until the opened route closes,
// and both it and the test must be able to reach the cell. Until then the QVariant stays null, so
// "done" in it proves that the opener was resumed with the result.
QCoro::Task<> openAndKeep(Navigator* navigator, std::shared_ptr<QVariant> result) {
  *result = co_await navigator->open("/form");
}

// Takes the task by value and moves it into its own frame, so the watched work lives as long as
// the watcher. A QCoro task starts at once, so calling watch() is enough to run the work up to its
// first wait; the caller may drop the returned task and follow the shared outcome instead.
QCoro::Task<> watch(QCoro::Task<> task, std::shared_ptr<Outcome> outcome) {
  try {
    co_await std::move(task);
  } catch (...) {
    // Other exceptions end here too and leave the flag false, so the flag tells a wait cut off by
    // the session's end from every other way of ending.
    outcome->sessionEnded = isSessionEnded(std::current_exception());
  }
  outcome->done = true;
}

class LateAnswersTest : public SignInTest {
 protected:
  // Replaces the fixture's navigator by one with routes of its own, whose builders hand the
  // controllers they make to the test through probe_ and made_.
  void SetUp() override {
    SignInTest::SetUp();
    // The fixture's navigator goes first; the one built below takes its place on the same host_.
    delete navigator_;
    // A minute is far beyond the run time of a case, so the delayed inbox fetch cannot slip in
    // among the requests the tests count.
    TimeLimits::current().inboxFetchDelayMs = 60000;
    // The answers below come late, yet well within the limits.
    TimeLimits::current().requestSendMs = 5000;
    TimeLimits::current().requestReceiveMs = 5000;
    Services::instance().put(std::make_shared<Crud>());
    // The store lives under the fixture's home directory. It has to be initialised before the box
    // below can be opened.
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    vesko::Vesko().openBox<vesko::Value>("notifications");
    auto plain = [] { return new QWidget; };
    // The probe is registered while its route is being built, which ties it to that route: the
    // first test expects a route id on it and expects its registration to vanish with the route.
    // Each opening overwrites probe_, so a test that needs an earlier probe keeps its own copy.
    auto form = [this] {
      probe_ = Services::instance().put(std::make_shared<Probe>());
      return new QWidget;
    };
    std::vector<RouteDef> routes{{"/home", plain},
                                 {"/over", plain},
                                 {"/next", plain},
                                 {"/SignIn", plain},
                                 {"/form", form},
                                 {"/case", [this] {
                                    // make_ is read when the route is opened, not when the table
                                    // is built, so one route serves all cases. The order is fixed:
                                    // set make_, open "/case", then read made_. An empty make_
                                    // would throw std::bad_function_call.
                                    made_ = make_();
                                    return new QWidget;
                                  }}};
    // The forms the lists open.
    for (const char* name : {"/ActivityFormView", "/AssessmentFormView", "/FieldReportFormView",
                             "/MSLTrainingFormView", "/FeedbackForm"}) {
      // These names share the probe's builder, so a form opened by a list is seen through probe_
      // and can be closed by the test without the real form's own loads and checks.
      routes.push_back({name, form});
    }
    // The table is moved into the navigator, so the forms' routes must have been added before this
    // line.
    navigator_ = new Navigator(std::move(routes), 0, &host_);
    navigator_->resize(800, 600);
    navigator_->startWith("/home");
  }

  // Routes go before the box: closing them also closes their controllers, which may still use the
  // store.
  void TearDown() override {
    navigator_->dispose();
    vesko::Vesko().deleteBoxFromDisk("notifications");
    SignInTest::TearDown();
  }

  // Until the request a controller's start ends with has been answered: a
  // load still on its way would be taken for a late one.
  void waitForStart(const QString& last) {
    // A case without a start request has nothing to wait for by name; a short run of the event
    // loop lets the screen settle.
    if (last.isEmpty()) {
      runFor(50);
      return;
    }
    // Both conditions are needed. The backend is also idle before the first request is sent, so
    // idleness alone would end the wait too early; the request alone would end it before its
    // answer.
    ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(last).isEmpty() && !backend_.busy(); }))
        << last.toStdString();
    // The backend is done once it has answered, but the controller still needs turns of the event
    // loop to take the answer in.
    runFor(50);
  }

  // Shared ownership keeps the probe's object alive after its route and registration are gone, so
  // isClosed() can still be asked.
  std::shared_ptr<Probe> probe_;
  std::function<std::shared_ptr<Controller>()> make_;
  std::shared_ptr<Controller> made_;
};

// Crosses five situations with four acts, twenty runs, each from a fresh stack of "/home" and
// "/form", and compares the names of the whole stack afterwards.
TEST_F(LateAnswersTest, NavigationActsOnTheControllersOwnRouteOnlyWhileItIsLive) {
  // The enumerator's value is the index into Situation::after: closeOwn reads entry 0, open reads
  // entry 3. A change of order here needs the same change in each list of expected routes.
  enum class Act { closeOwn, replaceOwn, replaceAll, open };
  struct Situation {
    const char* name;
    std::function<void(Navigator&)> arrange;
    // The routes after each act, in the order of Act.
    QList<QStringList> after;
  };
  // Detached because showDialog() finishes only when the dialog closes, which would hold up the
  // arranging. A dialog counts as a route with an empty name, hence the "" between "/form" and
  // "/next" in the expected stacks.
  auto dialog = [](Navigator& n) { detach(n.showDialog([](auto) { return new QLabel("d"); })); };
  // Take "under another screen": the stack is /home, /form, /over. Closing takes "/form" out of
  // the middle, replacing puts "/next" in its place beneath "/over", replacing all leaves "/next"
  // alone, and opening adds "/next" on top. A dialog above the form, unlike a screen, goes with it
  // when the form is closed or replaced. In the last two situations the controller is no longer
  // live and the four acts change nothing; after sign-out "/form" is still in the stack, since
  // Session::end() itself does not navigate.
  const QList<Situation> situations{
      {"on top",
       [](Navigator&) {},
       {{"/home"}, {"/home", "/next"}, {"/next"}, {"/home", "/form", "/next"}}},
      {"under its dialog",
       dialog,
       {{"/home"}, {"/home", "/next"}, {"/next"}, {"/home", "/form", "", "/next"}}},
      {"under another screen",
       [](Navigator& n) { detach(n.open("/over")); },
       {{"/home", "/over"},
        {"/home", "/next", "/over"},
        {"/next"},
        {"/home", "/form", "/over", "/next"}}},
      {"after its route closed",
       [](Navigator& n) { n.back(); },
       {{"/home"}, {"/home"}, {"/home"}, {"/home"}}},
      {"after sign-out",
       [](Navigator&) { Session::end(); },
       {{"/home", "/form"}, {"/home", "/form"}, {"/home", "/form"}, {"/home", "/form"}}},
  };
  // Counted by index because the check of the opener's result applies to the first two situations
  // only.
  for (int index = 0; index < situations.size(); ++index) {
    const Situation& situation = situations[index];
    for (const Act act : {Act::closeOwn, Act::replaceOwn, Act::replaceAll, Act::open}) {
      SCOPED_TRACE(std::string(situation.name) + ", act " + std::to_string(int(act)));
      // Starts each act from the same stack, whatever the previous act or situation left behind.
      navigator_->replaceAll("/home");
      auto opened = std::make_shared<QVariant>();
      detach(openAndKeep(navigator_, opened));
      std::shared_ptr<Probe> probe = probe_;
      // Read with no turn of the event loop in between, so the route's builder must already have
      // run inside open().
      ASSERT_TRUE(probe && probe->routeId() > 0);
      situation.arrange(*navigator_);
      switch (act) {
        case Act::closeOwn:
          probe->closeOwnRoute(QStringLiteral("done"));
          break;
        case Act::replaceOwn:
          probe->replaceOwnRoute("/next");
          break;
        case Act::replaceAll:
          probe->replaceAllRoutes("/next");
          break;
        case Act::open:
          // openRoute() waits for the new route to close, and nothing closes it here, so it is
          // detached rather than waited for.
          detach(probe->openRoute("/next"));
          break;
      }
      runFor(20);
      EXPECT_EQ(navigator_->routeNames(), situation.after[int(act)]);
      // In these two situations the form is on top or has only its own dialog above it, and its
      // closing must resume open() with the value given to closeOwnRoute().
      if (act == Act::closeOwn && index < 2) {
        EXPECT_EQ(opened->toString(), "done") << "the opener hears the result";
      }
      // Holds for whichever act or situation took the form out of the stack: a route that goes
      // takes its controller and the registration along. The local probe is then what keeps the
      // object readable.
      if (!navigator_->routeNames().contains("/form")) {
        EXPECT_TRUE(probe->isClosed());
        EXPECT_FALSE(Services::instance().isRegistered<Probe>()) << "its controller went with it";
      }
    }
  }
}

// Ends the session between a request's arrival and its answer. Each way of posting must then
// resume by throwing, so that the code after the wait, which would show a snackbar or a dialog, is
// not reached.
TEST_F(LateAnswersTest, WaitsOfAnEndedSessionResumeWithSessionEndedAndShowNothing) {
  const QString path = "/API/late/answer.php";
  struct Case {
    const char* name;
    FakeBackend::Answer answer;
    // The path is taken by value so that the coroutine's frame holds its own copy across the wait.
    // The lambdas capture nothing, since captures live in the lambda object and not in the frame.
    std::function<QCoro::Task<>(QString path)> request;
  };
  // The answers give status, body, content type and delay in milliseconds. Success and failure are
  // both covered, because each has something of its own to show once the answer is in.
  const QList<Case> cases{
      {"a form post answered",
       {200, R"({"status":"success"})", "application/json", 200},
       [](QString path) -> QCoro::Task<> { co_await CrudUpdate().postData(path, {}); }},
      {"a form post failing (its snackbar)",
       {500, "", "text/plain", 200},
       [](QString path) -> QCoro::Task<> { co_await CrudUpdate().postData(path, {}); }},
      {"a post that says so in a dialog",
       {200, R"({"status":"success"})", "application/json", 200},
       [](QString path) -> QCoro::Task<> {
         // The temporary client lasts until the whole co_await expression is finished, so it spans
         // the wait.
         co_await CrudUpdate().functionWithDialog(path, {}, "Saved");
       }},
      {"the shared client's post",
       {200, R"({"status":"success"})", "application/json", 200},
       [](QString path) -> QCoro::Task<> { co_await Crud().postData(path, {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is the same in all cases; without this the previous case's request would satisfy
    // the wait for this one's.
    backend_.clearRequests();
    backend_.answer(path, c.answer);
    auto outcome = std::make_shared<Outcome>();
    watch(c.request(path), outcome);
    ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(path).isEmpty(); }));
    // The request has arrived and its answer is 200 ms away, so the session ends in the middle of
    // the wait. The next case still gets its request through: an ended session cuts off the waits
    // begun under it, not later ones.
    Session::end();
    ASSERT_TRUE(runUntil([&] { return outcome->done; }));
    EXPECT_TRUE(outcome->sessionEnded);
    // Gives a snackbar or dialog that was only queued the time to appear before its absence is
    // checked.
    runFor(50);
    EXPECT_FALSE(OverlayHost::instance().hasSnackbar());
    EXPECT_FALSE(navigator_->isDialogOnTop());
  }
}

// One controller of each area that writes, shows or navigates after a wait,
// and every list that loads itself again after a change it sent.
TEST_F(LateAnswersTest, AControllerAnsweredAfterTheUserLeftOrSignedOutDoesNothing) {
  // Pairs a controller's factory with the action to run on it. make and run have to agree on the
  // type, since run casts the pointer back without a check.
  struct Case {
    const char* area;
    // The request during whose wait the user goes. It need not be the first one the action sends:
    // in the zone change it is the message to the user, sent after the change itself has been
    // answered.
    QString endpoint;
    QJsonObject answer;
    std::function<std::shared_ptr<Controller>()> make;
    std::function<QCoro::Task<>(std::shared_ptr<Controller>)> run;
    // Sent also after the user left: the zone hears of a saved doctor.
    QString followUpWhenLeft;
    // The last request of the controller's own start, answered before the case runs.
    QString startsWith = {};
  };
  const QJsonObject ok{{"status", "success"}};
  const QJsonObject noRows{{"status", "success"}, {"data", QJsonArray{}}};
  const QString notice = "/API/notification/send_notfication.php";
  // What the lists load by themselves, and again after a change.
  for (const char* list : {"/API/dashbord/dashbord.php", "/API/dashbord/mini_dashboard.php",
                           "/API/survey/surveyregion.php", "/API/report/data_by_id.php",
                           "/API/feedback/feedback_view_user.php", "/API/survey/surveydetails.php",
                           "/API/msl/field_details.php"}) {
    // An empty but successful answer lets each start come to its end quickly, so the case begins
    // with an idle backend.
    backend_.answerJson(list, noRows);
  }
  // Carries one month, so that a load which takes the latest date has one to go on with and asks
  // for that month's rows.
  backend_.answerJson(
      "/API/msl/field_date_group.php",
      QJsonObject{{"status", "success"},
                  {"data", QJsonArray{QJsonObject{{"formatted_date", "2026-05"}}}}});
  // These two are answered without delay; the zone change needs the second to get as far as its
  // message, which is the request held back in that case.
  backend_.answerJson(notice, ok);
  backend_.answerJson("/API/dashbord/updateUserZone.php", ok);
  const QList<Case> cases{
      {"accounts: sign-in",
       "/API/auth/new_sign_in.php",
       QJsonObject{{"status", "success"}, {"data", QJsonArray{userRow()}}},
       [] { return Services::instance().put(std::make_shared<SignInCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         // Each action fills what its checks ask for. If a check stopped it, the wait for its
         // request would fail the test instead of letting it pass with nothing sent.
         auto con = std::static_pointer_cast<SignInCon>(c);
         con->email->setText("other@kestalon.demo");
         con->password->setText("Secret-2026");
         co_await con->signIn();
       },
       {}},
      {"profile: the edit",
       "/API/users/profileedit.php",
       ok,
       [] { return Services::instance().put(std::make_shared<EditProfileCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         auto con = std::static_pointer_cast<EditProfileCon>(c);
         con->username->setText("رنا حسين حداد");
         con->birth->setText("1990-1-1");
         con->hiring->setText("2015-1-1");
         con->adress->setText("البصرة");
         con->phone->setText("07700000001");
         co_await con->updateProfile();
       },
       {}},
      {"admin: a new user",
       "/API/users/addNewUser.php",
       ok,
       [] { return Services::instance().put(std::make_shared<DashbordCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         auto con = std::static_pointer_cast<DashbordCon>(c);
         con->newUserEmail->setText("new.rep@kestalon.demo");
         co_await con->addNewUser();
       },
       {}},
      {"survey: the doctor edit", "/API/survey/surveyedit_from_dailyreport.php", ok,
       [] {
         // This controller gets its texts through its constructor, so the action below has nothing
         // to fill in before it saves.
         return Services::instance().put(
             std::make_shared<SurveyEditCon>(QVariantMap{{"isEdit", true},
                                                         {"name", "Dr. Yasmin"},
                                                         {"clas", "A"},
                                                         {"speciality", "Cardiology"},
                                                         {"pharmacy", "Al-Zubair"},
                                                         {"region", "Al-Ashar"},
                                                         {"zone", "البصرة"},
                                                         {"id", "12"}}));
       },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         co_await std::static_pointer_cast<SurveyEditCon>(c)->updatSurvey();
       },
       "/API/notification/send_notfication.php"},
      {"core: the inbox",
       "/API/notification/fetch_notifications.php",
       QJsonObject{
           {"status", "success"},
           {"data", QJsonArray{QJsonObject{{"notification_id", 1},
                                           {"notification_timestamp", "2026-05-02 09:00:00"},
                                           {"notification_title", "For Rana"},
                                           {"notification_body", "b"},
                                           {"notification_topic", "user15"},
                                           {"notification_content", "c"},
                                           {"notification_type", "none"},
                                           {"notification_page", "none"}}}}},
       [] { return Services::instance().put(std::make_shared<NotificationController>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         // The answer holds a real row on purpose: a late inbox would have something to write, and
         // the check for the "notifications" key in the box would catch it.
         co_await std::static_pointer_cast<NotificationController>(c)->fetchNotifications();
       },
       {}},
      {"admin: an account activated (the user hears of it)", "/API/dashbord/approve.php", ok,
       [] { return Services::instance().put(std::make_shared<DashbordCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         auto con = std::static_pointer_cast<DashbordCon>(c);
         // The change is what gets held back here. Left meanwhile, the user at the other end must
         // still be told, but the dashboard must not be loaded again; after sign-out neither
         // request may follow.
         con->actionId = "41";
         co_await con->approveFunction("41");
       },
       notice, "/API/dashbord/dashbord.php"},
      {"admin: a zone changed, the user told late",
       notice,
       ok,
       [] { return Services::instance().put(std::make_shared<DashbordCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         auto con = std::static_pointer_cast<DashbordCon>(c);
         // The zone's own request is answered at once, so the user leaves while the message is
         // under way. That message was sent before the count is taken, which is why no follow-up
         // is listed.
         con->zone->setText("البصرة");
         co_await con->updateZone("41", "Ali Hassan");
       },
       {},
       "/API/dashbord/dashbord.php"},
      {"zone admin: an account activated (the user hears of it)", "/API/dashbord/approve.php", ok,
       [] { return Services::instance().put(std::make_shared<MiniDashbordCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         auto con = std::static_pointer_cast<MiniDashbordCon>(c);
         con->actionId = "41";
         co_await con->activeFunction();
       },
       notice, "/API/dashbord/mini_dashboard.php"},
      {"reports: a report deleted from the month grid",
       "/API/report/deletereport.php",
       ok,
       [] { return Services::instance().put(std::make_shared<MrDailyreportByDateCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         // Kept open, the grid would load its rows again after the deletion; such a request would
         // appear in the list of later ones and fail the case.
         co_await std::static_pointer_cast<MrDailyreportByDateCon>(c)->deletPost("7");
       },
       {},
       "/API/report/data_by_id.php"},
      {"feedback: one's own deleted",
       "/API/feedback/delete_feedback.php",
       ok,
       [] { return Services::instance().put(std::make_shared<FeedbackUserViewCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         co_await std::static_pointer_cast<FeedbackUserViewCon>(c)->deleteFeedback("3", "");
       },
       {},
       "/API/feedback/feedback_view_user.php"},
      {"survey: a doctor deleted from the region's table",
       "/API/survey/surveydelete.php",
       ok,
       [] { return Services::instance().put(std::make_shared<SurveyDetailView>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         co_await std::static_pointer_cast<SurveyDetailView>(c)->deletSurvey("12");
       },
       {},
       "/API/survey/surveydetails.php"},
      {"MSL: the latest date of the field reports, then its rows",
       "/API/msl/field_date_group.php",
       QJsonObject{{"status", "success"},
                   {"data", QJsonArray{QJsonObject{{"formatted_date", "2026-05"}}}}},
       [] { return Services::instance().put(std::make_shared<FieldDetailsCon>()); },
       [](std::shared_ptr<Controller> c) -> QCoro::Task<> {
         // Runs the date request again after the start has already made it. Only the late answer
         // matters: the request for the month's rows must not follow it.
         co_await std::static_pointer_cast<FieldDetailsCon>(c)->initializeDate();
       },
       {},
       "/API/msl/field_details.php"},
  };
  // Twelve cases, each run once with the user leaving the screen and once signing out, give
  // twenty-four runs.
  for (const Case& c : cases) {
    for (const bool signOut : {false, true}) {
      SCOPED_TRACE(std::string(c.area) + (signOut ? ", answered after sign-out" : ", left"));
      // Needed in each run, since the sign-out run before it has ended the account's session.
      storeSignedInRepresentative();
      navigator_->replaceAll("/home");
      make_ = c.make;
      backend_.clearRequests();
      detach(navigator_->open("/case"));
      std::shared_ptr<Controller> controller = made_;
      ASSERT_TRUE(controller && controller->isLive());
      waitForStart(c.startsWith);
      // Forgets the start's requests, so that one of them to the same endpoint is not mistaken for
      // the action's.
      backend_.clearRequests();
      subscribed_->clear();
      FakeBackend::Answer late{200, QJsonDocument(c.answer).toJson(), "application/json", 300};
      // Set only after the start, which should get its quick answers. The 300 ms leave time to go
      // away between the request and its answer.
      backend_.answer(c.endpoint, late);

      auto outcome = std::make_shared<Outcome>();
      watch(c.run(controller), outcome);
      ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(c.endpoint).isEmpty(); }));
      if (signOut) {
        // Signs out by the account's own way and not by Session::end() alone, so the stored
        // preferences are affected as well.
        endAccountSession(myService());
      } else {
        navigator_->replaceAll("/next");
      }
      // Taken after leaving or signing out, because both change the routes and sign-out may change
      // the preferences. What differs from here on was done by the late answer.
      const QJsonObject prefsThen = preferenceValues();
      const QStringList routesThen = navigator_->routeNames();
      const int requestsThen = backend_.requests().size();

      ASSERT_TRUE(runUntil([&] { return outcome->done; }));
      // Leaving lets the action end normally, having done nothing more; only sign-out ends it with
      // SessionEnded.
      EXPECT_EQ(outcome->sessionEnded, signOut);
      // The action may be over while a request it set off is still open, such as the message about
      // an activated account.
      runUntil([&] { return !backend_.busy(); });
      runFor(100);
      EXPECT_EQ(preferenceValues(), prefsThen);
      EXPECT_EQ(navigator_->routeNames(), routesThen);
      EXPECT_FALSE(navigator_->isDialogOnTop()) << dialogTexts().toStdString();
      EXPECT_FALSE(OverlayHost::instance().hasSnackbar());
      EXPECT_FALSE(vesko::Vesko().box<vesko::Value>("notifications")->containsKey("notifications"));
      QStringList later;
      // Skips what was sent up to the moment of leaving, the held request included, and keeps only
      // what came after.
      for (const auto& request : backend_.requests().mid(requestsThen)) {
        later << request.path;
      }
      // Compared as a whole list, so an extra reload fails the case just as a missing message
      // does. For an activated account this expects the message alone when left, and an empty list
      // after sign-out.
      const QStringList expected = !signOut && !c.followUpWhenLeft.isEmpty()
                                       ? QStringList{c.followUpWhenLeft}
                                       : QStringList{};
      EXPECT_EQ(later, expected);
      EXPECT_TRUE(subscribed_->isEmpty()) << subscribed_->join(",").toStdString();
      // Clears the shared overlay, so that a notice left by this run is not blamed on the next.
      OverlayHost::instance().clear();
    }
  }
}

// A list opens its form over the root navigator; when the list's own route
// goes under the form (a tab's screen replaced, say), the form's "done" loads
// nothing again. Kept open, the same list loads again.
TEST_F(LateAnswersTest, AListGoneUnderItsFormLoadsNothingWhenTheFormIsDone) {
  struct Case {
    const char* list;
    const char* form;
    std::function<std::shared_ptr<Controller>()> make;
    // These lambdas are no coroutines: they hand back the method's own task and their pointer ends
    // with the call. The copy held in the loop keeps the controller alive while it waits for the
    // form.
    std::function<QCoro::Task<>(std::shared_ptr<Controller>)> open;
    const char* startsWith;  // the last request of the list's own load
  };
  // Turns a factory into one that also registers. The service is put under its concrete type, and
  // the cast to Controller comes only afterwards, so that the cases can share one signature.
  const auto put = [](auto made) {
    return
        [made] { return std::static_pointer_cast<Controller>(Services::instance().put(made())); };
  };
  const QJsonObject noRows{{"status", "success"}, {"data", QJsonArray{}}};
  for (const char* list :
       {"/API/msl/activity_details.php", "/API/msl/assessment_details.php",
        "/API/msl/field_by_name.php", "/API/msl/training_data.php",
        "/API/feedback/feedback_view.php", "/API/feedback/feedback_view_user.php"}) {
    backend_.answerJson(list, noRows);
  }
  // No quartile yet: the grid asks for the rows of "No Data".
  backend_.answerJson("/API/msl/assessment_by_quartile.php", QJsonObject{{"status", "fail"}});
  const QList<Case> cases{
      {"MSL activities", "/ActivityFormView",
       put([] { return std::make_shared<ActivityDetailsCon>(); }),
       [](std::shared_ptr<Controller> c) {
         return std::static_pointer_cast<ActivityDetailsCon>(c)->addActivity();
       },
       "/API/msl/activity_details.php"},
      {"MSL assessments", "/AssessmentFormView",
       put([] { return std::make_shared<AssessmentDetailsCon>(); }),
       [](std::shared_ptr<Controller> c) {
         return std::static_pointer_cast<AssessmentDetailsCon>(c)->addAssessment();
       },
       "/API/msl/assessment_details.php"},
      {"MSL field report authors", "/FieldReportFormView",
       put([] { return std::make_shared<FieldByNameCon>(); }),
       [](std::shared_ptr<Controller> c) {
         return std::static_pointer_cast<FieldByNameCon>(c)->addReport();
       },
       "/API/msl/field_by_name.php"},
      {"MSL trainees", "/MSLTrainingFormView",
       put([] { return std::make_shared<TrainingDataCon>(); }),
       [](std::shared_ptr<Controller> c) {
         return std::static_pointer_cast<TrainingDataCon>(c)->addTraining();
       },
       "/API/msl/training_data.php"},
      {"feedback of everybody", "/FeedbackForm",
       put([] { return std::make_shared<FeedbackViewCon>(); }),
       [](std::shared_ptr<Controller> c) {
         return std::static_pointer_cast<FeedbackViewCon>(c)->addFeedback();
       },
       "/API/feedback/feedback_view.php"},
      {"one's own feedback", "/FeedbackForm",
       put([] { return std::make_shared<FeedbackUserViewCon>(); }),
       [](std::shared_ptr<Controller> c) {
         return std::static_pointer_cast<FeedbackUserViewCon>(c)->addFeedback();
       },
       "/API/feedback/feedback_view_user.php"},
  };
  // The run with the list gone comes with its counterpart: only because the kept list does load
  // again does the silence of the other mean anything.
  for (const Case& c : cases) {
    for (const bool listGone : {true, false}) {
      SCOPED_TRACE(std::string(c.list) + (listGone ? ", gone under its form" : ", kept open"));
      storeSignedInRepresentative();
      navigator_->replaceAll("/home");
      make_ = c.make;
      backend_.clearRequests();
      detach(navigator_->open("/case"));
      std::shared_ptr<Controller> list = made_;
      ASSERT_TRUE(list && list->isLive());
      waitForStart(c.startsWith);
      // Without this the probe of an earlier run could pass for the form that is about to open.
      probe_.reset();
      // The method waits for the form's result, so it is left running while the test acts on both
      // routes.
      detach(c.open(list));
      ASSERT_TRUE(runUntil([&] { return probe_ && probe_->isLive(); }));
      std::shared_ptr<Probe> form = probe_;
      // From here on, a recorded request can only come from what follows the form's closing.
      backend_.clearRequests();
      if (listGone) {
        // Takes the list out from beneath: /home, /case and the form become /home and the form.
        list->closeOwnRoute();
        ASSERT_FALSE(list->isLive());
        ASSERT_TRUE(form->isLive()) << "the form stays above";
      }
      // This is the result the list's method is waiting for; it resumes that method whether or not
      // the list is still there.
      form->closeOwnRoute(QStringLiteral("done"));
      runFor(50);
      runUntil([&] { return !backend_.busy(); });
      if (listGone) {
        // GoogleTest evaluates the streamed message only when the check fails, so first() is not
        // called on an empty list.
        EXPECT_TRUE(backend_.requests().isEmpty())
            << backend_.requests().first().path.toStdString();
      } else {
        // The whole load, not only its first request: a later one (the assessments' rows after
        // their quartile) would otherwise reach the next case's backend.
        EXPECT_TRUE(runUntil([&] {
          return !backend_.requestsTo(c.startsWith).isEmpty() && !backend_.busy();
        })) << "the list loads again";
      }
      EXPECT_FALSE(OverlayHost::instance().hasSnackbar());
      OverlayHost::instance().clear();
    }
  }
}

}  // namespace
