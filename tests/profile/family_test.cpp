// The colleague directory and the colleague screen, driven through the
// screens against the fake backend.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QTest>

#include "control/argument.h"
#include "control/auth/users.h"
#include "control/text_of.h"
#include "model/design/custome_image.h"
#include "model/function/handling_widget.h"
#include "model/theme/apptheme.h"
#include "profile_fixture.h"
#include "state/appearance.h"
#include "test_limits.h"
#include "view/users/colleague_list.h"
#include "view/users/family.h"

namespace {

const QString kUsers = "/API/users/users.php";

// A null name leaves the member out, which gives a row without a name. The rows otherwise share
// their id and photo, so tests tell them apart by name.
QJsonObject colleague(const char* name, const char* position = "Medical Rep.") {
  QJsonObject row{{"users_id", 30},
                  {"users_position", position},
                  {"users_zone", "البصرة,النجف"},
                  {"users_image", "user30_b.png"},
                  {"users_email", "c@kestalon.demo"},
                  {"users_adress", "البصرة"},
                  {"users_birth", "1990-1-2"},
                  {"users_hiring", "2015-3-4"},
                  {"users_phone", "07711111111"},
                  {"users_creation", "2015-03-04 09:00:00"}};
  if (name) {
    row.insert("users_name", QString::fromUtf8(name));
  }
  return row;
}

class Directory : public ProfileTest {
 protected:
  // The answer is scripted before the route starts, because opening the screen starts the load.
  // The wait first checks that the controller exists, as it is null until the screen has
  // registered it.
  void open(const QJsonObject& answer) {
    backend_.answerJson(kUsers, answer);
    navigator_->startWith("/family");
    ASSERT_TRUE(runUntil([&] { return con() && con()->statusRequest != StatusRequest::loading; }));
  }
  // Looked up on each call and not kept, since a test may open the screen again and must then see
  // the controller in use at that time.
  std::shared_ptr<UsersView> con() { return Services::instance().find<UsersView>(); }
  QListView* list() { return find<QListView>("colleagues"); }
  // The names come from the model behind the list, so they are the rows left by the search, in the
  // order shown.
  QStringList shownNames() {
    QStringList names;
    for (int row = 0; row < list()->model()->rowCount(); ++row) {
      names << list()->model()->index(row, 0).data().toString();
    }
    return names;
  }
  HandlingWidget* status() { return page()->findChild<HandlingWidget*>(); }

  // Each row serves a search case: two spellings of "ali", an Arabic name, an "Ali" that stands
  // only in Omar's position, and a row with no name.
  static QJsonObject team() {
    return success(QJsonArray{colleague("Ali Hassan"), colleague("ALIYA Noor"),
                              colleague("زينب الربيعي"), colleague("Omar", "Ali Supervisor"),
                              colleague(nullptr)});
  }
};

TEST_F(Directory, AsksWithTheCompanyAndTheId) {
  prefs().setString("company", "Other Co");
  open(team());
  // The fields are compared as a list, so their order counts as well as their values. The company
  // comes from the preference set before the screen opened.
  EXPECT_EQ(
      backend_.requestsTo(kUsers).first().formFields(),
      (QList<QPair<QString, QString>>{{"dbName", "users"}, {"co", "Other Co"}, {"id", "15"}}));
  // The row without a name stays in the list and is shown as "No info".
  EXPECT_EQ(shownNames(),
            (QStringList{"Ali Hassan", "ALIYA Noor", "زينب الربيعي", "Omar", "No info"}));
  EXPECT_EQ(navigator_->topSettings()->name, "/family");
}

TEST_F(Directory, TheSearchLooksAtTheNameOnlyAndIgnoresCase) {
  open(team());
  struct Case {
    const char* text;
    QStringList names;
  };
  const Case cases[] = {
      {"ali", {"Ali Hassan", "ALIYA Noor"}},
      {"ALI", {"Ali Hassan", "ALIYA Noor"}},
      {"iya n", {"ALIYA Noor"}},
      {"زينب", {"زينب الربيعي"}},
      {"supervisor", {}},  // positions are not searched
      {"No info", {}},     // a row without a name matches nothing
      {"", {"Ali Hassan", "ALIYA Noor", "زينب الربيعي", "Omar", "No info"}},
  };
  // The cases share one open screen, and each text replaces the one before. "iya n" shows that a
  // match may run across the blank between two names.
  for (const Case& c : cases) {
    type("search", QString::fromUtf8(c.text));
    EXPECT_EQ(shownNames(), c.names) << c.text;
  }
  EXPECT_EQ(backend_.requestsTo(kUsers).size(), 1) << "the search never asks the backend";
}

TEST_F(Directory, TheClearButtonReloadsButDeletingByHandDoesNot) {
  open(team());
  type("search", "om");
  EXPECT_EQ(shownNames(), QStringList{"Omar"});
  auto* edit = find<QLineEdit>("search");
  // Two Backspaces take "om" to "o" and then to nothing. The full list returns from the rows
  // already loaded, so the count of requests stays at 1.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(shownNames().size(), 5);
  EXPECT_EQ(backend_.requestsTo(kUsers).size(), 1);
  type("search", "om");
  click("clearSearch");
  EXPECT_EQ(edit->text(), "");
  // The clear button does more than empty the field: it also asks the backend again, which makes
  // the second request.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kUsers).size() == 2; }));
  ASSERT_TRUE(runUntil([&] { return shownNames().size() == 5; }));
}

TEST_F(Directory, AnEmptyDataIsAnEmptyList) {
  open(success(QJsonArray{}));
  EXPECT_EQ(con()->statusRequest, StatusRequest::success);
  // No status view means that no picture replaces the list, which stays visible with no rows.
  EXPECT_EQ(status()->statusView(), nullptr);
  EXPECT_TRUE(list()->isVisible());
  EXPECT_EQ(list()->model()->rowCount(), 0);
}

TEST_F(Directory, EachFailureShowsItsPicture) {
  struct Case {
    const char* name;
    // Prepares the backend for one failure just before the screen is opened again.
    std::function<void(FakeBackend&)> script;
    StatusRequest status;
  };
  const Case cases[] = {
      {"time-out",
       [](FakeBackend& b) {
         // The backend never answers in this case, so the limits are shortened to let the time-out
         // come quickly.
         shortLimits();
         b.stall(kUsers);
       },
       StatusRequest::timeout},
      {"server error", [](FakeBackend& b) { b.answerStatus(kUsers, 500); },
       StatusRequest::serverException},
      {"another status",
       [](FakeBackend& b) {
         b.answerJson(kUsers, QJsonObject{{"status", "x"}});
       },
       StatusRequest::fail},
      {"no JSON", [](FakeBackend& b) { b.answerStatus(kUsers, 200, "<html>"); },
       StatusRequest::fail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limits are set anew in each round, because the time-out case shortens them and a later
    // answer could otherwise be cut off.
    generousLimits();
    c.script(backend_);
    navigator_->replaceAll("/family");
    ASSERT_TRUE(runUntil([&] { return con() && con()->statusRequest != StatusRequest::loading; }));
    EXPECT_EQ(con()->statusRequest, c.status);
    ASSERT_NE(status()->statusView(), nullptr);
    auto* picture = status()->statusView()->findChild<QWidget*>("statusPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->property("resource").toString(), HandlingWidget::pictureOf(c.status));
  }
  // No connection at all.
  DeploymentSettings::instance().setApiBase(
      QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  // The address now leads to a port where nothing listens, so the connection itself fails. This
  // comes last because the scripted backend is out of reach from here on.
  navigator_->replaceAll("/family");
  ASSERT_TRUE(runUntil([&] { return con() && con()->statusRequest != StatusRequest::loading; }));
  EXPECT_EQ(con()->statusRequest, StatusRequest::offlinefailure);
}

TEST_F(Directory, ATapFadesInTheColleagueWhosePhotoOpensFullScreen) {
  open(team());
  // Rows count from 0, so index 2 is the third colleague, the one with the Arabic name.
  const QRect second = list()->visualRect(list()->model()->index(2, 0));
  // The click goes to the viewport because visualRect gives its position in viewport coordinates.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_TRUE(waitForRoute("/info"));
  EXPECT_EQ(navigator_->topTransition(), Transition::Fade);
  EXPECT_EQ(navigator_->topDurationMs(), 500);
  const QVariantMap arguments = navigator_->topSettings()->arguments.toMap();
  EXPECT_EQ(arguments.value("users_name").toString(), "زينب الربيعي");
  EXPECT_EQ(find<QLabel>("userName")->text(), "زينب الربيعي");
  EXPECT_EQ(find<CustomeImageCircular>("userPhoto")->size(), QSize(120, 120));
  QTest::mouseClick(find<CustomeImageCircular>("userPhoto"), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute("/blankforimage"));
  // The full address is the backend's base, the photo folder and the name from the row's
  // users_image.
  EXPECT_EQ(Services::instance().find<UserArg>()->imageUrl(),
            backend_.baseUrl() + "/API/upload/image/user30_b.png");
  click("photoBack");
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/info"; }));
  navigator_->back();
  EXPECT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/family"; }));
}

// A photo name is one name in the photo folder: "/" or "?" in it are encoded,
// and a dot segment, which would lead to the folder above, asks for nothing.
TEST_F(Directory, APhotoNameNeverLeavesThePhotoFolder) {
  QJsonArray rows;
  // "." and ".." are dot segments and lead to no request. The other three are names, "..png" among
  // them, which merely begins with dots, so three requests are expected.
  for (const char* image : {"..", ".", "../x.png", "a/b?c.png", "..png"}) {
    QJsonObject row = colleague(image);
    row["users_image"] = image;
    rows << row;
  }
  open(success(rows));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page()));
  QStringList asked;
  // The visible rows ask for their photos.
  runUntil([&] {
    asked.clear();
    for (const FakeBackend::Request& request : backend_.requests()) {
      if (request.path != kUsers) {
        asked << request.path;
      }
    }
    return asked.size() >= 3;
  });
  // The photos may be asked for in any order, so the paths are sorted before they are compared.
  asked.sort();
  // (The backend records the paths decoded: each is one name in the folder.)
  EXPECT_EQ(asked.join(" ").toStdString(),
            "/API/upload/image/../x.png /API/upload/image/..png /API/upload/image/a/b?c.png");
}

// A colleague without a photo (an empty name, a null, no member at all) shows
// a person's outline in the theme's colours, on the list and on the
// colleague screen, and nothing is asked for it.
TEST_F(Directory, AColleagueWithoutAPhotoShowsTheOutlineAndAsksForNothing) {
  QJsonArray rows;
  for (const QJsonValue& image : {QJsonValue(""), QJsonValue(QJsonValue::Null), QJsonValue()}) {
    QJsonObject row = colleague("Ali Hassan");
    if (image.isUndefined()) {
      row.remove("users_image");
    } else {
      row["users_image"] = image;
    }
    rows << row;
  }
  open(success(rows));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page()));
  runFor(300);  // the visible rows have painted
  for (const FakeBackend::Request& request : backend_.requests()) {
    EXPECT_FALSE(request.path.startsWith("/API/upload/")) << request.path.toStdString();
  }
  const int side = ColleagueCardDelegate::kPhotoSize;
  const struct {
    bool dark;
    QColor ground;
    QColor figure;
  } themes[] = {{false, AppColor::peach, AppColor::darkCanvas},
                {true, QColor(0x4A, 0x4A, 0x4A), AppColor::peach}};
  // The outline's colours at a point of its ground and one of its head.
  const auto looksLikeOutline = [&](const QImage& shot, QRect box, const QColor& ground,
                                    const QColor& figure) {
    // A grabbed image is measured in device pixels, while the points are in widget coordinates. At
    // a ratio of 2 the point 60 is found at pixel 120.
    const qreal ratio = shot.devicePixelRatio();
    const auto at = [&](qreal x, qreal y) {
      return shot.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))).rgb();
    };
    const qreal s = box.width();
    // QRect::center() rounds down for an even side: a box from 0 with side 120 gives 59, and the
    // added 0.5 gives the true middle, 59.5. The head is probed 0.36 * 120 = 43.2 below the top,
    // the ground 36 to the left of the middle.
    EXPECT_EQ(at(box.center().x() + 0.5, box.top() + 0.36 * s), figure.rgb());
    EXPECT_EQ(at(box.center().x() + 0.5 - 0.3 * s, box.top() + 0.3 * s), ground.rgb());
  };
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.dark ? "dark" : "light");
    Appearance::instance().setDark(theme.dark);
    runFor(50);
    const QImage shot = list()->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
      // This repeats the layout that the delegate paints: the card is the row less 10 at the sides
      // and 5 above and below, and the photo ends 14 before the card's right edge, centred in
      // height. In a row 400 wide the card ends at 390 and the photo at 376. A change to the
      // delegate's layout has to be made here as well.
      const QRectF card =
          QRectF(list()->visualRect(list()->model()->index(row, 0))).adjusted(10, 5, -10, -5);
      const QRect box(int(card.right()) - 14 - side, int(card.center().y()) - side / 2, side, side);
      looksLikeOutline(shot, box, theme.ground, theme.figure);
    }
  }
  const QRect first = list()->visualRect(list()->model()->index(0, 0));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, first.center());
  ASSERT_TRUE(waitForRoute("/info"));
  auto* photo = find<CustomeImageCircular>("userPhoto");
  // The state has to leave loading before missing() is read, as the outcome is not settled until
  // then.
  ASSERT_TRUE(runUntil([&] { return photo->state() != NetworkImage::State::loading; }));
  EXPECT_TRUE(photo->missing());
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.dark ? "dark, colleague screen" : "light, colleague screen");
    Appearance::instance().setDark(theme.dark);
    runFor(50);
    looksLikeOutline(photo->grab().toImage(), photo->rect(), theme.ground, theme.figure);
  }
  // Appearance is one shared object, so the light theme is put back for the tests that follow.
  Appearance::instance().setDark(false);
  for (const FakeBackend::Request& request : backend_.requests()) {
    EXPECT_FALSE(request.path.startsWith("/API/upload/")) << request.path.toStdString();
  }
}

TEST_F(Directory, SecretsReachNoRowArgumentWidgetOrOutput) {
  const QStringList secrets{"S3cret-pass", "493021", "tok-abc-987"};
  QJsonObject row = colleague("Ali Hassan");
  row.insert("users_password", secrets[0]);
  row.insert("users_otp", secrets[1]);
  row.insert("users_token", secrets[2]);
  // Capturing starts before the screen opens, so that anything printed while the answer is read is
  // caught too.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  open(success(QJsonArray{row}));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                    list()->visualRect(list()->model()->index(0, 0)).center());
  ASSERT_TRUE(waitForRoute("/info"));
  QStringList seen;
  // The keys are gathered beside the values, because a secret member has to be dropped entirely
  // and not just emptied.
  for (const QVariantMap& kept : con()->data) {
    seen << kept.keys() << textOf(QVariant(kept));
  }
  seen << textOf(navigator_->topSettings()->arguments);
  for (QLabel* label : page()->findChildren<QLabel*>()) {
    seen << label->text() << label->toolTip();
  }
  // Fetching the captured text also ends the capture, so the failures reported below reach the
  // real output again.
  const QString output = QString::fromStdString(testing::internal::GetCapturedStdout()) +
                         QString::fromStdString(testing::internal::GetCapturedStderr());
  seen << output;
  for (const QString& secret : secrets) {
    EXPECT_FALSE(seen.join('\n').contains(secret)) << secret.toStdString();
  }
  for (const char* key : {"users_password", "users_otp", "users_token"}) {
    EXPECT_FALSE(seen.join('\n').contains(key)) << key;
  }
}

}  // namespace
