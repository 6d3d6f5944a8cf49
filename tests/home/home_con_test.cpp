// HomePageCon against the fake backend: the announcements, the inbox fetch,
// the profile refresh, the late-entry rule, Contact Us and sign-out.
#include <QJsonDocument>
#include <QRegularExpression>

#include "held_decoding.h"
#include "home_fixture.h"
#include "request_reads.h"
#include "state/async.h"
#include "state/session.h"

namespace {

using Fields = QList<QPair<QString, QString>>;

// Drives the home controller against a scripted backend and checks what reaches the preferences,
// the "annous" box, the topic log and the navigator. Most tests script an answer, call start() and
// then run one action to its end. The tests about late answers let a request leave, sign out or
// navigate while it is under way, and look at the state once the answer has come. Answers and
// preferences have to be in place before start(), because the controller reads or fetches its
// announcements as soon as it is registered.
class HomeConTest : public HomeTest {
 protected:
  // Registers the controller as the home screen would and waits for its start.
  std::shared_ptr<HomePageCon> start() {
    // Registration sets off the first load, so a flag or an answer changed after this line may
    // come too late for it.
    auto controller = Services::instance().put(std::make_shared<HomePageCon>());
    EXPECT_TRUE(runUntil([&] { return announcementsSettled(controller); }));
    return controller;
  }

  // Keeps the order of the rows, so that a comparison checks the sorting as well as which rows
  // passed the filter.
  static QStringList titles(const QList<QVariantMap>& rows) {
    QStringList shown;
    for (const QVariantMap& row : rows) {
      shown << row.value("ann_title").toString();
    }
    return shown;
  }

  // The home shell of the signed-in representative, whose next answer at
  // `path` comes late (yet within the limits).
  std::shared_ptr<HomePageCon> homeAnsweringLate(const char* path, const QJsonObject& answer) {
    signIn();
    // With the flag off, home shows its stored announcements instead of fetching them, so the
    // request a test later waits for at `path` is its own.
    prefs().setBool("isFirstLaunchApp", false);
    openHome();
    // The 300 ms leave time to sign out or to open another page before the answer arrives.
    backend_.answer(path, {200, QJsonDocument(answer).toJson(), "application/json", 300});
    // Forgets what home asked for while it opened; a test then takes the first request at `path`
    // as the sign that its own has left.
    backend_.clearRequests();
    return con();
  }
};

// Four rows are served and three remain: "News" is for everyone, "Task" names the user's position,
// and "Attention" has the user, id 15, as its author. "Offer" goes to H.R. and is dropped.
TEST_F(HomeConTest, StartFetchesTodaysAnnouncementsForTheUserThenTheInbox) {
  backend_.answerJson(
      kAnn, success(QJsonArray{announcement("News", "9, All"), announcement("Offer", "9, H.R."),
                               announcement("Task", "3, Medical Rep."),
                               announcement("Attention", "15, MSL")}));
  auto controller = start();
  const auto requests = backend_.requestsTo(kAnn);
  ASSERT_EQ(requests.size(), 1);
  const Fields fields = requests.first().formFields();
  ASSERT_EQ(fields.size(), 2);
  EXPECT_EQ(fields[0], (QPair<QString, QString>{"dbName", "DemoPharma"}));
  EXPECT_EQ(fields[1].first, "deadline");
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(fields[1].second).hasMatch())
      << fields[1].second.toStdString();
  // The deadline sent is the current local date, not just any text of the right shape.
  EXPECT_EQ(QDate::fromString(fields[1].second, "yyyy-MM-dd"), QDate::currentDate());

  EXPECT_EQ(titles(controller->announcements()), (QStringList{"News", "Task", "Attention"}));
  // A successful fetch clears the flag, which makes the next start read the box instead of asking
  // again.
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), false);
  const vesko::Value stored = vesko::Vesko().box<vesko::Value>("annous")->get("annous");
  // The box holds the three rows that passed the filter, not the four that were served.
  EXPECT_EQ(stored.as<vesko::List>().size(), 3u);

  // The inbox's own fetch and the shell's one, each after the shortened delay.
  EXPECT_TRUE(runUntil([&] { return backend_.requestsTo(kInbox).size() == 2; }));
}

TEST_F(HomeConTest, WithoutTheFlagTheStoredAnnouncementsShowWithoutARequest) {
  prefs().setBool("isFirstLaunchApp", false);
  // Stored before start(), because the controller reads the box while it starts.
  vesko::Vesko().openBox<vesko::Value>("annous")->put(
      "annous", vesko::List{vesko::Map{{"ann_title", "Offer"}, {"ann_for", "1, All"}}});
  auto controller = start();
  EXPECT_TRUE(backend_.requestsTo(kAnn).isEmpty());
  EXPECT_EQ(titles(controller->announcements()), QStringList{"Offer"});
  ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(kInbox).isEmpty(); }));
  // The shell's fetch would have started with the inbox's, after the same delay.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // That a request does not come cannot be waited for, so four times the delay passes before the
  // count is taken.
  runFor(4 * TimeLimits::current().inboxFetchDelayMs);
  EXPECT_EQ(backend_.requestsTo(kInbox).size(), 1) << "only the inbox's own fetch";
}

TEST_F(HomeConTest, AFailedFetchShowsThePlaceholderAndAsksAgainNextTime) {
  struct Failure {
    const char* name;
    std::function<void(FakeBackend&)> script;
  };
  // Five ways to fail, from the transport up to the content: the last one reports success and is
  // valid JSON, but its data is a number where a list is expected.
  const QList<Failure> failures{
      {"another status",
       [](FakeBackend& b) {
         b.answerJson(kAnn, QJsonObject{{"status", "fail"}});
       }},
      {"a server error", [](FakeBackend& b) { b.answerStatus(kAnn, 500); }},
      {"a dropped connection", [](FakeBackend& b) { b.drop(kAnn); }},
      {"an answer that is not JSON",
       [](FakeBackend& b) {
         b.answer(kAnn, {200, "<html>", "text/html"});
       }},
      {"data that is no list",
       [](FakeBackend& b) {
         b.answerJson(kAnn, QJsonObject{{"status", "success"}, {"data", 3}});
       }},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    failure.script(backend_);
    // Set anew for each failure, since without the flag the controller would read the box and the
    // scripted failure would never be met.
    prefs().setBool("isFirstLaunchApp", true);
    auto controller = start();
    // The placeholder is itself a row in the list, so a failed fetch gives a size of 1 and not 0.
    ASSERT_EQ(controller->announcements().size(), 1);
    EXPECT_TRUE(HomePageCon::isPlaceholder(controller->announcements().first()));
    EXPECT_EQ(controller->announcements().first().value("ann_description"), "Everything is fine");
    // The flag stays set after a failure; this is what makes the next start ask again.
    EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), true);
    // The controller and any message on show are removed, so that the next failure meets a new
    // controller and a clear overlay.
    Services::instance().remove<HomePageCon>();
    OverlayHost::instance().clear();
  }
}

TEST_F(HomeConTest, LocalValuesAreCollectedOnceInKeyOrder) {
  prefs().setString("zone", "البصرة, النجف");
  prefs().setInt("hours", 7);
  // Key order: company, email, hours, id, isFirstLaunchApp, logedIn, position,
  // rule, timeEnter, topicList, username, zone; duplicates kept.
  const QStringList expected{"DemoPharma",
                             "rep@kestalon.demo",
                             "7",
                             "15",
                             "true",
                             "true",
                             "Medical Rep.",
                             "0",
                             "2026-05-01 08:00:00",
                             "allUsers",
                             "DemoPharma0",
                             "user15",
                             "Rana Haddad",
                             "البصرة",
                             "النجف",
                             "All"};
  auto controller = start();
  // Twelve keys give sixteen entries: zone adds two and topicList three, one for each piece, while
  // numbers and booleans become text. The closing "All" comes from no key. The flag is listed as
  // "true", so the values are collected while it is still set.
  EXPECT_EQ(prefs().getStringList("allLocalValues"), expected);
  EXPECT_EQ(prefs().getBool("savedAllLocal"), true);

  // A changed name would show up in a second collection; the list stays as it was because
  // savedAllLocal is already set.
  prefs().setString("username", "Changed");
  awaitTask(controller->getAnnous(false));
  EXPECT_EQ(prefs().getStringList("allLocalValues"), expected) << "collected once only";
}

TEST_F(HomeConTest, RefreshRewritesTheUsersKeysAndTopics) {
  // These four are the device's own settings. They get values here so that the checks at the end
  // can tell that the refresh left them alone.
  prefs().setInt("day", 2);
  prefs().setInt("hours", 7);
  prefs().setInt("color", 0xFF2196F3);
  prefs().setBool("isDarkMode", false);
  auto controller = start();
  // Drops the entries made so far, so that the log's first three entries are the refresh's own.
  topics_->clear();
  // Starting on another page makes the move to "/home" at the end visible.
  navigator_->startWith("/AboutNew");
  backend_.answerJson(kProfile,
                      success(QJsonArray{QJsonObject{{"users_id", 15},
                                                     {"users_name", "Rana H. Haddad"},
                                                     {"users_position", "Team leader"},
                                                     {"users_zone", "النجف"},
                                                     {"users_email", "rana@kestalon.demo"},
                                                     {"users_rule", 1},
                                                     {"users_company", "DemoPharma"}}}));
  awaitTask(controller->updateSharedPreference());

  const auto requests = backend_.requestsTo(kProfile);
  ASSERT_EQ(requests.size(), 1);
  // The profile is asked for in the shared "users" database, not in the company's own one, which
  // the announcements use.
  EXPECT_EQ(requests.first().formFields(), (Fields{{"dbName", "users"}, {"id", "15"}}));
  EXPECT_EQ(prefs().getString("username"), "Rana H. Haddad");
  EXPECT_EQ(prefs().getString("position"), "Team leader");
  EXPECT_EQ(prefs().getString("zone"), "النجف");
  EXPECT_EQ(prefs().getString("email"), "rana@kestalon.demo");
  EXPECT_EQ(prefs().getString("rule"), "1");
  EXPECT_EQ(prefs().getString("company"), "DemoPharma");
  // The time of entry is rewritten with the moment of the refresh, in the same format as before.
  EXPECT_NE(prefs().getString("timeEnter"), "2026-05-01 08:00:00");
  EXPECT_TRUE(
      QDateTime::fromString(*prefs().getString("timeEnter"), "yyyy-MM-dd HH:mm:ss").isValid());
  const QStringList values = *prefs().getStringList("allLocalValues");
  EXPECT_EQ(values.last(), "All");
  // The last value is left out of the set because "All" is added at the end whatever the others
  // are. The rest must have no duplicates, unlike the list collected at the first start.
  EXPECT_EQ(QSet<QString>(values.begin(), values.end() - 1).size(), values.size() - 1)
      << "no value twice: " << values.join("|").toStdString();
  // The stored list is itself a preference, so its old values stay in it.
  EXPECT_TRUE(values.contains("Team leader") && values.contains("Medical Rep."));
  // Untouched: the identity and the device's own settings.
  EXPECT_EQ(prefs().getString("id"), "15");
  EXPECT_EQ(prefs().getBool("logedIn"), true);
  EXPECT_EQ(prefs().getInt("day"), 2);
  EXPECT_EQ(prefs().getInt("hours"), 7);
  // With its alpha of FF the colour is 4280391411, beyond the largest signed 32-bit number,
  // 2147483647, so it has to be kept as a wider integer.
  EXPECT_EQ(prefs().getInt("color"), 0xFF2196F3);
  EXPECT_EQ(prefs().getBool("isDarkMode"), false);

  // Every old topic goes before any new one comes.
  ASSERT_TRUE(runUntil([&] { return topics_->size() >= 3 + 7; }));
  EXPECT_EQ(topics_->mid(0, 3), (QStringList{"-allUsers", "-DemoPharma0", "-user15"}));
  // This topic joins the company and the rule: rule 0 gave "DemoPharma0" and the new rule 1 gives
  // "DemoPharma1".
  EXPECT_TRUE(topics_->mid(3).contains("+DemoPharma1"));
  for (const QString& topic : topics_->mid(3)) {
    EXPECT_TRUE(topic.startsWith("+")) << topic.toStdString();
  }
  // The refresh replaces the whole stack: "/AboutNew" is gone, not covered.
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
}

TEST_F(HomeConTest, AFailedRefreshRewritesNothing) {
  auto controller = start();
  navigator_->startWith("/AboutNew");
  topics_->clear();
  // The whole set of preferences is compared, so a single key written before the failure was
  // noticed would show.
  const QJsonObject before = preferenceValues();
  const QList<std::function<void(FakeBackend&)>> failures{
      [](FakeBackend& b) {
        b.answerJson(kProfile, QJsonObject{{"status", "fail"}});
      },
      [](FakeBackend& b) { b.answerStatus(kProfile, 500); },
      [](FakeBackend& b) { b.drop(kProfile); },
      [](FakeBackend& b) { b.answerJson(kProfile, success(QJsonArray{})); },
  };
  // One controller goes through all four failures in turn. The last is a success without a user
  // row, which must rewrite as little as an error does.
  for (const auto& failure : failures) {
    failure(backend_);
    awaitTask(controller->updateSharedPreference());
    EXPECT_EQ(preferenceValues(), before);
  }
  // Topic changes and navigation can follow after the task has ended, so they get time to appear
  // before their absence is checked.
  runFor(100);
  EXPECT_TRUE(topics_->isEmpty());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/AboutNew"});
}

TEST_F(HomeConTest, LateEntryDefaultsAndChoices) {
  auto controller = start();
  EXPECT_EQ(controller->lateEntryDay(), "Next Day");
  EXPECT_EQ(controller->lateEntryHour(), "12:00");
  EXPECT_EQ(controller->lateEntryColor(), "Red");
  // The defaults are made up when they are read; showing them must not store them as if the user
  // had chosen.
  EXPECT_FALSE(prefs().containsKey("day") || prefs().containsKey("hours") ||
               prefs().containsKey("color"));
  EXPECT_EQ(controller->hourLabels.size(), 24);
  EXPECT_EQ(controller->hourLabels.first(), "00:00");
  EXPECT_EQ(controller->hourLabels.last(), "23:00");

  // Choices are stored as numbers and turned back into labels: "In Two Days" becomes 2, and
  // "07:00" becomes 7, which reads as "07:00" again with its leading zero.
  controller->chooseDay("In Two Days");
  controller->chooseHour("07:00");
  EXPECT_EQ(prefs().getInt("day"), 2);
  EXPECT_EQ(prefs().getInt("hours"), 7);
  EXPECT_EQ(controller->lateEntryDay(), "In Two Days");
  EXPECT_EQ(controller->lateEntryHour(), "07:00");
  // The values are qint64 because an opaque colour does not fit a signed 32-bit integer:
  // 0xFFF44336 is 4294198070.
  for (const auto& [name, argb] : std::vector<std::pair<QString, qint64>>{{"Red", 0xFFF44336},
                                                                          {"Green", 0xFF4CAF50},
                                                                          {"Blue", 0xFF2196F3},
                                                                          {"Yellow", 0xFFFFEB3B},
                                                                          {"Purple", 0xFF9C27B0}}) {
    controller->chooseColor(name);
    EXPECT_EQ(prefs().getInt("color"), argb) << name.toStdString();
    EXPECT_EQ(controller->lateEntryColor(), name);
  }
  // A colour that is none of the five shows as "Red" and stays stored.
  prefs().setInt("color", 0xFF123456);
  EXPECT_EQ(controller->lateEntryColor(), "Red");
  EXPECT_EQ(prefs().getInt("color"), 0xFF123456);
}

TEST_F(HomeConTest, ContactUsSendsItsFieldsInOrder) {
  auto controller = start();
  bool closed = false;
  // The controller closes its dialog through this callback, so a flag is enough to see it without
  // opening a real dialog.
  controller->closeContactDialog = [&] { closed = true; };
  backend_.answerJson(kContact, QJsonObject{{"status", "success"}});
  // The type is the one field filled in; the message stays empty and is still sent, as "".
  controller->contactTypeController->setText("Feedback");
  awaitTask(controller->sendContact());
  const auto requests = backend_.requestsTo(kContact);
  ASSERT_EQ(requests.size(), 1);
  // The lists compare in order, so a swapped pair fails too. "Rana Haddad" is sent as the first
  // name alone, and the type "Feedback" goes out in lower case.
  EXPECT_EQ(requests.first().formFields(), (Fields{{"dbName", "DemoPharma"},
                                                   {"toEmail", "rep@kestalon.demo"},
                                                   {"message", ""},
                                                   {"userID", "15"},
                                                   {"userName", "Rana"},
                                                   {"type", "feedback"}}));
  EXPECT_TRUE(closed);
  EXPECT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(), "Success | The feedback has been sent successfully.");
  // The form is emptied after a success, so the next message starts afresh.
  EXPECT_TRUE(controller->contactTypeController->text().isEmpty());
}

TEST_F(HomeConTest, ContactUsWithoutATypeOrWithAnotherAnswerSendsOrClosesNothing) {
  auto controller = start();
  bool closed = false;
  controller->closeContactDialog = [&] { closed = true; };
  controller->contactMessageController->setText("The app is slow");
  awaitTask(controller->sendContact());
  // A message without a type is stopped before any request is made.
  EXPECT_TRUE(backend_.requestsTo(kContact).isEmpty());
  EXPECT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(), "Attention !! | You have forgotten some requirements.");
  // Takes the warning away before the second half of the test.
  navigator_->back();

  controller->contactTypeController->setText("Issue Report");
  // Another status and an answer without any status are treated alike: the request goes out, but
  // the dialog stays open.
  for (const auto& answer : {QJsonObject{{"status", "failure"}}, QJsonObject{}}) {
    backend_.answerJson(kContact, answer);
    awaitTask(controller->sendContact());
  }
  EXPECT_EQ(backend_.requestsTo(kContact).size(), 2);
  EXPECT_EQ(backend_.requestsTo(kContact).first().formFields().last(),
            (QPair<QString, QString>{"type", "issue report"}));
  EXPECT_FALSE(closed);
  // What the user wrote survives the refusal, so it can be sent again.
  EXPECT_EQ(controller->contactMessageController->text(), "The app is slow");
}

TEST_F(HomeConTest, SignOutClearsThePreferencesTheTwoCachesAndTheInbox) {
  auto& engine = vesko::Vesko();
  // The boxes get content first, since a check for emptiness would otherwise pass without sign-out
  // doing anything.
  engine.box<DrnameForTest>("MyBox")->add(std::make_shared<DrnameForTest>());
  engine.box<std::string>("item")->add("Amoxiclav");
  auto inboxBox = engine.box<vesko::Value>("notifications");
  inboxBox->put("notifications", vesko::List{});
  inboxBox->put("deletedNotifications", vesko::IntList{4});
  prefs().setInt("day", 2);
  prefs().setBool("isDarkMode", true);
  auto controller = start();
  navigator_->startWith("/home");
  topics_->clear();
  // Taken before sign-out, as the check needs the former number to compare with.
  const quint64 session = Session::current();
  awaitTask(controller->signOut());
  EXPECT_NE(Session::current(), session) << "the former user's session has ended";
  EXPECT_EQ(*topics_, (QStringList{"-allUsers", "-DemoPharma0", "-user15"}));
  // Device settings such as day and isDarkMode go too: sign-out clears the whole store, where a
  // refresh would keep them.
  EXPECT_TRUE(prefs().getKeys().isEmpty()) << prefs().getKeys().join(",").toStdString();
  EXPECT_EQ(engine.box<DrnameForTest>("MyBox")->length(), 0u);
  EXPECT_EQ(engine.box<std::string>("item")->length(), 0u);
  // The inbox was the former account's, its deletions too.
  EXPECT_EQ(inboxBox->length(), 0u);
  EXPECT_TRUE(controller->notificationController->notifications.isEmpty());
  // The announcements box is not among those emptied; what the start stored is still there.
  EXPECT_TRUE(engine.box<vesko::Value>("annous")->containsKey("annous"));
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

// A refresh or an announcement fetch answered after "Log Out": nothing of the
// former user comes back, neither keys nor topics nor routes.
TEST_F(HomeConTest, AnswersAfterLogOutLeaveWhatSignOutLeft) {
  struct Case {
    const char* name;
    const char* path;
    QJsonObject answer;
    // A plain function pointer accepts only lambdas without captures, so the running task cannot
    // depend on captured values that have already gone.
    QCoro::Task<> (*run)(HomePageCon&);
  };
  const QJsonObject row{{"users_id", 15},           {"users_name", "Rana H. Haddad"},
                        {"users_position", "H.R."}, {"users_zone", "النجف"},
                        {"users_rule", 2},          {"users_company", "DemoPharma"}};
  const QList<Case> cases{
      {"the refresh", kProfile, success(QJsonArray{row}),
       [](HomePageCon& c) { return c.updateSharedPreference(); }},
      {"the announcements", kAnn, success(QJsonArray{announcement("News", "9, All")}),
       [](HomePageCon& c) { return c.getAnnous(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<HomePageCon> home = homeAnsweringLate(c.path, c.answer);
    // Runs without being awaited, so that the test can sign out while the answer is still on its
    // way.
    detach(c.run(*home));
    // Sign-out has to come after the request has left; otherwise no answer would be pending and
    // the case would show nothing.
    ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(c.path).isEmpty(); }));
    awaitTask(home->signOut());
    // Removes sign-out's own unsubscriptions from the log; whatever appears from here on comes
    // from the late answer.
    topics_->clear();
    // Past the answer and the half second after which a subscription stores its topics.
    runUntil([&] { return !backend_.busy(); });
    runFor(700);
    EXPECT_TRUE(prefs().getKeys().isEmpty()) << prefs().getKeys().join(",").toStdString();
    EXPECT_TRUE(topics_->isEmpty()) << topics_->join(",").toStdString();
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
    EXPECT_FALSE(vesko::Vesko().box<vesko::Value>("annous")->containsKey("annous"));
    // Puts an empty list in place of whatever announcements answer the case had scripted.
    backend_.answerJson(kAnn, success(QJsonArray{}));
  }
}

// The refresh answered after the user moved on keeps what they opened.
TEST_F(HomeConTest, ARefreshAnsweredAfterTheUserMovedOnKeepsWhatTheyOpened) {
  struct Case {
    const char* name;
    std::function<void(HomePageCon&)> moveOn;
    QStringList routes;
    QString username;  // rewritten only while home is still there
  };
  // The two cases differ in whether home survives. The Report entry replaces it, so the late
  // answer must not write the new name. The tile's page lies over it, so the name is written, but
  // the stack must not be reset to "/home".
  const QList<Case> cases{
      {"the Report entry", [](HomePageCon& c) { c.tapTab(HomePageCon::kReportTab); },
       QStringList{"/dailyreportform"}, "Rana Haddad"},
      {"a tile opened over home",
       [](HomePageCon& c) {
         for (const HomeTile& tile : c.tiles()) {
           if (tile.route == "/DatabaseDetailsView") {
             c.openTile(tile);
           }
         }
       },
       QStringList{"/home", "/DatabaseDetailsView"}, "Rana H. Haddad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QJsonObject row = userRow();
    row["users_name"] = "Rana H. Haddad";
    std::shared_ptr<HomePageCon> home = homeAnsweringLate(kProfile, success(QJsonArray{row}));
    detach(home->updateSharedPreference());
    ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(kProfile).isEmpty(); }));
    c.moveOn(*home);
    runUntil([&] { return navigator_->routeNames() == c.routes; });
    // The wait above may run out unnoticed; this check then stops the test and prints the routes
    // that were found.
    ASSERT_EQ(navigator_->routeNames(), c.routes);
    // The pointer turns null if the page is destroyed. This catches a page that was closed and
    // opened again under the same route, which the route names alone would not show.
    QPointer<QWidget> opened = navigator_->topPage();
    runUntil([&] { return !backend_.busy(); });
    runFor(300);
    EXPECT_EQ(navigator_->routeNames(), c.routes);
    EXPECT_TRUE(opened && navigator_->topPage() == opened) << "what the user opened stays on top";
    EXPECT_EQ(prefs().getString("username"), c.username);
    if (c.username != "Rana Haddad") {
      // The new topics are stored half a second after they are subscribed; a wait still under
      // way when the test ends would unsubscribe them into the next one.
      EXPECT_TRUE(runUntil([&] { return prefs().getStringList("topicList").has_value(); }));
    }
  }
}

TEST_F(HomeConTest, TheShareTextEndsWithTheWebSite) {
  DeploymentSettings::instance().setWebSite("https://example.test/");
  const QString text = HomePageCon::shareText();
  EXPECT_TRUE(text.startsWith("Kestalon is "));
  EXPECT_TRUE(text.contains("\nDownload it and enjoy the benefits of all its features.\n\n"));
  EXPECT_TRUE(text.endsWith("https://example.test/"));
  // The settings are one shared object, so the address is put back for the tests that run after
  // this one.
  DeploymentSettings::instance().setWebSite("https://kestalon.app/");
}

TEST_F(HomeConTest, ARefreshAnswerThatCannotBeReadSaysSoAndRewritesNothing) {
  auto controller = start();
  navigator_->startWith("/AboutNew");
  // Empties the messages shown so far, so that the count of one below belongs to the answer under
  // test.
  takeSnackbars();
  const QJsonObject before = preferenceValues();
  // Three shapes that cannot be read as a user: data that is text, no data at all, and a list
  // whose row is a number.
  const QJsonObject unreadable[] = {
      QJsonObject{{"status", "success"}, {"data", "Rana"}},
      QJsonObject{{"status", "success"}},
      success(QJsonArray{5}),
  };
  for (const QJsonObject& answer : unreadable) {
    backend_.answerJson(kProfile, answer);
    awaitTask(controller->updateSharedPreference());
    EXPECT_EQ(preferenceValues(), before);
    const QStringList told = takeSnackbars();
    ASSERT_EQ(told.size(), 1) << QJsonDocument(answer).toJson().toStdString();
    EXPECT_TRUE(told[0].endsWith("An unexpected error occurred. Please try again later."))
        << told[0].toStdString();
  }
  // No user row is no fault: nothing is said.
  backend_.answerJson(kProfile, success(QJsonArray{}));
  awaitTask(controller->updateSharedPreference());
  EXPECT_TRUE(takeSnackbars().isEmpty());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/AboutNew"});
}

// Home goes after the rows show and before they are stored: the box stays empty and the flag
// set, so that the next home asks again.
TEST_F(HomeConTest, RowsShownAfterWhichHomeClosedAreNotStored) {
  prefs().setBool("isFirstLaunchApp", true);
  backend_.answerJson(kAnn, success(QJsonArray{announcement("News", "9, All")}));
  // Registered by hand and not through start(), which would return after the rows have settled,
  // too late to add the listener below.
  auto controller = Services::instance().put(std::make_shared<HomePageCon>());
  // Held from the moment they show: their frames wait to be encoded.
  std::unique_ptr<HeldDecoding> held;
  controller->announcements.listen(controller.get(), [&](const QList<QVariantMap>& rows) {
    // Holds at the first list that has rows. The check of `held` keeps a later change from making
    // a second hold.
    if (!rows.isEmpty() && !held) {
      held = std::make_unique<HeldDecoding>();
    }
  });
  ASSERT_TRUE(runUntil([&] { return held && !controller->announcementsLoading(); }));
  EXPECT_EQ(titles(controller->announcements()), QStringList{"News"});
  // The local pointer still keeps the object alive, so the fetch goes on in a controller that is
  // no longer registered.
  Services::instance().remove<HomePageCon>();
  held->release();
  // Till the fetch has ended.
  ASSERT_TRUE(runUntil([&] { return detachedUnderWay() == 0; }));
  EXPECT_FALSE(vesko::Vesko().box<vesko::Value>("annous")->containsKey("annous"));
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), true);
}

}  // namespace

namespace {

// Every kind of value an announcement's field may come as: what a fetch shows is what the next
// visit reads back from the box.
TEST_F(HomeConTest, AFetchedListShowsAsTheBoxGivesItBack) {
  QJsonObject odd = announcement("Odd", "9, All");
  // A fractional id, a null, a boolean and a nested list with an object inside: values that could
  // easily change form on their way through the box.
  odd["ann_id"] = 12.5;
  odd["ann_description"] = QJsonValue::Null;
  odd["ann_select"] = true;
  odd["ann_extra"] = QJsonArray{1, "two", QJsonObject{{"three", 3}}};
  backend_.answerJson(kAnn, success(QJsonArray{announcement("News", "9, All"), odd,
                                               announcement("Other", "3, H.R.")}));
  prefs().setBool("isFirstLaunchApp", true);
  const QList<QVariantMap> fetched = start()->announcements();
  ASSERT_EQ(titles(fetched), (QStringList{"News", "Odd"}));
  // Without this the second start would not begin as a new visit. The fetch has cleared the flag
  // by now, so that visit reads the box.
  Services::instance().remove<HomePageCon>();

  const QList<QVariantMap> readBack = start()->announcements();
  EXPECT_TRUE(backend_.requestsTo(kAnn).size() == 1) << "the second start reads the box";
  // Compares whole rows with all their fields, where the titles alone would hide a changed value.
  EXPECT_EQ(readBack, fetched);
}

// The answer is read after the user has left home: neither the box nor the first-launch flag
// changes, and no message shows.
TEST_F(HomeConTest, AnAnswerReadAfterHomeClosedStoresNothing) {
  prefs().setBool("isFirstLaunchApp", true);
  backend_.answerJson(kAnn, success(QJsonArray{announcement("News", "9, All")}));
  // Made before home opens, so that the answer arrives but stays unread until release().
  HeldDecoding held;
  navigator_->startWith("/home");
  ASSERT_TRUE(runUntil([&] { return con() != nullptr; }));
  // Keeps the controller alive after home has closed, as its loading state is still polled below.
  std::shared_ptr<HomePageCon> home = con();
  // The request has been made and the backend is idle, so what remains is the reading of the
  // answer, which is being held.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kAnn).size() == 1 && !backend_.busy(); }));
  // Home has to be gone before the release; in the other order the rows could be stored while it
  // is still open.
  navigator_->startWith("/profile");
  held.release();
  ASSERT_TRUE(runUntil([&] { return !home->announcementsLoading(); }));
  runFor(50);
  EXPECT_FALSE(vesko::Vesko().box<vesko::Value>("annous")->containsKey("annous"));
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), true);
  EXPECT_EQ(snackMessage(), "");
}

}  // namespace
