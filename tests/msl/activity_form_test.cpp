// The activity form against the fake backend: what a new activity and an
// edit send, in order, the checks of an empty form and the answers.
#include <QLineEdit>
#include <QTest>

#include "control/msl/activity_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "msl_fixture.h"
#include "view/msl/activity_form_view.h"
#include "widgets/date_picker.h"

namespace {

// Each test opens the form with openForm, fills it through the helpers and then judges it from
// outside: by the request bodies the backend received, the route's outcome and the dialogs.
class ActivityFormTest : public MslTest {
 protected:
  // Makes a new outcome for each opening, so an earlier form's result cannot pass for this one's.
  // Without arguments the form starts as a new activity.
  ActivityFormView* openForm(const QVariant& arguments = {}) {
    outcome_ = std::make_shared<RouteOutcome>();
    return openRecording<ActivityFormView>("/ActivityFormView", outcome_, arguments);
  }

  // Waits for the dialog both to open and to close, so that the next step acts on the form again.
  // A failed ASSERT here leaves only this helper; the test itself goes on.
  void pickDate(ActivityFormView* form, QDate date) {
    QTest::mouseClick(form->dateField()->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
    auto* picker = navigator_->topPage()->findChild<DatePicker*>();
    ASSERT_NE(picker, nullptr);
    picker->setSelectedDate(date);
    picker->confirm();
    ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  }

  static void typeInto(CustomTextFormField* field, const QString& text) {
    // Selects the old text first, so that typing replaces it and does not add to it.
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
  }

  // The same nine keys that the grid passes when a row is edited. Helpers 1 and 0 agree with the
  // type RTD, so a test can tell kept values from recomputed ones only after changing the type.
  static QVariantMap editArguments() {
    return {{"isEdit", true},
            {"activityID", "15"},
            {"date", "2026-1-14"},
            {"type", "RTD"},
            {"name", "Round table"},
            {"gove", "البصرة"},
            {"location", "Clinic hall"},
            {"rtdHelper", "1"},
            {"eventHelper", "0"}};
  }

  std::shared_ptr<RouteOutcome> outcome_;
};

TEST_F(ActivityFormTest, NewActivitySendsTheFormWithItsAuthorAndCloses) {
  backend_.answerJson(kActivityInsert, statusOnly("success"));
  ActivityFormView* form = openForm();
  EXPECT_EQ(title(form), "New Activity");
  EXPECT_EQ(form->sendButton()->button()->look().text, "Send");
  pickDate(form, QDate(2026, 3, 5));
  ASSERT_TRUE(pickEntry(form->typeMenu(), "RTD"));
  typeInto(form->nameField(), "Round table");
  ASSERT_TRUE(pickEntry(form->governorateMenu(), "النجف"));
  typeInto(form->locationField(), "Al-Sadr Medical City");

  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(outcome_->result.toString(), "done");
  // The date goes out without leading zeros, 5 March 2026 as "2026-3-5". Choosing RTD gives
  // rtdHelper=1 and eventHelper=0, although the test never enters either.
  EXPECT_EQ(bodiesTo(kActivityInsert),
            QStringList({"dbName=DemoPharma&date=2026-3-5&type=RTD&name=Round table&"
                         "governorate=النجف&location=Al-Sadr Medical City&insertBy=Omar Saleh&"
                         "insertByID=7&rtdHelper=1&eventHelper=0"}));
  EXPECT_TRUE(
      dialogShows("Success | I appreciate all you're doing to make the activity a success."));
}

TEST_F(ActivityFormTest, EditKeepsTheRoutesHelpersUntilTheKindChanges) {
  backend_.answerJson(kActivityEdit, statusOnly("fail"));
  ActivityFormView* form = openForm(editArguments());
  EXPECT_EQ(title(form), "Update Activity");
  EXPECT_EQ(form->sendButton()->button()->look().text, "Update");
  EXPECT_EQ(form->typeMenu()->shownText(), "RTD");
  EXPECT_EQ(form->governorateMenu()->shownText(), "البصرة");
  EXPECT_EQ(form->dateField()->text(), "2026-1-14");

  // Refused: the form stays as it was, and says nothing.
  pressBusy(form->sendButton());
  ASSERT_TRUE(requestsReach(kActivityEdit, 1));
  // There is no event to wait for when nothing should happen, so this gives a wrong dialog or
  // closing time to appear.
  runFor(200);
  EXPECT_FALSE(outcome_->closed);
  EXPECT_EQ(dialogTexts(), "");

  backend_.answerJson(kActivityEdit, statusOnly("success"));
  ASSERT_TRUE(pickEntry(form->typeMenu(), "Event"));
  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(outcome_->result.toString(), "done");
  // Both sends are listed, the refused one first. Only the type was changed between them, and it
  // turns the helpers from 1 and 0 into 0 and 1. An edit carries activityID and no author.
  EXPECT_EQ(bodiesTo(kActivityEdit),
            QStringList({"dbName=DemoPharma&date=2026-1-14&type=RTD&name=Round table&"
                         "governorate=البصرة&location=Clinic hall&rtdHelper=1&eventHelper=0&"
                         "activityID=15",
                         "dbName=DemoPharma&date=2026-1-14&type=Event&name=Round table&"
                         "governorate=البصرة&location=Clinic hall&rtdHelper=0&eventHelper=1&"
                         "activityID=15"}));
  EXPECT_TRUE(dialogShows("Success | The activity has been updated"));
}

TEST_F(ActivityFormTest, EmptyFormMarksEveryFieldAndSendsNothing) {
  ActivityFormView* form = openForm();
  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("Attention !! | You have forgotten some requirements."));
  // All five errors must be there after a single press, so the check may not stop at the first
  // empty field.
  EXPECT_EQ(QStringList({form->dateField()->errorText(), form->typeMenu()->errorText(),
                         form->nameField()->errorText(), form->governorateMenu()->errorText(),
                         form->locationField()->errorText()}),
            QStringList(5, "This is required"));
  // Looked at after the dialog has shown, when the press has already been dealt with; an earlier
  // look could pass too soon.
  EXPECT_TRUE(backend_.requestsTo(kActivityInsert).isEmpty());
  EXPECT_FALSE(outcome_->closed);
}

}  // namespace
