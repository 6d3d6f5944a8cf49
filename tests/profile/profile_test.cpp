// The own profile, its edit and the account deletion, driven through the
// screens against the fake backend.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "control/text_of.h"
#include "control/users/edit_profile_con.h"
#include "control/users/profile_con.h"
#include "model/design/custome_image.h"
#include "model/design/list_rows.h"
#include "profile_fixture.h"
#include "state/session.h"
#include "view/users/user_details.h"
#include "widgets/animated_dialog_frame.h"
#include "widgets/card_list.h"

namespace {

// Drives the profile, edit and deletion screens in a Navigator and checks what reaches the fake
// backend, the preferences and the push layer. A test first scripts the backend's answer, then
// opens a page or presses a button, and waits for the controller, route or dialog before it checks
// anything. ProfileEdit and Deletion build on Profile: their SetUp opens the profile and goes on
// to the edit form or to the confirmation dialog, so their tests begin there. Absence is checked
// after a short run of the event loop, which gives an unwanted effect time to show.
const QString kProfile = "/API/users/profile.php";
const QString kEdit = "/API/users/profileedit.php";
const QString kDelete = "/API/dashbord/deactive.php";

class Profile : public ProfileTest {
 protected:
  // Looked up on each call instead of being held, since opening the page again can register
  // another controller. It is null until the page has made one, which is why the waits test it
  // first.
  std::shared_ptr<ProfileCon> con() { return Services::instance().find<ProfileCon>(); }

  void openProfile(const QJsonObject& answer) {
    // The answer must be in place before the route starts, because opening the page sends the
    // request.
    backend_.answerJson(kProfile, answer);
    navigator_->startWith("/profile");
    ASSERT_TRUE(runUntil([&] { return con() && !con()->isLoading; }));
  }

  QString label(const char* name) {
    auto* found = find<QLabel>(name);
    // A missing widget gives the text "missing", so the comparison fails with a readable value
    // instead of a null pointer.
    return found ? found->text() : "missing";
  }

  QString tile(const char* key) {
    // Joins title and subtitle, as in "Phone No.=No info", so one comparison covers both.
    auto* found = find<CustomListTile>(key);
    return found ? found->titleLabel()->text() + "=" + found->subtitleLabel()->text() : "missing";
  }
};

TEST_F(Profile, ShowsTheRowWithItsSixDetails) {
  QJsonObject row = userRow();
  // One member is removed and another set to null; both must read "No info" below.
  row.remove("users_birth");
  row["users_phone"] = QJsonValue::Null;
  openProfile(success(QJsonArray{row}));
  const auto request = backend_.requestsTo(kProfile).first().formFields();
  // The id comes from the preferences that the fixture's SetUp stored, not from the row.
  EXPECT_EQ(request, (QList<QPair<QString, QString>>{{"dbName", "users"}, {"id", "15"}}));
  EXPECT_EQ(label("userName"), "رنا حداد سالم");
  EXPECT_EQ(label("userPosition"), "Medical Rep.");
  EXPECT_EQ(label("userEmail"), "rep@kestalon.demo");
  // Plain text shows a name containing markup as it was written, where QLabel's automatic format
  // could render it.
  EXPECT_EQ(find<QLabel>("userName")->textFormat(), Qt::PlainText);
  EXPECT_EQ(tile("users_zone"), "Zone=البصرة");
  EXPECT_EQ(tile("users_adress"), "Adress=البصرة");
  EXPECT_EQ(tile("users_birth"), "Date of Birth=No info");
  EXPECT_EQ(tile("users_hiring"), "Date of Hiring=2019-9-1");
  EXPECT_EQ(tile("users_phone"), "Phone No.=No info");
  EXPECT_EQ(tile("users_creation"), "Date of creation=2019-09-01 09:12:44");
  auto* photo = find<CustomeImageCircular>("userPhoto");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->size(), QSize(140, 140));
  EXPECT_EQ(find<QToolButton>("editProfile")->toolTip(), "Edit");
  EXPECT_EQ(find<QToolButton>("deleteAccount")->toolTip(), "Delete Account");
}

TEST_F(Profile, AFailedLoadShowsNoMessage) {
  // Three kinds of failure: a refusal in valid JSON, an HTTP error, and a 200 whose body is no
  // JSON. Each pass loads the page anew.
  for (const auto& script : std::vector<std::function<void()>>{
           [&] {
             backend_.answerJson(kProfile, QJsonObject{{"status", "fail"}});
           },
           [&] { backend_.answerStatus(kProfile, 500); },
           [&] { backend_.answerStatus(kProfile, 200, "not json"); }}) {
    script();
    navigator_->replaceAll("/profile");
    ASSERT_TRUE(runUntil([&] { return con() && !con()->isLoading; }));
    EXPECT_TRUE(con()->data.isEmpty());
    EXPECT_EQ(find<CardList>("profileList")->builtCards(), 0) << "no block is shown";
    runFor(50);
    EXPECT_FALSE(navigator_->isDialogOnTop());
    EXPECT_EQ(snackMessage(), "");
  }
}

TEST_F(Profile, AProfileRowKeepsNoSecret) {
  QJsonObject row = userRow();
  row.insert("users_password", "S3cret-pass");
  row.insert("users_otp", "493021");
  row.insert("users_token", "tok-abc-987");
  openProfile(success(QJsonArray{row}));
  ASSERT_EQ(con()->data.size(), 1);
  // Every member the record holds is in its edit arguments or its shown texts.
  const UserRecord& held = con()->data.first();
  QStringList seen = UserDetails::shownTexts(held);
  seen << textOf(QVariant(ProfileCon::editArguments(held)));
  for (QLabel* label : page()->findChildren<QLabel*>()) {
    seen << label->text();
  }
  // The key name is searched for along with the values, so a member kept under its name would be
  // noticed even with another value.
  for (const char* secret : {"S3cret-pass", "493021", "tok-abc-987", "users_password"}) {
    EXPECT_FALSE(seen.join('\n').contains(secret)) << secret;
  }
}

TEST_F(Profile, ThePhotoOpensFullScreenAndATapReturns) {
  openProfile(success(QJsonArray{userRow()}));
  QTest::mouseClick(find<CustomeImageCircular>("userPhoto"), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute("/BlankForImageProfile"));
  // The address is read from the controller once the full-screen route is there, and is built from
  // the image name in the row.
  EXPECT_EQ(con()->imageUrl(), backend_.baseUrl() + "/API/upload/image/user15_a.png");
  auto* full = find<CustomeImage>("fullScreenPhoto");
  ASSERT_NE(full, nullptr);
  QTest::mouseClick(full, Qt::LeftButton, {}, full->rect().center());
  EXPECT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/profile"; }));
}

class ProfileEdit : public Profile {
 protected:
  void SetUp() override {
    Profile::SetUp();
    openProfile(success(QJsonArray{userRow()}));
    click("editProfile");
    ASSERT_TRUE(runUntil([&] {
      // The list must equal this one name: the edit form has taken the profile's place in the
      // stack, not been put on top of it.
      return navigator_->routeNames() == QStringList{"/profiledit"} &&
             Services::instance().find<EditProfileCon>();
    }));
  }
  std::shared_ptr<EditProfileCon> edit() { return Services::instance().find<EditProfileCon>(); }
};

TEST_F(ProfileEdit, StartsFromTheRow) {
  EXPECT_EQ(find<QLineEdit>("username")->text(), "رنا حداد سالم");
  EXPECT_EQ(find<QLineEdit>("birth")->text(), "1992-4-17");
  EXPECT_EQ(find<QLineEdit>("hiring")->text(), "2019-9-1");
  EXPECT_EQ(find<QLineEdit>("phone")->text(), "07700000001");
  EXPECT_EQ(find<DropMenuField>("adress")->shownText(), "البصرة");
  // The stored photo's name is held from the start, since it is sent as a field of its own.
  EXPECT_EQ(edit()->imagename, "user15_a.png");
}

TEST_F(ProfileEdit, SendsTheFieldsInOrderWithAndWithoutAPhoto) {
  // The first eight parts are the same in both passes; a photo adds a ninth, "image", at the end.
  const QStringList order{"dbName", "username", "birth",     "hiring",
                          "adress", "phone",    "imagename", "id"};
  for (const bool withPhoto : {false, true}) {
    SCOPED_TRACE(withPhoto ? "with a photo" : "without a photo");
    // Drops the request of the previous pass, so that exactly one is expected each time.
    backend_.clearRequests();
    // The refusal keeps the form open, which lets the second pass use the same page.
    backend_.answerJson(kEdit, QJsonObject{{"status", "fail"}});
    type("username", "رنا حداد كريم");
    choose("adress", "النجف");
    type("phone", "07801112223");
    if (withPhoto) {
      FilePicker::answerNext(file("x.JPG", 3000));
      click("chooseImage");
      // The pick goes on after click() returns, so the update must wait until the controller has
      // the image.
      ASSERT_TRUE(runUntil([&] { return edit()->image.has_value(); }));
    }
    press("update");
    const auto requests = backend_.requestsTo(kEdit);
    ASSERT_EQ(requests.size(), 1);
    QStringList names;
    QStringList values;
    // With a photo the body is multipart and is read by parts; without one it is plain form
    // fields. For the file, its size stands in for the content, here 3000.
    if (withPhoto) {
      for (const auto& part : requests.first().parts) {
        names << (part.isFile() ? part.name + "=" + part.fileName : part.name);
        values << (part.isFile() ? QString::number(part.data.size())
                                 : QString::fromUtf8(part.data));
      }
      EXPECT_EQ(names, order + QStringList{"image=x.JPG"});
    } else {
      for (const auto& [name, value] : requests.first().formFields()) {
        names << name;
        values << value;
      }
      EXPECT_EQ(names, order);
    }
    // Leaves out the ninth value, the file size. The old photo's name goes along even when a new
    // picture is attached.
    EXPECT_EQ(values.mid(0, 8), (QStringList{"users", "رنا حداد كريم", "1992-4-17", "2019-9-1",
                                             "النجف", "07801112223", "user15_a.png", "15"}));
    // A refused edit changes nothing and shows nothing.
    runFor(50);
    EXPECT_FALSE(navigator_->isDialogOnTop());
    EXPECT_EQ(navigator_->routeNames(), QStringList{"/profiledit"});
    EXPECT_EQ(prefs().getString("username"), "Rana Haddad");
  }
}

TEST_F(ProfileEdit, SuccessWritesOnlyTheNameAndGoesHome) {
  backend_.answerJson(kEdit, QJsonObject{{"status", "success"}});
  // A snapshot of all preferences, so the test can show that nothing but the name has changed.
  QHash<QString, QVariant> before;
  for (const QString& key : prefs().getKeys()) {
    before.insert(key, prefs().get(key));
  }
  type("username", "رنا حداد كريم");
  press("update");
  ASSERT_TRUE(waitForRoute("/home"));
  EXPECT_TRUE(waitForDialog("The information has been updated"));
  before["username"] = QStringLiteral("رنا حداد كريم");
  for (const QString& key : prefs().getKeys()) {
    EXPECT_EQ(prefs().get(key), before.value(key)) << key.toStdString();
  }
  // The loop visits the keys that exist now; comparing the sizes also catches one that has
  // vanished.
  EXPECT_EQ(prefs().getKeys().size(), before.size());
}

TEST_F(ProfileEdit, AnInvalidFormShowsItsDialogAndThePhoneHasNoDigitFilter) {
  type("phone", "07a&");
  // The default filter drops the "&" but lets the letter through, so the phone reaches the form's
  // validation as "07a".
  EXPECT_EQ(find<QLineEdit>("phone")->text(), "07a") << "only the default filter applies";
  press("update");
  EXPECT_TRUE(waitForDialog("You have forgotten some requirements."));
  EXPECT_TRUE(backend_.requestsTo(kEdit).isEmpty());
}

TEST_F(ProfileEdit, ATransportFailureEndsTheActionInError) {
  backend_.drop(kEdit);
  type("username", "رنا حداد كريم");
  auto* busy = find<BusyButton>("update");
  bool failed = false;
  // The failed state may already have passed when press() returns, so each change is watched and
  // the flag stays set once it was seen. The button is the context object too, so the connection
  // ends with it.
  QObject::connect(busy, &BusyButton::stateChanged, busy, [&](BusyButton::State state) {
    failed = failed || state == BusyButton::State::failed;
  });
  press("update");
  EXPECT_TRUE(failed);
  EXPECT_EQ(prefs().getString("username"), "Rana Haddad");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/profiledit"});
}

// Records, at each unsubscription, whether the preferences were still there.
class OrderPush : public RecordingPush {
 public:
  explicit OrderPush(Preferences* prefs) : prefs_(prefs) {}
  QCoro::Task<> unsubscribeFromTopic(QString topic) override {
    // The order becomes part of the recorded text: "allUsers" while the preferences still hold the
    // login key, "allUsers after clearing" once they do not.
    unsubscribed->append(topic + (prefs_->containsKey("logedIn") ? "" : " after clearing"));
    co_return;
  }

 private:
  // Not owned; the preferences must outlive this push layer.
  Preferences* prefs_;
};

class Deletion : public Profile {
 protected:
  void SetUp() override {
    Profile::SetUp();
    prefs().setBool("logedIn", true);
    prefs().setStringList("topicList", {"allUsers", "DemoPharma0", "user15"});
    auto push = std::make_unique<OrderPush>(&prefs());
    // Profile::SetUp installed another push layer with its own list, so the fixture's pointer is
    // moved to the new one, before std::move gives the layer away.
    unsubscribed_ = push->unsubscribed;
    PushMessaging::setInstance(std::move(push));
    openProfile(success(QJsonArray{userRow()}));
    click("deleteAccount");
    // The dialog stays open, and each test below begins by answering it or looking at its buttons.
    ASSERT_TRUE(waitForDialog("This action will permanently delete your account."));
  }
};

TEST_F(Deletion, TheRedYesSitsOnTheCancelSide) {
  auto* cancel = navigator_->topPage()->findChild<QPushButton*>("dialogCancel");
  auto* ok = navigator_->topPage()->findChild<QPushButton*>("dialogOk");
  ASSERT_TRUE(cancel && ok);
  // The roles are swapped against the object names: "dialogCancel" carries the deleting "Yes" and
  // "dialogOk" the harmless "No".
  EXPECT_EQ(cancel->text(), "Yes");
  EXPECT_TRUE(cancel->styleSheet().contains("#f81100"));
  EXPECT_EQ(ok->text(), "No");
  // Both positions are mapped to the navigator, since x values relative to different parents could
  // not be compared.
  EXPECT_LT(cancel->mapTo(navigator_, QPoint()).x(), ok->mapTo(navigator_, QPoint()).x());
}

TEST_F(Deletion, NoSendsNothing) {
  ASSERT_TRUE(pressDialog("No"));
  runFor(100);
  EXPECT_TRUE(backend_.requestsTo(kDelete).isEmpty());
  EXPECT_TRUE(prefs().containsKey("logedIn"));
}

TEST_F(Deletion, SuccessUnsubscribesEveryTopicBeforeClearingAndSignsOut) {
  backend_.answerJson(kDelete, QJsonObject{{"status", "success"}});
  ASSERT_TRUE(pressDialog("Yes"));
  ASSERT_TRUE(waitForRoute("/SignIn"));
  EXPECT_TRUE(waitForDialog("Your account has been successfully deleted."));
  EXPECT_EQ(backend_.requestsTo(kDelete).first().formFields(),
            (QList<QPair<QString, QString>>{{"dbName", "users"}, {"id", "15"}}));
  // The plain names, without the suffix from OrderPush, prove that each topic was left while the
  // preferences still existed. Clearing them first would also have lost the stored topic list.
  EXPECT_EQ(*unsubscribed_, (QStringList{"allUsers", "DemoPharma0", "user15"}));
  EXPECT_TRUE(prefs().getKeys().isEmpty());
}

TEST_F(Deletion, AnsweredAfterTheProfileWasLeftTheAccountStillSignsOut) {
  // Leaves ample room for the answer, which is held back by 300 ms below, so that the request does
  // not time out first.
  TimeLimits::current().requestReceiveMs = 5000;
  backend_.answer(kDelete, {200, R"({"status":"success"})", "application/json", 300});
  const quint64 session = Session::current();
  ASSERT_TRUE(pressDialog("Yes"));
  // The request must have arrived before the profile is left; otherwise the test would not cover
  // an answer that comes after the page is gone.
  ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(kDelete).isEmpty(); }));
  navigator_->replaceAll("/home");
  ASSERT_TRUE(waitForRoute("/SignIn"));
  EXPECT_NE(Session::current(), session) << "the deleted account's session has ended";
  EXPECT_TRUE(prefs().getKeys().isEmpty());
  // The unnamed second entry is the dialog over the sign-in page; home is no longer in the stack.
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/SignIn", ""}));
  EXPECT_TRUE(waitForDialog("Your account has been successfully deleted."));
}

TEST_F(Deletion, AnotherStatusSaysNotDelete) {
  backend_.answerJson(kDelete, QJsonObject{{"status", "fail"}});
  ASSERT_TRUE(pressDialog("Yes"));
  ASSERT_TRUE(waitForDialog("Not Delete"));
  EXPECT_TRUE(dialogTexts().contains("Deleting your account is currently unavailable."));
  auto* frame = navigator_->topPage()->findChild<AnimatedDialogFrame*>();
  ASSERT_NE(frame, nullptr);
  // The refusal is shown as an error, and the checks below make sure that the login and the topics
  // are left alone.
  EXPECT_EQ(frame->kind(), AnimatedDialogFrame::Kind::error);
  EXPECT_TRUE(prefs().containsKey("logedIn"));
  EXPECT_TRUE(unsubscribed_->isEmpty());
}

TEST_F(Deletion, ATransportFailureShowsTheSnackbarOnly) {
  backend_.drop(kDelete);
  ASSERT_TRUE(pressDialog("Yes"));
  EXPECT_TRUE(runUntil([] { return !snackMessage().isEmpty(); }));
  EXPECT_FALSE(navigator_->isDialogOnTop());
  // The confirmation dialog has closed, and the user is still signed in on the profile.
  EXPECT_EQ(navigator_->currentRoute(), "/profile");
  EXPECT_TRUE(prefs().containsKey("logedIn"));
}

// A long answer: blocks only in and near the view, each showing its row, and a block refilled
// for another row as the list scrolls acting for the row it shows now.
TEST_F(Profile, ManyRowsHaveBlocksOnlyNearTheViewEachActingForItsRow) {
  constexpr int kRows = 20000;
  QJsonArray rows;
  for (int i = 0; i < kRows; ++i) {
    QJsonObject row = userRow();
    row["users_name"] = QString("User %1").arg(i);
    // Rows 0, 3, 6 and so on get a text twelve times as long, so the list has to cope with blocks
    // of unequal content.
    row["users_position"] = i % 3 ? QString("Medical Rep.") : QString("Medical Rep. ").repeated(12);
    row["users_image"] = QString("user%1.png").arg(i);
    rows.append(row);
  }
  openProfile(success(rows));
  auto* list = find<CardList>("profileList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), kRows);
  QScrollBar* bar = list->verticalScrollBar();
  const auto scrollTo = [&](double at) {
    // The maximum is read again on each call, since it can change as the list builds more blocks.
    bar->setValue(static_cast<int>(at * bar->maximum()));
    runFor(10);
  };
  // The end is asked for three times, so that a maximum which grew after the first jump is
  // followed down to the last row.
  for (const double at : {0.0, 0.4, 1.0, 1.0, 1.0}) {
    scrollTo(at);
    // Counts all widgets in the list, nested ones included: fewer than 300 for 20000 rows means
    // that blocks are reused.
    EXPECT_LT(list->findChildren<QWidget*>().size(), 300) << at;
    const auto [first, last] = list->rowsWithCards();
    ASSERT_GE(first, 0) << at;
    for (int row = first; row <= last; ++row) {
      // A refilled block must show its present row, not the one it was built for.
      EXPECT_EQ(list->cardForRow(row)->findChild<QLabel*>("userName")->text(),
                QString("User %1").arg(row));
    }
  }
  // The clicks below need the last row, 19999, to have a block.
  ASSERT_EQ(list->rowsWithCards().second, kRows - 1);
  QTest::mouseClick(list->cardForRow(kRows - 1)->findChild<CustomeImageCircular*>("userPhoto"),
                    Qt::LeftButton);
  ASSERT_TRUE(waitForRoute("/BlankForImageProfile"));
  // The photo must belong to row 19999; a block still tied to an earlier row would open that row's
  // picture.
  EXPECT_EQ(con()->imageUrl(), backend_.baseUrl() + "/API/upload/image/user19999.png");
  auto* full = find<CustomeImage>("fullScreenPhoto");
  ASSERT_NE(full, nullptr);
  QTest::mouseClick(full, Qt::LeftButton, {}, full->rect().center());
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/profile"; }));
  // Scrolls to the end again, so that the last row has a block after the return from the
  // full-screen photo.
  scrollTo(1.0);
  list->cardForRow(kRows - 1)->findChild<QToolButton*>("editProfile")->click();
  ASSERT_TRUE(runUntil([&] {
    auto* name = find<QLineEdit>("username");
    // The field is null until the edit form is built, so the pointer is tested before its text.
    return name && name->text() == "User 19999";
  }));
}

}  // namespace
