/*
 * Checks which form fields SendNotificationService posts for the different kinds of receiver. A
 * test awaits one call on the sender, the fake backend records the request, and sent() turns it
 * into a list that is compared with expected(). Since the time stamp depends on the clock, sent()
 * checks its format and then puts "T" in its place. The lists are compared in order, so moving a
 * field breaks these tests.
 */
#include "model/function/send_notification_class.h"
#include "signin_fixture.h"

namespace {

using Fields = QList<QPair<QString, QString>>;

class SenderTest : public SignInTest {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    prefs().setString("company", "DemoPharma");
    backend_.answerJson("/API/notification/send_notfication.php",
                        QJsonObject{{"status", "success"}});
  }

  // The fields sent, with the time stamp checked and replaced by "T".
  Fields sent() {
    // Anything but exactly one request is a failure, and the empty list makes the caller's
    // comparison fail as well.
    const auto requests = backend_.requestsTo("/API/notification/send_notfication.php");
    if (requests.size() != 1) {
      ADD_FAILURE() << "requests: " << requests.size();
      return {};
    }
    Fields fields = requests.first().formFields();
    if (fields.size() > 1) {
      EXPECT_TRUE(QDateTime::fromString(fields[1].second, "yyyy-MM-dd HH:mm:ss").isValid());
      fields[1].second = "T";
    }
    return fields;
  }

  static Fields expected(const QString& title,
                         const QString& body,
                         const QString& topic,
                         const QString& content,
                         const QString& type = "none",
                         const QString& page = "none") {
    return {{"dbName", "DemoPharma"}, {"timestamp", "T"},   {"title", title}, {"body", body},
            {"topic", topic},         {"content", content}, {"type", type},   {"page", page}};
  }

  SendNotificationService sender_;
};

TEST_F(SenderTest, ToOneUserWithDefaults) {
  awaitTask(sender_.sendForByUserID("T1", "B1", "15", "C1"));
  EXPECT_EQ(sent(), expected("T1", "B1", "user15", "C1"));
}

TEST_F(SenderTest, ToOneUserWithPageAndType) {
  // Page comes before type in the call but after it in the form: "report" arrives as page and
  // "need" as type.
  awaitTask(sender_.sendForByUserID("T1", "B1", "15", "", "report", "need"));
  EXPECT_EQ(sent(), expected("T1", "B1", "user15", "", "need", "report"));
}

TEST_F(SenderTest, ToATranslatedZone) {
  // The zone is sent under its English name, appended to the company: "DemoPharma" + "Basra".
  awaitTask(sender_.sendForZone("T", "B", myService(), "البصرة", "C"));
  EXPECT_EQ(sent(), expected("T", "B", "DemoPharmaBasra", "C"));
}

TEST_F(SenderTest, ToAnUntranslatedZoneAsWritten) {
  awaitTask(sender_.sendForZone("T", "B", myService(), "Old Town / East", "C"));
  EXPECT_EQ(sent(), expected("T", "B", "DemoPharmaOld Town / East", "C"));
}

TEST_F(SenderTest, ToAPositionAsWritten) {
  awaitTask(sender_.sendForPosition("T", "B", myService(), "Medical Rep.", "C"));
  EXPECT_EQ(sent(), expected("T", "B", "DemoPharmaMedical Rep.", "C"));
}

TEST_F(SenderTest, ToTheCompany) {
  awaitTask(sender_.sendForCompany("T", "B", myService(), "C"));
  EXPECT_EQ(sent(), expected("T", "B", "DemoPharma", "C"));
}

TEST_F(SenderTest, ToRoleTwoAsAVacationRequest) {
  // The caller gives just the content: title, body and the "2" after the company in the topic come
  // from the service.
  awaitTask(sender_.sendForRule(myService(), "C"));
  EXPECT_EQ(sent(),
            expected("Vacation Request", "New vacation has been requested", "DemoPharma2", "C"));
}

TEST_F(SenderTest, TransportFailureGivesNothingAndASnackbar) {
  backend_.drop("/API/notification/send_notfication.php");
  const auto answer = awaitTask(sender_.sendForCompany("T", "B", myService(), "C"));
  EXPECT_FALSE(answer.has_value());
  EXPECT_TRUE(OverlayHost::instance().hasSnackbar());
}

}  // namespace
