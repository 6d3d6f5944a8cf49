// The sandbox stores a sent topic in the form the application subscribes to,
// so that the notifications of these screens reach the inboxes.
#include <gtest/gtest.h>

#include "model/function/subscribe_to_topic.h"
#include "qt_print.h"
#include "topic_cleaning.h"

namespace {

TEST(SentTopics, MeetTheSubscribedTopics) {
  const QString company = "Demo Pharma";
  const QString subscribedCompany = "DemoPharma";
  const std::pair<QString, QString> cases[] = {
      // sent as built by the senders, subscribed as the core builds them
      {company + "Medical Rep.", sanitizeTopic(subscribedCompany + "MedicalRep.")},
      {company + "H.R.", sanitizeTopic(subscribedCompany + "H.R.")},
      {company + "Basra", sanitizeTopic(subscribedCompany + "Basra")},
      {company + "2", subscribedCompany + "2"},
      {company, sanitizeTopic(subscribedCompany)},
      {"user42", "user42"},
      {"allUsers", "allUsers"},
  };
  for (const auto& [sent, subscribed] : cases) {
    EXPECT_EQ(cleanedTopic(company, sent), subscribed) << sent.toStdString();
  }
}

}  // namespace
