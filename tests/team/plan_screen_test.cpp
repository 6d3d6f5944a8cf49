// The plan screens driven through their widgets: the start screen's tabs and
// back, the tutorial, the own calendar's dialogs and the team calendar's
// cards, against the fake backend.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "control/auth/sign_out.h"
#include "gate.h"
#include "model/design/button_download.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/function/date_text.h"
#include "model/theme/apptheme.h"
#include "plain_home_routes.h"
#include "plan_fixture.h"
#include "theme_shots.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/plan/my_plan_view.h"
#include "view/plan/plan_cards.h"
#include "view/plan/plan_start_view2.h"
#include "view/plan/team_plan_view.h"
#include "widgets/busy_button.h"
#include "widgets/calendar_month_grid.h"
#include "widgets/calendar_rows.h"
#include "widgets/elided_label.h"
#include "widgets/event_calendar.h"

namespace {

// Drives the plan screens as a user would, through tabs, long presses, typed notes and cards,
// against the fake backend. A root navigator shows the start screen, which holds a second
// navigator for the own and the team calendar; plans(), myPlan() and teamPlan() look that one up
// afresh at each call, because pages come and go. Tests set the backend's answers and the
// "firstLaunch" preference before openPlans(), since opening the screen starts the fetch and may
// show the tutorial. Dialogs open on the root navigator, so they are looked for on its top page.
class PlanScreenTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    // The navigator made by the base fixture gives way to one whose routes include the plan
    // screens and a plain home page. Both calendars get an empty answer by default, so a test sets
    // only the answers it cares about.
    delete navigator_;
    navigator_ = new Navigator(routesWithPlainHome(), 0, &host_);
    host_.resize(1000, 720);
    navigator_->resize(1000, 720);
    navigator_->setVisible(true);
    navigator_->startWith("/home");
    backend_.answerJson(kFetch, answerWith({}));
    backend_.answerJson(kTeam, answerWith({}));
  }

  // Opens the plan start screen and waits for the own plans.
  PlanStartView2* openPlans() {
    navigator_->replaceAll("/PlanStartView2");
    auto* start = qobject_cast<PlanStartView2*>(navigator_->topPage());
    EXPECT_NE(start, nullptr);
    // myPlan() is null when the own calendar is not the top page, so it is tested before its
    // controller is read.
    EXPECT_TRUE(runUntil([&] { return !myPlan() || !myPlan()->controller()->isLoading; }));
    runFor(50);  // the first frame: the tutorial's turn
    return start;
  }
  // Null once the start screen and its navigator are gone, which the helpers below and the test of
  // going home rely on.
  static Navigator* plans() { return Navigator::withId(PlanStartView2::kNavigatorId); }
  static MyPlanView* myPlan() {
    return plans() ? qobject_cast<MyPlanView*>(plans()->topPage()) : nullptr;
  }
  static TeamPlanView* teamPlan() {
    return plans() ? qobject_cast<TeamPlanView*>(plans()->topPage()) : nullptr;
  }
  // Walks on from the 1st, so the result is at latest the 7th and the day after it at latest the
  // 8th, always within the month shown. In March 2026 the 1st is a Sunday, which gives Friday the
  // 6th and Saturday the 7th.
  static QDate thisMonthsFirstFriday() {
    QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    while (day.dayOfWeek() != Qt::Friday) {
      day = day.addDays(1);
    }
    return day;
  }
  // A day of this month that is no Friday.
  static QDate thisMonthsWorkday() { return thisMonthsFirstFriday().addDays(1); }

  static void hold(EventCalendar* calendar, QDate day) {
    CalendarMonthGrid* grid = calendar->monthGrid();
    const QPoint at = grid->cellRect(day).center().toPoint();
    // The spy must exist before the press, or a signal could be missed. The wait's outcome is not
    // checked, so a caller has to judge the long press by what it led to.
    QSignalSpy held(calendar, &EventCalendar::dateLongPressed);
    QTest::mousePress(grid, Qt::LeftButton, {}, at);
    // Held until the press counts as long, however late its timer comes.
    runUntil([&] { return !held.isEmpty(); });
    QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
  }
  // Looks only in the dialog on top, and covers both kinds of button: a BusyButton is not found as
  // a QAbstractButton and has its own press(). False means that there is no dialog or no button of
  // that name.
  bool pressDialogButton(const QString& name) {
    if (!navigator_->isDialogOnTop()) {
      return false;
    }
    auto* button = navigator_->topPage()->findChild<QAbstractButton*>(name);
    if (button) {
      button->click();
      return true;
    }
    auto* busy = navigator_->topPage()->findChild<BusyButton*>(name);
    if (busy) {
      busy->press();
    }
    return busy != nullptr;
  }
  // Replaces the whole note with key events rather than setText(), so the field's handling of
  // typed input takes part. An empty text just leaves the field cleared by Backspace.
  void typeNote(const QString& text) {
    auto* edit = navigator_->topPage()->findChild<QLineEdit*>("planNoteEdit");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
};

TEST_F(PlanScreenTest, TheStartScreenServesTheTabsInItsOwnNavigatorAndGoesHome) {
  // Without this the tutorial would open as a dialog over the screen, here and in the other tests
  // that set it.
  prefs().setBool("firstLaunch", false);
  PlanStartView2* start = openPlans();
  EXPECT_EQ(start->appBar()->height(), 120);
  EXPECT_EQ(start->appBar()->titleLabel()->text(), "Plan");
  EXPECT_EQ(start->tabBar()->tabText(0), "My Plan");
  EXPECT_EQ(start->tabBar()->tabText(1), "Team Plan");
  EXPECT_EQ(plans()->routeNames(), QStringList{"/MyPlanView"});
  ASSERT_NE(myPlan(), nullptr);
  EXPECT_EQ(myPlan()->calendar()->view(), EventCalendar::View::month);
  EXPECT_EQ(myPlan()->calendar()->selectedDate(), QDate::currentDate());

  start->tabBar()->setCurrentIndex(1);
  EXPECT_EQ(plans()->routeNames(), (QStringList{"/MyPlanView", "/TeamPlanView"}));
  // The slide follows the tabs: the tab to the right comes in from the right, and going back to
  // the first comes in from the left.
  EXPECT_EQ(plans()->topTransition(), Transition::SlideFromRightFade);
  ASSERT_TRUE(runUntil([&] { return teamPlan() && !teamPlan()->controller()->isLoading; }));
  start->tabBar()->setCurrentIndex(0);
  EXPECT_EQ(plans()->topTransition(), Transition::SlideFromLeftFade);
  // The second own screen follows the controller already there: no new fetch.
  EXPECT_EQ(backend_.requestsTo(kFetch).size(), 1);
  // The inner navigator does not know the home route, so going home is a matter for the root
  // navigator.
  EXPECT_EQ(plans()->resolve("/home"), nullptr);

  snackbars();  // back would close a snackbar first
  // One back leaves the whole start screen, even though the tab changes have stacked several pages
  // in the inner navigator.
  navigator_->platformBack();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  EXPECT_TRUE(runUntil([] { return Navigator::withId(PlanStartView2::kNavigatorId) == nullptr; }));
  snackbars();
}

TEST_F(PlanScreenTest, TheTutorialShowsOnTheFirstOpeningOnly) {
  openPlans();
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(),
            "Welcome to New Plan! | To add a plan, long-press on a date. To show all details, "
            "tap on a plan.");
  // The preference is already false while the dialog is still open, so the tutorial counts as seen
  // once shown, not once confirmed.
  EXPECT_EQ(prefs().getBool("firstLaunch"), false);
  ASSERT_TRUE(pressDialogButton("planTutorialOk"));
  EXPECT_FALSE(navigator_->isDialogOnTop());
  openPlans();
  // Time for a tutorial to appear if one were coming; checking at once would prove little.
  runFor(100);
  EXPECT_FALSE(navigator_->isDialogOnTop());
  prefs().setBool("firstLaunch", true);
  openPlans();
  EXPECT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  snackbars();
}

TEST_F(PlanScreenTest, ALongPressAddsAPlanThroughTheDialogUnlessItIsFriday) {
  prefs().setBool("firstLaunch", false);
  openPlans();
  // The empty own list has raised its own snackbar, which would otherwise stand in the exact list
  // checked after the Friday press.
  snackbars();
  EventCalendar* calendar = myPlan()->calendar();
  hold(calendar, thisMonthsFirstFriday());
  EXPECT_EQ(snackbars(), QStringList{"Off Day: Friday is an off day. No plans can be added."});
  EXPECT_FALSE(navigator_->isDialogOnTop());

  const QDate day = thisMonthsWorkday();
  hold(calendar, day);
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_TRUE(dialogTexts().startsWith("Add Plan"));
  auto* add = navigator_->topPage()->findChild<BusyButton*>("addPlan");
  ASSERT_NE(add, nullptr);
  // The button follows the note: disabled while it is empty, enabled once it has text, and
  // disabled again when the text is removed.
  EXPECT_TRUE(add->isDisabledAction());
  EXPECT_EQ(add->look().fill, AppColor::grey);
  EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("planDateEdit")->text(), dateText(day));
  EXPECT_TRUE(navigator_->topPage()->findChild<QLineEdit*>("planDateEdit")->isReadOnly());
  // The ampersand is dropped as it is typed, so the controller never holds it and it cannot reach
  // the request.
  typeNote("A&B");
  EXPECT_EQ(myPlan()->controller()->noteController->text(), "AB");
  EXPECT_FALSE(add->isDisabledAction());
  typeNote("");
  EXPECT_TRUE(add->isDisabledAction());
  typeNote("Visit the clinic");
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  add->press();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  runFor(50);
  // The cards shown are those of the selected day, so the new plan's day is selected before they
  // are read.
  calendar->setSelectedDate(day);
  QStringList titles;
  for (QWidget* card : myPlan()->calendar()->itemWidgets()) {
    titles << static_cast<PlanCard*>(card)->titleLabel()->fullText() + " / " +
                  static_cast<PlanCard*>(card)->subtitleLabel()->fullText();
  }
  EXPECT_EQ(titles, QStringList{"Visit the clinic / " + dateText(day)});
  EXPECT_EQ(snackbars(), QStringList{"Success: Plan Inserted Successfully (success)"});
}

// Hundreds of plans are made ready for the calendar off the UI thread: the waiting indicator
// stays until the calendar has them all, and the day's cards then show.
TEST_F(PlanScreenTest, ALongPlanListShowsOnceTheCalendarHasItAll) {
  prefs().setBool("firstLaunch", false);
  const QDate day = thisMonthsWorkday();
  QJsonArray rows;
  for (int i = 0; i < 800; ++i) {
    // i % 40 - 20 runs from -20 to 19, so the 800 plans spread over 40 days with 20 on each. The
    // offset is 0 for i = 20, 60, ... 780, which gives the 20 plans expected on the day itself.
    rows.append(planRecord(QString::number(i), dateText(day.addDays(i % 40 - 20)), "Visit"));
  }
  backend_.answerJson(kFetch, answerWith(rows));
  openPlans();
  EventCalendar* calendar = myPlan()->calendar();
  // Waits for the calendar's own list and not for isLoading, because the plans are still being
  // prepared for the calendar after they have been fetched.
  ASSERT_TRUE(runUntil([&] { return calendar->appointments().size() == 800; }));
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_FALSE(myPlan()->waiting()->isVisible());
  calendar->setSelectedDate(day);
  QApplication::processEvents();
  EXPECT_EQ(calendar->appointmentsOn(day).size(), 20u);
  EXPECT_FALSE(calendar->itemWidgets().isEmpty());
}

TEST_F(PlanScreenTest, ACardEditsItsNoteAndATapShowsIt) {
  prefs().setBool("firstLaunch", false);
  const QDate day = thisMonthsWorkday();
  backend_.answerJson(kFetch, answerWith({planRecord("p1", dateText(day), "First note")}));
  openPlans();
  EventCalendar* calendar = myPlan()->calendar();
  calendar->setSelectedDate(day);
  QApplication::processEvents();
  ASSERT_EQ(calendar->itemWidgets().size(), 1);
  auto* card = static_cast<PlanCard*>(calendar->itemWidgets()[0]);
  EXPECT_EQ(card->titleLabel()->layoutDirection(), Qt::RightToLeft);

  // The click lands on a label inside the card and must still count as a tap on the card.
  QTest::mouseClick(card->subtitleLabel(), Qt::LeftButton);
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_EQ(dialogTexts(), dateText(day) + " | First note");
  navigator_->back();
  ASSERT_FALSE(navigator_->isDialogOnTop());

  card->editButton()->click();
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_TRUE(dialogTexts().startsWith("Edit Plan"));
  EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("planNoteEdit")->text(), "First note");
  typeNote("Second note");
  backend_.answerJson(kUpdate, QJsonObject{{"status", "success"}});
  ASSERT_TRUE(pressDialogButton("savePlan"));
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  const auto sent = backend_.requestsTo(kUpdate);
  ASSERT_EQ(sent.size(), 1);
  // An update sends only the database name, the identifier and the note; the date and the name are
  // not part of it.
  EXPECT_EQ(sent[0].formFields(),
            (QList<QPair<QString, QString>>{
                {"dbName", "DemoPharma"}, {"plan_id", "p1"}, {"plan_note", "Second note"}}));
  // The card is looked up again on each turn, because the calendar may rebuild its cards after the
  // save. value(0) gives null instead of failing while the list is empty.
  runUntil([&] {
    auto* card = static_cast<PlanCard*>(calendar->itemWidgets().value(0));
    return card && card->titleLabel()->fullText() == "Second note";
  });
  EXPECT_EQ(static_cast<PlanCard*>(calendar->itemWidgets().value(0))->titleLabel()->fullText(),
            "Second note");
  EXPECT_EQ(snackbars(), QStringList{"Success: Plan Updated Successfully (success)"});
  // The same note again sends nothing and keeps the dialog.
  static_cast<PlanCard*>(calendar->itemWidgets().value(0))->editButton()->click();
  ASSERT_TRUE(navigator_->isDialogOnTop());
  auto* save = navigator_->topPage()->findChild<BusyButton*>("savePlan");
  ASSERT_NE(save, nullptr);
  // The press is held back until the button is idle, so that it is not made while the button is in
  // another state.
  runUntil([&] { return save->state() == BusyButton::State::idle; });
  ASSERT_TRUE(pressDialogButton("savePlan"));
  // snackbars() returns an empty list at once when none is queued, so the first one has to be
  // awaited before reading.
  runUntil([] { return OverlayHost::instance().hasSnackbar(); });
  EXPECT_EQ(snackbars(), QStringList{"No Changes: No changes detected in the plan."});
  EXPECT_TRUE(navigator_->isDialogOnTop());
  EXPECT_EQ(backend_.requestsTo(kUpdate).size(), 1);
}

// The schedule refills its cards as it scrolls: a card that showed a plan of
// the first page shows one of the last, and its edit button and a tap on it
// give the plan it shows now.
TEST_F(PlanScreenTest, ACardRefilledAsTheScheduleScrollsEditsAndShowsThePlanItShowsNow) {
  prefs().setBool("firstLaunch", false);
  // Plan i lies on day first + i, so the 40 plans run from 20 days ago to 19 days ahead, one a
  // day. A card's number thus gives both its note and its date.
  const QDate first = QDate::currentDate().addDays(-20);
  QJsonArray rows;
  for (int i = 0; i < 40; ++i) {
    rows.append(
        planRecord(QString("p%1").arg(i), dateText(first.addDays(i)), QString("Note %1").arg(i)));
  }
  backend_.answerJson(kFetch, answerWith(rows));
  openPlans();
  EventCalendar* calendar = myPlan()->calendar();
  ASSERT_TRUE(runUntil([&] { return calendar->appointments().size() == 40; }));
  calendar->setView(EventCalendar::View::schedule);
  QScrollBar* bar = calendar->schedule()->verticalScrollBar();
  // Starting at the top makes the first page hold the earliest plans, far from those at the end of
  // the list.
  bar->setValue(0);
  QApplication::processEvents();
  const QList<QWidget*> firstPage = calendar->itemWidgets();
  ASSERT_FALSE(firstPage.isEmpty());
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  PlanCard* card = nullptr;
  for (QWidget* each : calendar->itemWidgets()) {
    // The same widget pointer on both pages means that the card was refilled and not made anew.
    // Only such a card can show whether its button and tap still carry the plan it had before.
    if (firstPage.contains(each)) {
      card = static_cast<PlanCard*>(each);
    }
  }
  ASSERT_NE(card, nullptr) << "no card of the first page was refilled";
  const QString note = card->titleLabel()->fullText();
  // Skips the five characters of "Note ", so "Note 37" gives 37. A number of 30 or more, out of 0
  // to 39, shows that the card now holds a plan from the end of the list.
  const int number = note.mid(5).toInt();
  EXPECT_TRUE(note.startsWith("Note ") && number >= 30) << note.toStdString();
  EXPECT_EQ(card->subtitleLabel()->fullText(), dateText(first.addDays(number)));

  card->editButton()->click();
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("planNoteEdit")->text(), note);
  navigator_->back();
  ASSERT_FALSE(navigator_->isDialogOnTop());
  QTest::mouseClick(card->subtitleLabel(), Qt::LeftButton);
  ASSERT_TRUE(navigator_->isDialogOnTop());
  EXPECT_EQ(dialogTexts(), dateText(first.addDays(number)) + " | " + note);
  navigator_->back();
  saveThemeShots(host_, QStringLiteral("plan_schedule_scrolled"));
}

// A save's answer that comes after its dialog was left and "Add Plan"
// opened on another day closes and clears only the dialog it began in.
TEST_F(PlanScreenTest, ALateSaveLeavesTheDialogOpenedSinceAsItIs) {
  prefs().setBool("firstLaunch", false);
  const QDate day = thisMonthsWorkday();
  const QDate other = day.addDays(1);  // a Sunday
  struct LateCase {
    const char* first;  // the dialog whose save comes late
    const char* endpoint;
    const char* button;
  };
  // Each row joins a dialog to the endpoint its save calls and the button that starts it, so one
  // run of steps serves both.
  const LateCase cases[] = {
      {"Edit Plan", kUpdate, "savePlan"},
      {"Add Plan", kInsert, "addPlan"},
  };
  for (const LateCase& c : cases) {
    SCOPED_TRACE(c.first);
    // Both cases share one fixture, so the requests of the first must go or the wait for exactly
    // one would not hold in the second.
    backend_.clearRequests();
    backend_.answerJson(kFetch, answerWith({planRecord("p1", dateText(day), "First note")}));
    openPlans();
    EventCalendar* calendar = myPlan()->calendar();
    if (QString(c.first) == "Edit Plan") {
      calendar->setSelectedDate(day);
      QApplication::processEvents();
      ASSERT_EQ(calendar->itemWidgets().size(), 1);
      static_cast<PlanCard*>(calendar->itemWidgets()[0])->editButton()->click();
    } else {
      hold(calendar, day);
    }
    ASSERT_TRUE(dialogTexts().startsWith(c.first));
    typeNote("Changed note");
    // Held until the long press has opened the next dialog.
    Gate late;
    // The answer is held until the gate opens. The gate is a local of this turn, so the turn must
    // not end before the backend has finished with it; the wait for busy() at the end sees to
    // that.
    backend_.answer(c.endpoint, {.body = R"({"status":"success"})", .gate = &late});
    ASSERT_TRUE(pressDialogButton(c.button));
    // The request must have reached the backend before the dialog is left, so that the save is
    // really under way by then.
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(c.endpoint).size() == 1; }));
    navigator_->back();
    ASSERT_FALSE(navigator_->isDialogOnTop());
    hold(calendar, other);
    ASSERT_TRUE(dialogTexts().startsWith("Add Plan"));
    typeNote("Kept note");
    // In the second case both dialogs are titled "Add Plan", so the route's identifier is what
    // tells the one opened since from the one that was left.
    const int addDialog = navigator_->topRouteId();
    ASSERT_EQ(snackbars(), QStringList{}) << "answered before the next dialog opened";

    emit late.opened();
    // The snackbar shows that the late answer has been dealt with; the short run after it gives a
    // wrongly closed dialog time to go.
    ASSERT_TRUE(runUntil([&] { return OverlayHost::instance().hasSnackbar(); }));
    runFor(50);
    EXPECT_EQ(navigator_->topRouteId(), addDialog) << "the dialog opened since stays";
    EXPECT_TRUE(dialogTexts().startsWith("Add Plan"));
    EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("planNoteEdit")->text(), "Kept note");
    EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("planDateEdit")->text(),
              dateText(other));
    QStringList notes;
    for (const QString& entry : contents("planBox")) {
      // Entries read "key=json". Taking everything after the first equals sign keeps the JSON
      // whole even if a note contains one.
      notes << QJsonDocument::fromJson(entry.section('=', 1).toUtf8())["plan_note"].toString();
    }
    EXPECT_TRUE(notes.contains("Changed note")) << "the late save took effect";
    // Drained before back(), which would otherwise close the snackbar and leave the dialog open.
    snackbars();
    navigator_->back();
    navigator_->replaceAll("/home");
    ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
    // The next case expects a single card on the day, so the records of this one must not stay
    // behind.
    vesko::Vesko().box<vesko::Value>("planBox")->clear();
  }
}

// H.R. is given the company's plans; once H.R. has signed out, a
// representative who signs in sees only what the backend gives the
// representative, whether H.R.'s plans were loaded in this run or are left
// in the boxes by an earlier one.
TEST_F(PlanScreenTest, AfterHrSignsOutARepresentativeSeesNoneOfHrsPlans) {
  prefs().setBool("firstLaunch", false);
  const QString day = dateText(thisMonthsWorkday());
  QJsonObject hrTeam = planRecord("hr-team", day, "Company review", "20");
  hrTeam.insert("users_zone", "بغداد /الكرخ");
  const QJsonObject hrOwn = planRecord("hr-own", day, "Interviews", "4");
  QJsonObject repTeam = planRecord("rep-team", day, "Joint visit", "3");
  repTeam.insert("users_zone", "البصرة");
  // Gives the identifiers of all the calendar's plans, not only those of the selected day, so a
  // leftover on another day would show too.
  const auto shown = [](EventCalendar* calendar) {
    QStringList ids;
    for (const CalendarAppointment& plan : calendar->appointments()) {
      ids << plan.id;
    }
    return ids;
  };
  for (const bool thisRun : {true, false}) {
    SCOPED_TRACE(thisRun ? "loaded in this run" : "left by an earlier run");
    if (thisRun) {
      prefs().setString("id", "4");
      prefs().setString("username", "Sara Nouri");
      prefs().setString("position", "H.R.");
      prefs().setString("rule", "2");
      backend_.answerJson(kFetch, answerWith({hrOwn}));
      backend_.answerJson(kTeam, answerWith({hrTeam}));
      PlanStartView2* start = openPlans();
      start->tabBar()->setCurrentIndex(1);
      ASSERT_TRUE(runUntil([&] { return teamPlan() && !teamPlan()->controller()->isLoading; }));
      ASSERT_EQ(shown(teamPlan()->calendar()), QStringList{"hr-team"});
    } else {
      // A second engine on the same folder writes the boxes as an earlier run would have left
      // them, without the running engine or any controller having loaded them.
      vesko::VeskoImpl earlier;
      earlier.init(QDir(home_.path()).filePath("Documents").toStdString());
      earlier.openBox<vesko::Value>("teamPlanBox")->add(storedFromJson(hrTeam));
      earlier.openBox<vesko::Value>("planBox")->add(storedFromJson(hrOwn));
    }
    endAccountSession(myService());
    snackbars();

    // The account is written anew after the sign-out, so the representative's session does not
    // depend on which preferences outlive it.
    prefs().setBool("firstLaunch", false);
    prefs().setString("id", "15");
    prefs().setString("username", "Rana Haddad");
    prefs().setString("position", "Medical Rep.");
    prefs().setString("zone", "البصرة");
    prefs().setString("rule", "0");
    prefs().setString("company", "DemoPharma");
    backend_.answerJson(kFetch, answerWith({planRecord("rep-own", day)}));
    backend_.answerJson(kTeam, answerWith({repTeam}));
    PlanStartView2* start = openPlans();
    // The comparison is with the full list, so one plan of H.R. beside the representative's own
    // would fail it.
    EXPECT_EQ(shown(myPlan()->calendar()), QStringList{"rep-own"});
    start->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(runUntil([&] { return teamPlan() && !teamPlan()->controller()->isLoading; }));
    EXPECT_EQ(shown(teamPlan()->calendar()), QStringList{"rep-team"});
    navigator_->replaceAll("/home");
    ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
    snackbars();
    // The next round must find only what it writes itself. The boxes go after the screen has been
    // left and the backend is quiet, so no answer still under way can fill them again.
    for (const char* box : {"planBox", "teamPlanBox"}) {
      vesko::Vesko().deleteBoxFromDisk(box);
    }
  }
}

TEST_F(PlanScreenTest, TeamCardsShowTheZoneInFrontAndATapShowsThreeLines) {
  prefs().setBool("firstLaunch", false);
  const QDate day = thisMonthsWorkday();
  QJsonObject zoned = planRecord("t1", dateText(day), "Clinic round", "20");
  zoned.insert("plan_name", "Ali Kareem");
  zoned.insert("users_zone", "البصرة");
  // The date carries a time of day here, and the plan must still fall on the same day as the
  // other, which has none.
  QJsonObject zoneless = planRecord("t2", dateText(day) + " 14:00:00", "Pharmacies", "21");
  backend_.answerJson(kTeam, answerWith({zoned, zoneless}));
  PlanStartView2* start = openPlans();
  start->tabBar()->setCurrentIndex(1);
  ASSERT_TRUE(runUntil([&] { return teamPlan() && !teamPlan()->controller()->isLoading; }));
  EXPECT_EQ(snackbars(), QStringList{"No Data: No plans found yet."});  // the own plans
  EventCalendar* calendar = teamPlan()->calendar();
  calendar->setSelectedDate(day);
  QApplication::processEvents();
  ASSERT_EQ(calendar->itemWidgets().size(), 2);
  auto* first = static_cast<TeamPlanCard*>(calendar->itemWidgets()[0]);
  auto* second = static_cast<TeamPlanCard*>(calendar->itemWidgets()[1]);
  EXPECT_EQ(first->zoneLabel()->fullText(), "البصرة");
  EXPECT_EQ(first->titleLabel()->fullText(), "Ali Kareem");
  EXPECT_EQ(first->subtitleLabel()->fullText(), "Clinic round");
  EXPECT_LT(first->zoneLabel()->x(), first->titleLabel()->x());
  EXPECT_TRUE(second->zoneLabel()->fullText().isEmpty());
  EXPECT_EQ(second->findChildren<QToolButton*>().size(), 0);  // nothing to change

  QTest::mouseClick(first->titleLabel(), Qt::LeftButton);
  ASSERT_TRUE(navigator_->isDialogOnTop());
  // The name, the zone and the note are three lines of one text, while the bar sets the date apart
  // as a text of its own.
  EXPECT_EQ(dialogTexts(), dateText(day) + " | Ali Kareem\nالبصرة\nClinic round");
  navigator_->back();
  // No long-press action on the team calendar.
  hold(calendar, day);
  EXPECT_FALSE(navigator_->isDialogOnTop());
  snackbars();
}

TEST_F(PlanScreenTest, TheWaitingIndicatorShowsWhileTheOwnPlansLoad) {
  prefs().setBool("firstLaunch", false);
  backend_.answer(kFetch, {200, QJsonDocument(answerWith({})).toJson(), "application/json", 200});
  // openPlans() would wait until loading has ended, so the route is opened directly to look at the
  // screen while the fetch is still under way.
  navigator_->replaceAll("/PlanStartView2");
  ASSERT_NE(myPlan(), nullptr);
  // isVisibleTo() asks whether the widget would show if its page did, so the result does not
  // depend on whether the page itself is on screen yet.
  EXPECT_TRUE(myPlan()->waiting()->isVisibleTo(myPlan()));
  EXPECT_FALSE(myPlan()->calendar()->isVisibleTo(myPlan()));
  ASSERT_TRUE(runUntil([&] { return !myPlan()->controller()->isLoading; }));
  EXPECT_TRUE(myPlan()->calendar()->isVisibleTo(myPlan()));
  EXPECT_EQ(snackbars(), QStringList{"No Data: No plans found yet."});
}

}  // namespace
