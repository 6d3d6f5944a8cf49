// The management of one's announcements and their details: the `for`
// display, the out-of-date banner, the list's answers and the deletion.
#include "control/annucement/ann_getdata_byid.h"
#include "control/annucement/ann_texts.h"
#include "model/function/handling_widget.h"
#include "team_fixture.h"
#include "view/annoucements/ann_card.h"
#include "view/annoucements/ann_page_view.h"
#include "view/annoucements/announcement_details_page.h"
#include "widgets/card_list.h"

namespace {

// The first path lists one user's announcements, the second deletes one by its id. The number of
// requests to the first tells the tests whether the page has reloaded.
constexpr const char* kAnnMine = "/API/announcement/get_ann_byid.php";
constexpr const char* kAnnDelete = "/API/announcement/delete_ann.php";

// A full row as the server sends it. The tests vary the id, title and deadline; the rest is fixed.
// Its `ann_for` holds the author's id and two positions, so a card should show "Medical Rep.,
// H.R.".
QJsonObject annRow(int id, const QString& title, const QString& deadline) {
  return QJsonObject{{"ann_id", id},
                     {"ann_title", title},
                     {"ann_description", "Bring the visit reports"},
                     {"ann_deadline", deadline},
                     {"ann_select", "To Position"},
                     {"ann_for", "15, Medical Rep., H.R."},
                     {"ann_by", "Rana Haddad"},
                     {"ann_timestamp", "2025-03-01 09:00:00"}};
}

// What stands before the first comma is the author's id and is dropped, so "7, All" gives "All".
// Without a comma the value is shown whole, as with "7". If nothing but blanks and commas remains,
// as in "12, , ", the text says so instead of staying empty.
TEST(AnnForDisplay, DropsTheAuthorAndNamesWhatIsMissing) {
  const std::pair<std::optional<QString>, QString> cases[] = {
      {QString("7, All"), "All"},
      {QString("7, Medical Rep., H.R."), "Medical Rep., H.R."},
      {QString("7"), "7"},
      {QString("   "), "Not specified"},
      {QString("12,"), "Not specified"},
      {QString("12, , "), "Not specified"},
      {std::nullopt, "Not specified"},
  };
  for (const auto& [annFor, shown] : cases) {
    EXPECT_EQ(AnnGetdataByid::cleanAnnFor(annFor), shown)
        << annFor.value_or("(missing)").toStdString();
  }
}

// The comparison is by day: a deadline of today at 23:59 is still open, and yesterday is past with
// or without leading zeros, which matters because the form sends dates like 2025-3-6. Text that
// gives no valid date, such as month 13, counts as not past.
TEST(AnnDeadline, PastDaysOnlyAreOutOfDate) {
  const QDate today(2025, 3, 7);
  const std::pair<const char*, bool> cases[] = {
      {"2025-03-07", false}, {"2025-03-07 23:59:00", false},
      {"2025-03-06", true},  {"2025-03-08", false},
      {"2025-3-6", true},    {"", false},
      {"2025-13-40", false}, {"soon", false},
  };
  for (const auto& [deadline, past] : cases) {
    EXPECT_EQ(AnnTexts::isOutOfDate(deadline, today), past) << deadline;
  }
}

class AnnouncementsTest : public TeamTest {
 protected:
  // Returns once the list request has ended, whether well or badly, so the same helper serves the
  // refused answers. The answer has to be scripted before the call.
  AnnPageView* openPage() {
    auto* view = open<AnnPageView>("/AnnPageView");
    EXPECT_TRUE(runUntil([&] { return view->body()->statusRequest() != StatusRequest::loading; }));
    return view;
  }
  // The card of a row may not exist yet when the list has its rows, so it is awaited. The single
  // `=` inside the lambda is meant: it stores the card and tests it for null in one step.
  static AnnCard* card(AnnPageView* view, int row) {
    AnnCard* shown = nullptr;
    runUntil([&] { return (shown = static_cast<AnnCard*>(view->list()->cardForRow(row))); });
    return shown;
  }
};

TEST_F(AnnouncementsTest, CardsShowTheRowsDefaultsAndTheBanner) {
  // Taken from the clock because the page is given no date here, unlike the deadline test above
  // with its fixed day.
  const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  // The last row has little more than an id, and that as text instead of a number. It has to show
  // the default texts, and without a deadline no banner.
  backend_.answerJson(kAnnMine,
                      answerOf(QJsonArray{annRow(12, "Offer", today), annRow(13, "News", yesterday),
                                          QJsonObject{{"ann_id", "14"}, {"ann_select", "All"}}}));
  AnnPageView* view = openPage();
  EXPECT_EQ(bodiesTo(kAnnMine), QStringList{"dbName=DemoPharma&userID=15"});
  ASSERT_EQ(view->list()->count(), 3);
  EXPECT_FALSE(card(view, 0)->showsBanner());
  EXPECT_TRUE(card(view, 1)->showsBanner());
  EXPECT_FALSE(card(view, 2)->showsBanner());
  EXPECT_EQ(card(view, 0)->value("For"), "Medical Rep., H.R.");
  EXPECT_EQ(card(view, 0)->value("Directed For"), "To Position");
  const QStringList defaults{card(view, 2)->value("Title"), card(view, 2)->value("Description"),
                             card(view, 2)->value("Deadline"), card(view, 2)->value("For")};
  EXPECT_EQ(defaults, (QStringList{"No Title", "No description.", "No deadline", "Not specified"}));
}

TEST_F(AnnouncementsTest, RefusedListShowsNoDataAndAnEmptyOneNoPicture) {
  struct ListCase {
    QJsonObject answer;
    StatusRequest status;
  };
  // Rows do not help when the status is "fail", and a success whose data is an object, or a list
  // of something other than objects, counts as failed too. An empty list is a valid answer and
  // stays a success.
  const ListCase cases[] = {
      {answerOf(QJsonArray{annRow(12, "Offer", "2030-01-01")}, "fail"), StatusRequest::fail},
      {answerOf(QJsonObject{{"ann_id", 1}}), StatusRequest::fail},
      {answerOf(QJsonArray{"row"}), StatusRequest::fail},
      {answerOf(QJsonArray{}), StatusRequest::success},
  };
  for (const ListCase& c : cases) {
    backend_.answerJson(kAnnMine, c.answer);
    AnnPageView* view = openPage();
    EXPECT_EQ(view->body()->statusRequest(), c.status);
    // Drops the page, so that the next round opens a new one and asks again.
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

TEST_F(AnnouncementsTest, DeleteAsksFirstAndNoChangesNothing) {
  prefs().setBool("isFirstLaunchApp", false);
  backend_.answerJson(kAnnMine, answerOf(QJsonArray{annRow(12, "Offer", "2030-01-01"),
                                                    annRow(13, "News", "2030-01-01")}));
  AnnPageView* view = openPage();
  card(view, 0)->deleteButton()->click();
  ASSERT_TRUE(runUntil([&] { return !dialogTexts().isEmpty(); }));
  EXPECT_EQ(dialogTexts(), "Confirm Delete | Are you sure you want to delete this Offer?");
  ASSERT_TRUE(pressInDialog("No"));
  // Time for an unwanted request to show up before the count is checked.
  runFor(200);
  EXPECT_TRUE(backend_.requestsTo(kAnnDelete).isEmpty());
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), false);

  backend_.answerJson(kAnnDelete, statusOnly("success"));
  card(view, 0)->deleteButton()->click();
  ASSERT_TRUE(runUntil([&] { return !dialogTexts().isEmpty(); }));
  // Changed while the dialog is still open, so the opening got two rows and the reload after the
  // deletion gets one. That makes the count of 1 below proof of a reload.
  backend_.answerJson(kAnnMine, answerOf(QJsonArray{annRow(13, "News", "2030-01-01")}));
  ASSERT_TRUE(pressInDialog("Yes"));
  // Waits for "deleted", which the question does not contain ("delete this Offer?"), so the first
  // dialog cannot end the wait.
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("deleted"); }));
  EXPECT_EQ(bodiesTo(kAnnDelete), QStringList{"dbName=DemoPharma&annID=12"});
  EXPECT_EQ(dialogTexts(), "Success | The selection has been deleted");
  // One request from opening the page and one from the reload after the deletion.
  EXPECT_EQ(backend_.requestsTo(kAnnMine).size(), 2);
  EXPECT_EQ(view->list()->count(), 1);
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), true);
}

// After a refused deletion the page goes to its failed state without a message, without a second
// list request and with the flag untouched.
TEST_F(AnnouncementsTest, RefusedDeleteShowsNoDataAndNoDialog) {
  prefs().setBool("isFirstLaunchApp", false);
  backend_.answerJson(kAnnMine, answerOf(QJsonArray{annRow(12, "Offer", "2030-01-01")}));
  backend_.answerJson(kAnnDelete, statusOnly("fail"));
  AnnPageView* view = openPage();
  card(view, 0)->deleteButton()->click();
  ASSERT_TRUE(runUntil([&] { return !dialogTexts().isEmpty(); }));
  ASSERT_TRUE(pressInDialog("Yes"));
  ASSERT_TRUE(runUntil([&] { return view->body()->statusRequest() == StatusRequest::fail; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(dialogTexts(), "");
  EXPECT_EQ(backend_.requestsTo(kAnnMine).size(), 1);
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), false);
}

TEST_F(AnnouncementsTest, EditOpensTheFormWithTheRowAndBackReloadsNothing) {
  backend_.answerJson(kAnnMine, answerOf(QJsonArray{annRow(12, "Offer", "2030-01-01")}));
  AnnPageView* view = openPage();
  card(view, 0)->editButton()->click();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AnnFormView"; }));
  const QVariantMap arguments = navigator_->topSettings()->arguments.toMap();
  EXPECT_EQ(arguments.value("isEdit"), true);
  // The row's keys lose their "ann_" prefix and the id turns from the number 12 into text. The
  // `for` field is passed as stored, author's id included, since the form does its own splitting.
  // Author and timestamp are not passed on.
  EXPECT_EQ(arguments.value("announcement").toMap(),
            (QVariantMap{{"id", "12"},
                         {"title", "Offer"},
                         {"select", "To Position"},
                         {"description", "Bring the visit reports"},
                         {"deadline", "2030-01-01"},
                         {"for", "15, Medical Rep., H.R."}}));
  navigator_->back();
  ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == view; }));
  // A reload would start after the return, so the count is read a little later.
  runFor(200);
  EXPECT_EQ(backend_.requestsTo(kAnnMine).size(), 1);
}

// The page is filled from its route arguments; no answer is scripted for it. Author and time share
// one value with a line break between them, and the two removed keys bring up the same default
// texts as on the cards.
TEST_F(AnnouncementsTest, DetailsShowTheRowItWasOpenedWith) {
  QVariantMap row = annRow(12, "Offer", "2030-01-01").toVariantMap();
  auto* page = open<AnnouncementDetailsPage>("/AnnouncementDetailsPage", row);
  EXPECT_EQ(page->value("For"), "Medical Rep., H.R.");
  EXPECT_EQ(page->value("By"), "Rana Haddad\nat 2025-03-01 09:00:00");
  row.remove("ann_description");
  row.remove("ann_deadline");
  navigator_->back();
  page = open<AnnouncementDetailsPage>("/AnnouncementDetailsPage", row);
  EXPECT_EQ(page->value("Description"), "No description.");
  EXPECT_EQ(page->value("Deadline"), "No deadline");
}

}  // namespace
