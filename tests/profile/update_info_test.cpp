// The first-login form, driven through its screen against the fake backend.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "control/auth/update_info_con.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/file_choice_button.h"
#include "profile_fixture.h"
#include "view/users/personal_fields.h"

namespace {

const QString kEndpoint = "/API/auth/update_info.php";
// Three words in Arabic letters, so it passes both name rules that the cases below break one at a
// time.
const QString kName = "رنا حداد سالم";

// Opens each test on the form with no stored company or username. A test usually alters a Form,
// puts it in with fill(), presses "update", and then reads the dialogs, the routes and the
// requests the fake backend recorded.
class UpdateInfo : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    prefs().remove("company");
    prefs().remove("username");
    navigator_->startWith("/UpdateInfoView");
  }

  // Looked up on each call rather than kept, so that after reopen() a test sees the controller
  // registered at that moment. The result can be empty, which is why reopen() also waits for it.
  std::shared_ptr<UpdateInfoCon> con() { return Services::instance().find<UpdateInfoCon>(); }

  // A fresh form.
  void reopen() {
    navigator_->replaceAll("/UpdateInfoView");
    ASSERT_TRUE(runUntil([&] { return navigator_->depth() == 1 && con(); }));
  }

  // The defaults make a form that is accepted, so a test changes just the member whose rule it
  // wants broken.
  struct Form {
    QString name = kName;
    bool dates = true;
    QStringList zones{"العراق", "البصرة"};
    QString adress = "النجف";
    // Eleven digits, the one accepted length: the failing cases use "0770123456" with ten and
    // "077012345678" with twelve.
    QString phone = "٠٧٧٠١٢٣٤٥٦٧";  // Arabic-Indic digits
    QString password = "123456";
    QString conpassword = "123456";
    bool photo = true;
  };

  // Enters the form from top to bottom. Dates, zones, adress and photo can be left out, which
  // leaves their widgets untouched, while the text fields are typed even when empty.
  void fill(const Form& form) {
    type("username", form.name);
    if (form.dates) {
      pickDate("birth", QDate(1990, 5, 3));
      pickDate("hiring", QDate(2015, 1, 20));
    }
    // One choice per zone, in list order; the upload joins them in that order with ", ".
    for (const QString& zone : form.zones) {
      choose("zone", zone);
    }
    if (!form.adress.isEmpty()) {
      choose("adress", form.adress);
    }
    type("phone", form.phone);
    type("password", form.password);
    type("conpassword", form.conpassword);
    if (form.photo) {
      // The answer is queued before the click, because the click is what asks for a file. The size
      // of 4096 bytes is what the upload tests look for later.
      FilePicker::answerNext(file("a.jpg", 4096));
      click("chooseImage");
      ASSERT_TRUE(runUntil([&] { return con()->image.has_value(); }));
    }
  }

  // The error under the field of that line edit (or drop-down).
  QString errorOf(const char* name) {
    // A drop-down holds its own error. A line edit sits inside its form field, so the loop climbs
    // the parents until it meets one. If there is neither, "no field" comes back, which equals no
    // expected error and so fails the comparison.
    if (auto* menu = find<DropMenuField>(name)) {
      return menu->errorText();
    }
    auto* edit = find<QLineEdit>(name);
    for (QWidget* w = edit; w; w = w->parentWidget()) {
      if (auto* field = qobject_cast<CustomTextFormField*>(w)) {
        return field->errorText();
      }
    }
    return "no field";
  }

  QString photoButtonText() { return find<FileChoiceButton>("chooseImage")->text(); }
};

// Each case breaks its rule in a fresh form that is otherwise complete, photo included, and
// expects the message under the named field as well as the general dialog.
TEST_F(UpdateInfo, AnInvalidFormNamesItsFieldForgetsThePhotoAndSendsNothing) {
  struct Case {
    const char* field;
    const char* error;
    std::function<void(Form&)> change;
  };
  // The lengths sit just outside the limits: 5 and 16 characters for a password of 6 to 15. "Rana
  // Haddad S" has three words, so only its letters are wrong. The 16-character case sets both
  // passwords, so they still match. A conpassword of "12345" is both short and different, and the
  // length message is the one expected.
  const Case cases[] = {
      {"username", "This is required", [](Form& f) { f.name = ""; }},
      {"username", "Please enter triple name", [](Form& f) { f.name = "علي حسن"; }},
      {"username", "Please enter a valid Arabic name", [](Form& f) { f.name = "Rana Haddad S"; }},
      {"birth", "This is required", [](Form& f) { f.dates = false; }},
      {"zone", "This is required", [](Form& f) { f.zones.clear(); }},
      {"adress", "This Is Required", [](Form& f) { f.adress.clear(); }},
      {"phone", "The value can't be less than 11", [](Form& f) { f.phone = "0770123456"; }},
      {"phone", "The value can't be more than 11", [](Form& f) { f.phone = "077012345678"; }},
      {"password", "The value can't be less than 6", [](Form& f) { f.password = "12345"; }},
      {"password", "The value can't be more than 15",
       [](Form& f) { f.password = f.conpassword = "1234567890123456"; }},
      {"conpassword", "The value can't be less than 6", [](Form& f) { f.conpassword = "12345"; }},
      {"conpassword", "The password is not match", [](Form& f) { f.conpassword = "654321"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + ": " + c.error);
    reopen();
    Form form;
    c.change(form);
    fill(form);
    // Without a photo held at this point, the later check that it is forgotten would pass for
    // nothing.
    ASSERT_TRUE(con()->image);
    press("update");
    EXPECT_TRUE(waitForDialog("I think you forget some requirment"));
    EXPECT_EQ(errorOf(c.field), QString::fromUtf8(c.error));
    EXPECT_FALSE(con()->image) << "the photo is forgotten";
    EXPECT_EQ(photoButtonText(), "Choose image");
  }
  // Checked once after the loop, since requests add up over the cases: a single upload from any of
  // them would show here.
  EXPECT_TRUE(backend_.requestsTo(kEndpoint).isEmpty());
}

// With every field valid, the missing photo gets a dialog of its own instead of the one for
// invalid fields.
TEST_F(UpdateInfo, APhotoIsNeeded) {
  Form form;
  form.photo = false;
  fill(form);
  press("update");
  EXPECT_TRUE(waitForDialog("Please choose the personal image"));
  EXPECT_TRUE(backend_.requestsTo(kEndpoint).isEmpty());
}

// The file name is the user's text: an "&" in it shows, and makes no shortcut.
TEST_F(UpdateInfo, APhotoNameWithAnAmpersandShowsAsWritten) {
  FilePicker::answerNext(file("me & you.png"));
  click("chooseImage");
  ASSERT_TRUE(runUntil([&] { return con()->image.has_value(); }));
  auto* button = find<FileChoiceButton>("chooseImage");
  // Qt makes a shortcut from a single "&" in a button's text, so the name has to reach the button
  // with its "&" doubled.
  EXPECT_TRUE(button->shortcut().isEmpty()) << button->shortcut().toString().toStdString();
  // A button shows "&&" as one "&".
  EXPECT_TRUE(photoButtonText().startsWith("Image name: me && you.png\n"))
      << photoButtonText().toStdString();
}

// Follows an accepted update to its end: a cancelled date, the full form, the exact parts sent,
// then the sign-in screen, the subscription and the untouched preferences.
TEST_F(UpdateInfo, TheUploadCarriesTheFieldsInOrderThenThePhoto) {
  backend_.answerJson(kEndpoint, QJsonObject{{"status", "success"}});
  // Taken before anything is entered, to compare with the keys left after the upload.
  const QStringList keysBefore = prefs().getKeys();
  type("username", kName);
  auto* birth = find<QLineEdit>("birth");
  QTest::mouseClick(birth, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  auto* picker = navigator_->topPage()->findChild<DatePicker*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->view(), DatePicker::View::decade);
  EXPECT_EQ(picker->displayDate().year(), 1980);
  picker->cancel();
  // The dialog must be gone before fill() clicks the same date field again.
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(birth->text(), "") << "a cancel writes nothing";
  // This enters the name a second time, yet the upload is expected to hold it once, so typing has
  // to replace the text already there.
  fill(Form{});
  EXPECT_EQ(find<QLineEdit>("phone")->text(), "07701234567");
  EXPECT_TRUE(
      photoButtonText().startsWith("Image name: a.jpg\n Click again if you want to change"));

  press("update");
  ASSERT_TRUE(waitForRoute("/SignIn"));
  EXPECT_TRUE(
      waitForDialog("Your personal information in the Kestalon database has been updated."));
  EXPECT_EQ(partNames(kEndpoint),
            (QStringList{"dbName", "id", "username", "birth", "hiring", "position", "zone", "phone",
                         "adress", "password", "image=a.jpg"}));
  const auto parts = backend_.requestsTo(kEndpoint).last().parts;
  QStringList values;
  // A file part is reduced to its size and a text part to its text, so one list can check both;
  // the final "4096" is the photo.
  for (const auto& part : parts) {
    values << (part.isFile() ? QString::number(part.data.size()) : QString::fromUtf8(part.data));
  }
  // Dates go out without leading zeros: 3 May 1990 becomes "1990-5-3". The position is sent
  // although fill() never sets it.
  EXPECT_EQ(values, (QStringList{"users", "15", kName, "1990-5-3", "2015-1-20", "Medical Rep.",
                                 "العراق, البصرة", "07701234567", "النجف", "123456", "4096"}));
  EXPECT_EQ(*subscribed_, QStringList{"user15"});
  EXPECT_EQ(prefs().getKeys(), keysBefore) << "the form writes no preference";
  EXPECT_FALSE(prefs().containsKey("topicList"));
}

// The request itself succeeds here and the "fail" in its body refuses it. The user stays on the
// form, must choose the photo again, and is subscribed to nothing.
TEST_F(UpdateInfo, ARefusedUpdateForgetsThePhoto) {
  backend_.answerJson(kEndpoint, QJsonObject{{"status", "fail"}});
  fill(Form{});
  press("update");
  EXPECT_TRUE(waitForDialog("Phone number it's exists"));
  EXPECT_FALSE(con()->image);
  EXPECT_EQ(photoButtonText(), "Choose image");
  EXPECT_EQ(navigator_->routeNames().first(), "/UpdateInfoView");
  EXPECT_TRUE(subscribed_->isEmpty());
}

TEST_F(UpdateInfo, AFailedSubscriptionStillEndsOnSignIn) {
  auto push = std::make_unique<RefusingPush>();
  // Taken while push still owns the object; after the move below, push is null.
  auto subscribed = push->subscribed;
  PushMessaging::setInstance(std::move(push));
  backend_.answerJson(kEndpoint, QJsonObject{{"status", "success"}});
  fill(Form{});
  press("update");
  EXPECT_TRUE(waitForRoute("/SignIn"));
  EXPECT_TRUE(waitForDialog("Success"));
  // The topic is recorded although the push service refuses it, which shows that the subscription
  // was tried and did not block the way to sign-in.
  EXPECT_EQ(*subscribed, QStringList{"user15"});
}

TEST_F(UpdateInfo, NoInternetBeforeTheUploadKeepsThePhoto) {
  // Only the root path is dropped, while the upload address would answer with success. The empty
  // request list therefore shows that the form stops before it uploads.
  backend_.drop("/");
  backend_.answerJson(kEndpoint, QJsonObject{{"status", "success"}});
  fill(Form{});
  press("update");
  EXPECT_TRUE(waitForDialog("No Internet"));
  EXPECT_TRUE(backend_.requestsTo(kEndpoint).isEmpty());
  ASSERT_TRUE(con()->image);
  EXPECT_TRUE(photoButtonText().startsWith("Image name: a.jpg"));

  // Once reachable, the kept photo is sent whole.
  backend_.answerStatus("/", 200);
  // Closes the "No Internet" dialog, and the animations must end before the button is pressed
  // again.
  navigator_->back();
  waitForAnimations(&host_);
  press("update");
  ASSERT_TRUE(waitForRoute("/SignIn"));
  EXPECT_EQ(backend_.requestsTo(kEndpoint).last().parts.last().data.size(), 4096);
}

TEST_F(UpdateInfo, AnAnswerOtherThan200EndsTheActionInErrorAndChangesNothing) {
  // The body says success on purpose: the status code alone has to decide that the action failed.
  backend_.answerStatus(kEndpoint, 502, R"({"status":"success"})");
  fill(Form{});
  auto* busy = find<BusyButton>("update");
  std::vector<BusyButton::State> states;
  // Connected before the press, because the failed state may be passed through rather than kept;
  // the check below only asks that it occurred.
  QObject::connect(busy, &BusyButton::stateChanged, busy,
                   [&](BusyButton::State state) { states.push_back(state); });
  press("update");
  EXPECT_NE(std::find(states.begin(), states.end(), BusyButton::State::failed), states.end());
  EXPECT_TRUE(con()->image);
  // A lone form route means that neither a dialog nor the sign-in screen was opened.
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/UpdateInfoView"})
      << dialogTexts().toStdString();
}

TEST_F(UpdateInfo, TheEyeShowsBothPasswordsAtOnce) {
  auto* password = find<QLineEdit>("password");
  auto* repeat = find<QLineEdit>("conpassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(repeat->echoMode(), QLineEdit::Password);
  click("showPassRepeat");
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(repeat->echoMode(), QLineEdit::Normal);
  // The letter is dropped and the Arabic-Indic three becomes "3", which leaves "123".
  type("password", "12a٣");
  EXPECT_EQ(password->text(), "123") << "digits only, Arabic-Indic ones turned to ASCII";
}

}  // namespace
