/*
 * Checks which push topics setupUserNotifications makes out of the stored preferences, and in
 * which order. The tests on TopicsTest set preferences, run the call with true to subscribe or
 * false to unsubscribe, then look at the topics the fixture recorded, at the topicList preference
 * or at both. Subscribing writes that list and unsubscribing sends what it finds there, so the
 * second depends on what the first stored.
 */
#include "model/function/subscribe_to_topic.h"
#include "signin_fixture.h"

namespace {

using TopicsTest = SignInTest;

TEST_F(TopicsTest, WorkedExampleIsSubscribedAndStoredInOrder) {
  prefs().setString("company", "abc");
  prefs().setString("rule", "2");
  prefs().setString("id", "15");
  prefs().setString("position", "Medical Rep.");
  // Two zones, split at the comma. Each adds a topic with the company and one with company and
  // role, after five that do not depend on the zone: 5 + 2 + 2 = 9. The role loses its space,
  // while " / " in a zone becomes one underscore.
  prefs().setString("zone", "البصرة, Old Town / East");
  const QStringList expected{"allUsers",
                             "abc2",
                             "user15",
                             "abc",
                             "abcMedicalRep_",
                             "abcBasra",
                             "abcOld_Town_East",
                             "abcBasraMedicalRep_",
                             "abcOld_Town_EastMedicalRep_"};
  awaitTask(setupUserNotifications(myService(), true));
  EXPECT_EQ(*subscribed_, expected);
  EXPECT_EQ(prefs().getStringList("topicList").value_or(QStringList()), expected);
}

TEST_F(TopicsTest, NoPreferencesGiveEmptyTopicsAndDuplicates) {
  awaitTask(setupUserNotifications(myService(), true));
  // A missing zone still counts as one empty zone, hence 5 + 1 + 1 = 7 topics.
  EXPECT_EQ(*subscribed_, (QStringList{"allUsers", "", "user", "", "", "", ""}));
}

TEST_F(TopicsTest, CompanyPunctuationStaysOnlyInTheRoleTopic) {
  prefs().setString("company", "a.b");
  prefs().setString("rule", "1");
  awaitTask(setupUserNotifications(myService(), true));
  EXPECT_EQ(subscribed_->at(1), "a.b1");
  EXPECT_EQ(subscribed_->at(3), "a_b");
}

TEST_F(TopicsTest, UnsubscribeSendsTheStoredListAndForgetsIt) {
  prefs().setStringList("topicList", {"allUsers", "abc"});
  auto task = setupUserNotifications(myService(), false);
  // Done before the caller goes on, so a sign-out may clear the store at once.
  EXPECT_EQ(*unsubscribed_, (QStringList{"allUsers", "abc"}));
  EXPECT_FALSE(prefs().containsKey("topicList"));
  awaitTask(std::move(task));
}

TEST_F(TopicsTest, DesktopRefusalIsSilentAndTheListIsStillStored) {
  PushMessaging::setInstance(nullptr);
  prefs().setString("id", "7");
  testing::internal::CaptureStdout();
  awaitTask(setupUserNotifications(myService(), true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(prefs().getStringList("topicList").value_or(QStringList()).at(2), "user7");
}

TEST(SanitizeTopic, KeepsLettersDigitsAndUnderscore) {
  // One underscore per character, not per UTF-8 byte: ~, %, the Arabic letter and the space give
  // the last four.
  EXPECT_EQ(sanitizeTopic("Ab_9.x-y~%ب "), "Ab_9_x_y____");
}

}  // namespace
