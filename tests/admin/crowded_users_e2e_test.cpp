// User administration of a crowded company end to end: the sandbox adds
// 5,000 colleagues (--crowd), H.R. opens "Users Management" and drags the
// list's scroll bar thumb with the mouse, from the top (where a drag down
// would also be a pull to refresh) to the end, where the last user shows,
// and back to the middle; pictures in both themes at the top and at the end.
#include "e2e_session.h"

namespace {

constexpr int kCrowd = 5000;

class CrowdedUsersE2e : public BundleTest {
 protected:
  struct Thumb {
    int value = -1;
    int maximum = -1;
    int first = -1;
    int last = -1;
    int count = 0;
  };

  // "thumb usersList <value> of <maximum> rows <first>-<last> of <count>".
  static Thumb drag(App& app, const QString& fraction) {
    const QString reply = app.reply("dragthumb usersList " + fraction, "thumb usersList ");
    const QStringList words = reply.split(QLatin1Char(' '));
    Thumb thumb;
    if (words.size() == 7) {
      thumb.value = words[0].toInt();
      thumb.maximum = words[2].toInt();
      thumb.first = words[4].section(QLatin1Char('-'), 0, 0).toInt();
      thumb.last = words[4].section(QLatin1Char('-'), 1, 1).toInt();
      thumb.count = words[6].toInt();
    }
    EXPECT_EQ(words.size(), 7) << reply.toStdString();
    return thumb;
  }

  QTemporaryDir crowdData_;
  SandboxBackend crowd_{crowdData_.path(), {"--crowd", QString::number(kCrowd)}};
  QTemporaryDir hrHome_;
};

TEST_F(CrowdedUsersE2e, TheThumbDragsToTheLastUserAndToTheMiddle) {
  ASSERT_TRUE(crowd_.ok()) << "the crowded sandbox did not start";
  App app(xvfb_, hrHome_.path(), crowd_.api(), crowd_.sntp());
  ASSERT_TRUE(signIn(app, "hr@kestalon.demo", "DemoHr-2026")) << app.err().toStdString();
  ASSERT_TRUE(app.settle());
  ASSERT_TRUE(leadsTo(app, "open /DashbordView", "/DashbordView"));
  ASSERT_TRUE(loaded(app));
  ASSERT_TRUE(app.settle());
  grabBoth(app, "crowded_users_top");

  // From the top to the end: the last user shows at the bottom.
  const Thumb end = drag(app, "1");
  EXPECT_GT(end.count, kCrowd);
  EXPECT_GT(end.maximum, 0);
  EXPECT_EQ(end.value, end.maximum);
  EXPECT_EQ(end.last, end.count - 1);
  grabBoth(app, "crowded_users_end");

  // Back to the middle: the users there show.
  const Thumb middle = drag(app, "0.5");
  EXPECT_NEAR(middle.value, end.maximum / 2, end.maximum / 50);
  EXPECT_NEAR((middle.first + middle.last) / 2, end.count / 2, end.count / 50);
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
