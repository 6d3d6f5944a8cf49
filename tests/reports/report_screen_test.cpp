// The report form's screen: its item list, its results, its failures and
// its two modes.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include "model/design/my_app_bar.h"
#include "model/function/date_pick.h"
#include "report_fixture.h"
#include "test_limits.h"
#include "widgets/busy_button.h"
#include "widgets/date_picker.h"
#include "widgets/type_ahead_field.h"
#include "window_clicks.h"

namespace {

// Plays the report form through whole sessions: loading the item list, adding and updating
// reports, failing, and closing while requests still run. The fake backend and time server decide
// each outcome, and the tests read it from the route stack, the dialogs, the snackbars and the
// requests received. In the route stack a dialog appears as an empty name above the page it
// covers. Several tests repeat their steps in a loop, so each round has to clear what the round
// before left in the backend, the overlay or the item box.
class ReportScreenTest : public ReportTest {
 protected:
  // Gives null while no dialog is on top, so a caller asserts the button before it clicks.
  QPushButton* dialogButton(const char* name) const {
    return navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<QPushButton*>(name)
                                       : nullptr;
  }
  // Gives an empty text when the menu has no panel, the panel has no such label, or the label is
  // hidden, so a text here means the user can see it.
  QString itemEmptyText() const {
    DropDownPanel* panel = form()->itemMenu()->panel();
    auto* label = panel ? panel->findChild<QLabel*>("noItemText") : nullptr;
    return label && label->isVisible() ? label->text() : QString();
  }
};

TEST_F(ReportScreenTest, ItemLookUpDownloadsOnceThenOffersAReload) {
  backend_.answerJson(kItems, success({QJsonObject{{"report_item_name", "Cardiolol 50 mg"}},
                                       QJsonObject{{"report_item_name", "Atorvex 20 mg"}}}));
  openForm();
  // The item box is empty at first, so opening the menu starts the first download.
  DropDownPanel* panel = openMenu(form()->itemMenu());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->model()->rowCount(), 2);
  // No item contains "zz", which brings up the empty view and with it the reload button.
  panel->applyFilter("zz");
  EXPECT_EQ(itemEmptyText(), "No results found for \"zz\".");
  auto* reload = panel->findChild<QPushButton*>("reloadItemsList");
  ASSERT_TRUE(reload);
  reload->click();
  EXPECT_FALSE(panel->isVisible()) << "the list closes first";
  // The count covers the whole test: one request for the first opening and a second for the
  // reload.
  ASSERT_TRUE(waitForRequests(kItems, 2));
  ASSERT_TRUE(runUntil([&] { return !con()->itemsLoading; }));
  EXPECT_TRUE(con()->itemsReloaded);
  panel = openMenu(form()->itemMenu());
  panel->applyFilter("zz");
  // Once a reload has ended, the same search gets a different text.
  EXPECT_EQ(itemEmptyText(), "Item Not Found");
  EXPECT_EQ(backend_.requestsTo(kItems).size(), 2) << "a filled cache asks nothing";
}

TEST_F(ReportScreenTest, ItemReloadShowsItsLoadingTextUntilItEnds) {
  // The delay keeps the download running long enough for the loading page to be looked at.
  backend_.answer(kItems, {.body = R"({"status":"success","data":[]})", .delayMs = 200});
  openForm();
  // The menu shares a stack with its loading text: index 0 shows the menu, index 1 the text while
  // a reload runs.
  auto* stack = qobject_cast<QStackedWidget*>(form()->itemMenu()->parentWidget());
  ASSERT_TRUE(stack);
  form()->itemMenu()->findChild<QToolButton*>("reloadItems")->click();
  ASSERT_EQ(stack->currentIndex(), 1);
  QStringList texts;
  for (QLabel* label : stack->currentWidget()->findChildren<QLabel*>()) {
    texts << label->text();
  }
  EXPECT_TRUE(texts.contains("Loading items...")) << texts.join('|').toStdString();
  ASSERT_TRUE(runUntil([&] { return stack->currentIndex() == 0; }));
}

TEST_F(ReportScreenTest, ItemListsAnsweredAfterTheFormWentStoreNothing) {
  using Start = std::function<void(DailyReporFormtCon*)>;
  // Two ways into the same download: the reload asks whatever the box holds, while the look-up
  // asks only when the box is empty.
  const std::vector<std::pair<const char*, Start>> starts{
      {"the reload", [](DailyReporFormtCon* form) { detach(form->fetchItemsAndStoreVesko()); }},
      {"the look-up of an empty cache",
       [](DailyReporFormtCon* form) { detach(form->loadDataFromVesko("")); }}};
  for (const auto& [what, start] : starts) {
    SCOPED_TRACE(what);
    // The box outlives the form, so each round starts by emptying it. The reload then gets one
    // item that the late answer must not replace.
    itemBox()->clear();
    const bool emptyCache = std::string(what) != "the reload";
    if (!emptyCache) {
      itemBox()->add("Cardiolol 50 mg");
    }
    // Requests add up over the rounds, so each round waits for one more than it found.
    const int before = static_cast<int>(backend_.requestsTo(kItems).size());
    backend_.answer(
        kItems,
        {.body =
             QJsonDocument(success({QJsonObject{{"report_item_name", "Late product"}}})).toJson(),
         .delayMs = 300});
    openForm();
    start(con());
    ASSERT_TRUE(waitForRequests(kItems, before + 1));
    // The form goes while its answer is still 300 ms away, so the download ends without it.
    navigator_->closeRoute(navigator_->topRouteId());
    // First the backend finishes its answer, then 100 ms pass in which a wrong write to the box
    // would happen.
    ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
    runFor(100);
    // The box must be as the round left it: empty for the look-up, one item for the reload.
    EXPECT_EQ(itemBox()->length(), emptyCache ? 0u : 1u);
    for (const auto& name : itemBox()->values()) {
      EXPECT_NE(name.value_or(""), "Late product");
    }
  }
}

TEST_F(ReportScreenTest, SuccessReplacesTheFormByHomeAndOffersMoreOrTheDatabase) {
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  for (const char* choice : {"dialogCancel", "dialogOk"}) {
    SCOPED_TRACE(choice);
    openForm();
    fillForm(*con());
    pressSubmit();
    // "/home" has taken the form's place above the grid, and the empty name on top is the success
    // dialog.
    EXPECT_EQ(navigator_->routeNames(), (QStringList{"/grid", "/home", ""}));
    EXPECT_EQ(dialogTexts(), "The daily report call was successfully added");
    ASSERT_TRUE(dialogButton("dialogCancel"));
    EXPECT_EQ(dialogButton("dialogCancel")->text(), "Add more");
    EXPECT_EQ(dialogButton("dialogOk")->text(), "Go Database");
    dialogButton(choice)->click();
    runFor(20);
    if (QString(choice) == "dialogCancel") {
      // "Add more" clears the whole stack, the grid included, and starts over with a single new
      // form.
      ASSERT_EQ(navigator_->routeNames(), QStringList{"/dailyreportform"});
      EXPECT_TRUE(con()->doctorName.isEmpty()) << "a new, empty form";
      EXPECT_TRUE(con()->itemList().isEmpty());
    } else {
      EXPECT_EQ(navigator_->routeNames(), QStringList{"/DatabaseDetailsView"});
    }
  }
}

// Answered while a dialog of the form is open: the form's own route goes, its
// dialog with it, and nothing of it is left for the next form.
TEST_F(ReportScreenTest, AnInsertAnsweredUnderADialogReplacesOnlyItsOwnForm) {
  struct Case {
    const char* name;
    bool datePicker;  // else the doctor's details
  };
  const QList<Case> cases{{"the date picker", true}, {"the doctor's details", false}};
  // Late, yet within the limits.
  TimeLimits::current().requestSendMs = 5000;
  TimeLimits::current().requestReceiveMs = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.answer(kInsert, {.body = R"({"status":"success"})", .delayMs = 300});
    openForm();
    fillForm(*con());
    // The insert of the round before would otherwise satisfy the wait below at once.
    backend_.clearRequests();
    // The button is pressed by hand here because the fixture's helper waits until the action has
    // ended, and the dialog has to open while the insert is still running.
    BusyButton* button = form()->submitButton()->button();
    // Runs the button's delayed steps at once instead of after their time.
    button->setScheduler([](int, std::function<void()> fn) { fn(); });
    button->press();
    ASSERT_TRUE(waitForRequests(kInsert));
    if (c.datePicker) {
      QTest::mouseClick(form()->fieldDateField()->lineEdit(), Qt::LeftButton);
    } else {
      con()->showDoctorDetails();
    }
    ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
    ASSERT_TRUE(runUntil([&] {
      return dialogTexts() == "The daily report call was successfully added";
    })) << dialogTexts().toStdString()
        << " / " << navigator_->routeNames().join(",").toStdString();
    EXPECT_EQ(navigator_->routeNames(), (QStringList{"/grid", "/home", ""}));
    // The controller has to leave the registry together with its form, so that the next form
    // cannot pick up the old one and its mode.
    EXPECT_FALSE(Services::instance().isRegistered<DailyReporFormtCon>());
    // Going back closes the success dialog. If the first dialog had survived, it would now show up
    // as another empty name.
    navigator_->back();
    runFor(50);
    EXPECT_EQ(navigator_->routeNames(), (QStringList{"/grid", "/home"})) << "no dialog is left";
    EXPECT_TRUE(backend_.requestsTo(kSequence).isEmpty()) << "the gone form asks nothing";

    // The next form, pushed over home, starts in the mode it is opened in.
    for (const bool edit : {false, true}) {
      // The edit arguments carry no items, so both modes must start with an empty list; anything
      // in it would come from the earlier form.
      const QVariantMap arguments = edit ? QVariantMap{{"isEdit", true},
                                                       {"drname", "Dr. Noor Jabbar"},
                                                       {"date", "2026-3-1"},
                                                       {"reportid", "9"}}
                                         : QVariantMap{};
      // The opening task ends only when the form closes, so it is detached and the route is
      // awaited instead.
      detach(navigator_->open("/dailyreportform", arguments));
      ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/dailyreportform"; }));
      EXPECT_EQ(con()->editMode, edit);
      EXPECT_EQ(con()->doctorName, edit ? "Dr. Noor Jabbar" : "");
      EXPECT_TRUE(con()->itemList().isEmpty());
      EXPECT_EQ(form()->submitButton()->button()->look().text, edit ? "Update" : "Add");
      navigator_->back();
      runFor(50);
    }
  }
}

TEST_F(ReportScreenTest, InsertFailuresKeepTheForm) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString snack;
    QString dialog;
    int inserts;
  };
  // A server error and a refused report both cost one insert, but the first is told in a snackbar
  // and the second in a dialog. Without network time the submit ends before the insert, hence 0
  // requests.
  const Case cases[] = {
      {"transport", [this] { backend_.answerStatus(kInsert, 500); },
       "Server error. Please try again later.", "", 1},
      {"another status",
       [this] {
         backend_.answerJson(kInsert, QJsonObject{{"status", "fail"}});
       },
       "", "You have forgotten some requirements.", 1},
      {"no network time",
       [this] {
         backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
         sntp_.setSilent(true);
         shortTimeServerWait();
       },
       "Timeout occurred. Please try again later.", "", 0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Snackbars, requests, the silent time server and the short limits would all leak into the
    // next case. The reset comes before the case is arranged, since arranging may shorten the
    // limits again.
    OverlayHost::instance().clear();
    backend_.clearRequests();
    sntp_.setSilent(false);
    generousLimits();
    each.arrange();
    openForm();
    fillForm(*con());
    pressSubmit();
    EXPECT_EQ(snackMessage(), each.snack);
    EXPECT_EQ(dialogTexts(), each.dialog);
    EXPECT_EQ(backend_.requestsTo(kInsert).size(), each.inserts);
    // The dialog has an empty route name, so the form is the current route only in the cases that
    // end with a snackbar.
    EXPECT_EQ(navigator_->currentRoute(), each.dialog.isEmpty() ? "/dailyreportform" : "");
    EXPECT_EQ(con()->items, "Cardiolol 50 mg, Atorvex 20 mg") << "the form stays filled";
  }
}

TEST_F(ReportScreenTest, UpdateFailuresKeepTheFormOpen) {
  const QVariantMap edit{
      {"isEdit", true},          {"date", "2026-02-03"}, {"items", "A"},
      {"responses", "Positive"}, {"visit", "Alone"},     {"need", "None"},
      {"note", "No Notes"},      {"reportid", "41"},     {"drname", "Dr. Ali Hassan"}};
  backend_.answerStatus(kUpdate, 500);
  openForm(edit);
  pressSubmit();
  EXPECT_EQ(snackMessage(), "Server error. Please try again later.");
  EXPECT_EQ(navigator_->currentRoute(), "/dailyreportform");

  // The same form is submitted again, which works because the first failure left it open; the old
  // snackbar goes first.
  OverlayHost::instance().clear();
  backend_.answerJson(kUpdate, QJsonObject{{"status", "fail"}});
  pressSubmit();
  EXPECT_EQ(dialogTexts(), "No Internet | Please connect to the internet and try again");
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/grid", "/dailyreportform", ""}));
  // The form is still open under the dialog, so its opener has not been given a result.
  EXPECT_FALSE(result_->isValid());
}

TEST_F(ReportScreenTest, UpdateSuccessClosesWithDoneAndSaysSo) {
  backend_.answerJson(kUpdate, QJsonObject{{"status", "success"}});
  openForm({{"isEdit", true},
            {"date", "2026-02-03"},
            {"items", "A"},
            {"responses", "Positive"},
            {"visit", "Alone"},
            {"need", "None"},
            {"note", "x"},
            {"reportid", "41"}});
  EXPECT_EQ(form()->submitButton()->button()->look().text, "Update");
  pressSubmit();
  // The result reaches the opener a turn of the event loop after the close.
  runUntil([&] { return result_->isValid(); });
  EXPECT_EQ(result_->toString(), "done");
  EXPECT_EQ(dialogTexts(), "Success | The information has been updated");
  // The form has closed, and the dialog stands directly on the grid that opened it.
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/grid", ""}));
}

TEST_F(ReportScreenTest, ModesDecideTheTitleAndTheArrow) {
  openForm();
  auto* bar = form()->findChild<MyAppBar*>();
  EXPECT_EQ(bar->titleLabel()->text(), "Add Report");
  EXPECT_FALSE(bar->isBack());
  // In add mode the bar's button goes home and clears the stack, so even the grid below is gone.
  bar->leadingButton()->click();
  runFor(20);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});

  openForm({{"isEdit", true}, {"drname", "د. علي حسن"}});
  // The first form went with its bar when the second one was opened, so the bar has to be looked
  // up again.
  bar = form()->findChild<MyAppBar*>();
  EXPECT_EQ(bar->titleLabel()->text(), "Update Report");
  auto* name = form()->findChild<QLineEdit*>("doctorName");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "د. علي حسن");
  EXPECT_FALSE(name->isEnabled());
  // In edit mode the same button only closes the form and returns to the grid, without a result.
  bar->leadingButton()->click();
  runFor(20);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/grid"});
  EXPECT_FALSE(result_->isValid()) << "the grid does not reload";

  openForm({{"isEdit", true}});
  // The platform's back differs from the bar's button: even in edit mode it leads home instead of
  // to the grid.
  navigator_->platformBack();
  runFor(20);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"}) << "back goes home";
}

TEST_F(ReportScreenTest, OnlyTalvorSeesTheVisitType) {
  // The company must be set before the form opens, because the visit type is already expected on
  // the freshly opened form.
  prefs().setString("company", "talvor");
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  openForm();
  auto* visitType = form()->findChild<CustomDropMenu*>("visitType");
  ASSERT_TRUE(visitType);
  EXPECT_EQ(visitType->shownText(), "Face to Face");
  // Filling the form afterwards does not touch the visit type, so this choice is what gets sent.
  ASSERT_TRUE(pickEntry(visitType, "Talvor Letter"));
  fillForm(*con());
  pressSubmit();
  ASSERT_EQ(backend_.requestsTo(kInsert).size(), 1);
  // Also fixes the order of the fields: the company's name goes first and the visit type last.
  EXPECT_EQ(sent(kInsert).last(), (QPair<QString, QString>{"visitedType", "Talvor Letter"}));
  EXPECT_EQ(sent(kInsert).first(), (QPair<QString, QString>{"dbName", "talvor"}));
}

TEST_F(ReportScreenTest, FieldDatePickerWritesTheDateAndAsksForTheSequence) {
  backend_.answerJson(kSequence, countAnswer(2));
  openForm();
  con()->chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair"));
  // The order of the rounds matters: the cancelled one expects the date that the confirmed one has
  // set.
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    // Choosing the doctor or the earlier round may have asked already, so only a request made
    // after the picker opens counts.
    backend_.clearRequests();
    QTest::mouseClick(form()->fieldDateField()->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
    auto* picker = navigator_->topPage()->findChild<DatePicker*>();
    ASSERT_TRUE(picker);
    if (confirm) {
      picker->setSelectedDate(QDate(2025, 1, 5));
      picker->confirm();
    } else {
      picker->cancel();
    }
    // Closing the picker asks for the sequence in either case, even when it is cancelled and the
    // date stays the same.
    ASSERT_TRUE(waitForRequests(kSequence));
    // Month and day are written without leading zeros, so 5 January 2025 becomes "2025-1-5".
    EXPECT_EQ(con()->fieldDate.text(), "2025-1-5");
    EXPECT_EQ(form()->fieldDateField()->lineEdit()->text(), "2025-1-5");
    // The field is named for the month but carries the whole date.
    EXPECT_EQ(sent(kSequence).at(3), (QPair<QString, QString>{"month", "2025-1-5"}));
    // Gives the controller time to turn the answered count of 2 into "3 times" before the next
    // round starts.
    runUntil([&] { return con()->sequence == "3 times"; });
  }
}

TEST_F(ReportScreenTest, RedrawsKeepTheFocusTheTextAndTheScrollPosition) {
  itemBox()->addAll({"A", "B", "C"});
  // The low window makes the form taller than its view, without which there would be no scroll
  // position to keep.
  navigator_->resize(800, 400);
  openForm();
  QWidget* note = form()->noteField()->editor();
  note->setFocus();
  QTest::keyClicks(note, "Half a note");
  runFor(50);  // the first layout settles
  QScrollBar* bar = form()->scrollArea()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // From the middle, a jump to the top or to the bottom would both change the value.
  bar->setValue(bar->maximum() / 2);
  const int position = bar->value();
  con()->update();
  con()->chooseResponse(0, "Positive");
  // "None" is chosen already, so the form is redrawn without a leader block that would change its
  // height.
  ASSERT_TRUE(pickEntry(form()->needMenu(), "None"));
  runFor(20);
  note->setFocus();  // the menu took it
  con()->updateNeeds("None");
  con()->chooseCompanions({"Alone"});
  con()->update();
  runFor(20);
  // Asks the window for its focus widget, which Qt answers even when the window is not the active
  // one.
  EXPECT_EQ(form()->window()->focusWidget(), note);
  // The same pointer as before the redraws shows that the editor was kept, and with it the cursor
  // and the text.
  EXPECT_EQ(form()->noteField()->editor(), note) << "not made again";
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(note)->toPlainText(), "Half a note");
  EXPECT_EQ(con()->note.text(), "Half a note");
  EXPECT_EQ(bar->value(), position);
}

}  // namespace

namespace {

// Closing the form with the cursor in the doctor look-up ran the look-up's
// focus handler on a half-destroyed field (the sanitizers saw it read its
// deleted list): the form goes with the focus and the list in the field, and
// the focus moves on to what stays.
TEST_F(ReportScreenTest, ClosingTheFormWithTheFocusInTheDoctorFieldLeavesNoList) {
  // A failed download would tell so in a snackbar, which back closes first.
  backend_.answerJson(kDrname, success({doctorRow(12, "Dr. Yasmin Fadhel", "Al-Zubair")}));
  openForm();
  TypeAheadField* field = form()->doctorLookUp()->typeAhead();
  QLineEdit* line = field->lineEdit();
  ASSERT_TRUE(runUntil([&] { return line->isVisible(); }));
  clickInWindow(line);
  QTest::keyClicks(line, "Dr");
  // The list has to be open and past its pending state, so that closing the form meets a finished
  // list.
  ASSERT_TRUE(runUntil([&] {
    return field->isPopupOpen() && field->popup()->state() != TypeAheadPopup::State::pending;
  }));
  // The case depends on the cursor being in the look-up at the moment the form closes.
  ASSERT_TRUE(line->hasFocus());
  // These pointers turn null when their objects are destroyed, so they can be tested after the
  // form has gone.
  QPointer<TypeAheadPopup> popup = field->popup();
  QPointer<QWidget> gone = form();
  navigator_->back();
  // The route may change before the page is deleted, so the wait covers both.
  EXPECT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/grid" && !gone; }));
  EXPECT_TRUE(popup.isNull());
  // Lets remaining events run, so that a late focus change would still happen within this test.
  runFor(20);
}

}  // namespace
