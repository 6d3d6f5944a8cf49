// The product and colleague caches against the fake backend.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "await.h"
#include "control/cache/shared_caches.h"
#include "requests_fixture.h"
#include "vesko/vesko.h"

namespace {

// Runs the two cache fills against prepared answers and compares the boxes before and after. Each
// test begins with one old entry in the product box and one in the user box, so a refill, an
// emptied box and an untouched box can be told apart. The backend answer or the API address has to
// be set before the fill is awaited, because the request goes out during that wait.
const QString kItems = "/API/report/report_item.php";
const QString kUsers = "/API/users/users.php";

class CacheFillTest : public RequestsTest {
 protected:
  // The store is initialised before the boxes are opened. The preferences set here come back as
  // form fields: the company is sent as dbName for products and as co for users, and the id 7 goes
  // with the users request.
  void SetUp() override {
    RequestsTest::SetUp();
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    items()->add("Old item");
    users()->put("userList", vesko::List{vesko::Map{{"id", "0"}, {"name", "Old"}}});
    prefs().setString("company", "DemoPharma");
    prefs().setString("id", "7");
  }
  // Both boxes are deleted before the base fixture is torn down, so the old entries of one test
  // cannot reach the next.
  void TearDown() override {
    vesko::Vesko().deleteBoxFromDisk("item");
    vesko::Vesko().deleteBoxFromDisk("userBox");
    RequestsTest::TearDown();
  }

  static std::shared_ptr<vesko::BoxImpl<std::string>> items() {
    return vesko::Vesko().openBox<std::string>("item");
  }
  static std::shared_ptr<vesko::BoxImpl<vesko::Value>> users() {
    return vesko::Vesko().openBox<vesko::Value>("userBox");
  }
  static std::vector<std::string> itemNames() {
    std::vector<std::string> names;
    for (const auto& name : items()->values()) {
      names.push_back(*name);
    }
    return names;
  }
  static vesko::Value userList() { return users()->get("userList"); }
};

TEST_F(CacheFillTest, ProductsSuccessRefillsTheBoxInOrder) {
  backend_.answerJson(kItems,
                      QJsonObject{{"status", "success"},
                                  {"data", QJsonArray{QJsonObject{{"report_item_name", "B"}},
                                                      QJsonObject{{"report_item_name", 5}}}}});
  awaitTask(getProductList());
  // The second name arrives as the number 5 and is stored as the text "5". "Old item" is gone, so
  // a successful fill replaces the box and does not append to it.
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"B", "5"}));
  const auto sent = backend_.requestsTo(kItems).first().formFields();
  EXPECT_EQ(sent, (QList<QPair<QString, QString>>{{"dbName", "DemoPharma"}}));

  // A success with an empty list is still a success: the box is emptied, whereas a failure leaves
  // it as it was.
  backend_.answerJson(kItems, QJsonObject{{"status", "success"}, {"data", QJsonArray{}}});
  awaitTask(getProductList());
  EXPECT_TRUE(itemNames().empty());
}

// A failure status ends the task normally and shows no message, unlike the same status for users,
// which does show one.
TEST_F(CacheFillTest, ProductsFailureStatusLeavesTheBox) {
  backend_.answerJson(kItems, QJsonObject{{"status", "fail"}});
  awaitTask(getProductList());
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"Old item"}));
  EXPECT_EQ(snackMessage(), "");
}

TEST_F(CacheFillTest, ProductsTransportFailureShowsTheClientsSnackbar) {
  // Pointing the API at a closed local port makes the connection itself fail, so no HTTP status
  // comes back.
  DeploymentSettings::instance().setApiBase(QString("http://127.0.0.1:%1").arg(closedPort()));
  EXPECT_ANY_THROW(awaitTask(getProductList()));
  EXPECT_EQ(snackMessage(), "No internet connection. Please check your connection and try again.");
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"Old item"}));
}

TEST_F(CacheFillTest, ProductsUnreadableListShowsOnlyWhileTheScreenWantsIt) {
  // The data is a number where a list is expected. With a callback that returns false the error is
  // swallowed, and with true it is shown and thrown. The silent half runs first, while there is
  // still no snackbar that could hide a wrong message.
  backend_.answerJson(kItems, QJsonObject{{"status", "success"}, {"data", 5}});
  awaitTask(getProductList([] { return false; }));
  EXPECT_EQ(snackMessage(), "");
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"Old item"}));

  EXPECT_ANY_THROW(awaitTask(getProductList([] { return true; })));
  EXPECT_EQ(snackMessage(), "An unexpected error occurred. Please try again later.");
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"Old item"}));
}

TEST_F(CacheFillTest, UsersSuccessStoresTextsAndAbsentZoneAsNull) {
  backend_.answerJson(
      kUsers,
      QJsonObject{
          {"status", "success"},
          {"data",
           QJsonArray{QJsonObject{{"users_id", 3}, {"users_name", "Rana"}, {"users_zone", "Basra"}},
                      QJsonObject{{"users_id", 4}, {"users_name", "Omar"}}}}});
  awaitTask(fetchUserAndStoreInVesko());
  // The numeric ids 3 and 4 become texts. Omar has no zone, and his entry holds the four-letter
  // text "null", not a null value, so readers of the box must compare with that text.
  const vesko::Value expected =
      vesko::List{vesko::Map{{"id", "3"}, {"name", "Rana"}, {"zone", "Basra"}},
                  vesko::Map{{"id", "4"}, {"name", "Omar"}, {"zone", "null"}}};
  EXPECT_EQ(userList(), expected);
  EXPECT_EQ(
      backend_.requestsTo(kUsers).first().formFields(),
      (QList<QPair<QString, QString>>{{"dbName", "users"}, {"co", "DemoPharma"}, {"id", "7"}}));
}

TEST_F(CacheFillTest, UsersFailureStatusShowsTheSnackbarAndLeavesTheBox) {
  const vesko::Value before = userList();
  backend_.answerJson(kUsers, QJsonObject{{"status", "fail"}});
  awaitTask(fetchUserAndStoreInVesko());
  EXPECT_EQ(snackMessage(), "There are unknown issues");
  EXPECT_EQ(userList(), before);
}

TEST_F(CacheFillTest, UsersTransportFailureShowsTheClientsSnackbar) {
  const vesko::Value before = userList();
  // An HTTP 500 makes the task throw, while a fail status inside a normal answer lets it finish.
  // The old list survives both.
  backend_.answerStatus(kUsers, 500);
  EXPECT_ANY_THROW(awaitTask(fetchUserAndStoreInVesko()));
  EXPECT_EQ(snackMessage(), "Server error. Please try again later.");
  EXPECT_EQ(userList(), before);
}

}  // namespace
