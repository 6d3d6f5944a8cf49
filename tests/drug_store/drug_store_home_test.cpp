// The drug-store screen's tiles by role, and the cached drug-store and
// pharmacy lists behind the invoice form's choices.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "control/drug_store/drug_store_caches.h"
#include "drug_store_fixture.h"
#include "gate.h"
#include "held_decoding.h"
#include "model/design/my_app_bar.h"
#include "unopenable_box.h"
#include "view/drug_store/drug_store_home.h"
#include "view/msl/msl_design.h"

namespace {

// Checks which tiles each "rule" value shows, and how the drug-store and pharmacy lists are
// downloaded, cached, filtered and refilled. The cache tests set an answer in the fake backend,
// run the readers or fills to their end with awaitTask, then compare the rows, the number of
// requests and the snackbar messages the fixture gathers in snacks_. A read downloads only when
// its box holds no list, whereas a direct fill asks the backend again. Order therefore matters: a
// changed answer reaches a filled cache only through a fill, and a fill's "wanted" flag has to
// drop while its answer is still held back.
class DrugStoreHomeTest : public DrugStoreTest {
 protected:
  DrugStoreHome* openHome() {
    navigator_->replaceAll("/DrugStoreHome");
    return qobject_cast<DrugStoreHome*>(navigator_->topPage());
  }

  // A map without the key adds an empty string, so the result keeps one entry per row and a
  // missing name shows up in the comparison.
  static QStringList names(const QList<QVariantMap>& maps, const char* key = "name") {
    QStringList texts;
    for (const QVariantMap& map : maps) {
      texts << map.value(QLatin1String(key)).toString();
    }
    return texts;
  }

  // Looks into the box directly instead of through a reader, because a read of an unfilled cache
  // would start a download and change what is being checked.
  vesko::Value stored(const char* box, const char* key) {
    return vesko::Vesko().openBox<vesko::Value>(box)->get(key);
  }
};

TEST_F(DrugStoreHomeTest, TilesFollowTheRule) {
  const QStringList all{"Upload Invoice", "Check Invoice", "Invoices", "Export", "Pharmacy"};
  const struct {
    // No value means that the preference is removed, which is a different case from "0": an absent
    // rule shows four tiles, as "1" does, and not three.
    std::optional<QString> rule;
    int shown;
  } cases[] = {{"0", 3}, {"1", 4}, {"2", 5}, {std::nullopt, 4}};
  for (const auto& c : cases) {
    if (c.rule) {
      prefs().setString("rule", *c.rule);
    } else {
      prefs().remove("rule");
    }
    DrugStoreHome* home = openHome();
    ASSERT_NE(home, nullptr);
    // The tiles shown are a prefix of the full list: rule "0" gives mid(0, 3), which ends at
    // "Invoices", and rule "2" gives all five.
    EXPECT_EQ(home->shownTiles(), all.mid(0, c.shown)) << c.rule.value_or("absent").toStdString();
  }
}

TEST_F(DrugStoreHomeTest, TilesOpenOnTopAndBackLeadsHome) {
  DrugStoreHome* home = openHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->findChild<MyAppBar*>()->titleLabel()->text(), "Drug Store");
  // findChild returns a single tile, so its title is asserted before the click; the route expected
  // below belongs to "Upload Invoice" alone.
  auto* tile = home->findChild<MSLDesign*>();
  ASSERT_EQ(tile->title(), "Upload Invoice");
  EXPECT_EQ(tile->size(), QSize(150, 150));
  QTest::mouseClick(tile, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrugStoreFormView"; }));
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/DrugStoreHome", "/DrugStoreFormView"}));
  navigator_->back();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrugStoreHome"; }));
  // The drug-store screen is now the only route, so this back has nothing beneath it to return to
  // and must put "/home" in its place.
  navigator_->platformBack();
  EXPECT_TRUE(runUntil([&] { return navigator_->routeNames() == QStringList{"/home"}; }));
}

TEST_F(DrugStoreHomeTest, OneDownloadServesEveryReadAndOutlivesTheBox) {
  EXPECT_EQ(names(awaitTask(readDrugStores(""))),
            (QStringList{"Store A", "Store B", "Store C", "Store D"}));
  EXPECT_EQ(names(awaitTask(readDrugStores("B"))), QStringList{"Store B"});
  // As after a restart: the list is read back from its file.
  vesko::Vesko().box<vesko::Value>("drugStoreName")->close();
  EXPECT_EQ(names(awaitTask(readDrugStores("Store"))).size(), 4);
  // Three reads, one of them after the box was closed, have cost one request. Filtering thus works
  // on the cached list and is not sent to the server.
  EXPECT_EQ(backend_.requestsTo(kDrugStores).size(), 1);
  EXPECT_EQ(backend_.requestsTo(kDrugStores).first().formFields(),
            (QList<QPair<QString, QString>>{{"dbName", "drug_store"}}));

  EXPECT_EQ(names(awaitTask(readPharmacies("Shifa"))), QStringList{"Al-Shifa Pharmacy"});
  // Unlike the drug stores' request, this one carries the zone, taken from the preference the
  // fixture sets.
  EXPECT_EQ(backend_.requestsTo(kPharmacies).first().formFields(),
            (QList<QPair<QString, QString>>{{"dbName", "drug_store"}, {"zone", "البصرة"}}));
}

TEST_F(DrugStoreHomeTest, WithoutAZoneThePharmaciesOfAnEmptyZoneAreAsked) {
  prefs().remove("zone");
  awaitTask(readPharmacies(""));
  ASSERT_EQ(backend_.requestsTo(kPharmacies).size(), 1);
  // The zone field is still sent, with empty text, when the preference is absent.
  EXPECT_EQ(backend_.requestsTo(kPharmacies).first().formFields(),
            (QList<QPair<QString, QString>>{{"dbName", "drug_store"}, {"zone", ""}}));
}

TEST_F(DrugStoreHomeTest, ACacheThatCannotOpenIsMadeAnewAndFilledOnItsNextRead) {
  const std::string folder = *vesko::Vesko().homePath();
  writeUnopenableBox(folder, "drugStoreName");
  writeUnopenableBox(folder, "pharmacyName");
  EXPECT_EQ(names(awaitTask(readDrugStores("B"))), QStringList{"Store B"});
  EXPECT_EQ(names(awaitTask(readPharmacies("Shifa"))), QStringList{"Al-Shifa Pharmacy"});
  EXPECT_EQ(backend_.requestsTo(kDrugStores).size(), 1);
  EXPECT_EQ(backend_.requestsTo(kPharmacies).size(), 1);
  // Replacing the unreadable box is silent: the user gets the rows and no message.
  EXPECT_TRUE(snacks_.isEmpty());
}

TEST_F(DrugStoreHomeTest, FilterIsLiteralAndCaseSensitive) {
  EXPECT_TRUE(awaitTask(readDrugStores("store")).isEmpty()) << "\"store\" misses \"Store\"";
  // The filter matches anywhere in the name, across the space too: "re C" is found inside "Store
  // C" and in no other store.
  EXPECT_EQ(names(awaitTask(readDrugStores("re C"))), QStringList{"Store C"});
  EXPECT_EQ(names(awaitTask(readPharmacies("/ Al"))), QStringList{"Dar / Al Dawaa"});
}

TEST_F(DrugStoreHomeTest, ValuesAreStoredAsText) {
  backend_.answerJson(kDrugStores, successWith({drugStoreRow(7, "Store N", QJsonValue()),
                                                QJsonObject{{"drugstore_name", "Store M"}}}));
  const QList<QVariantMap> stores = awaitTask(readDrugStores(""));
  ASSERT_EQ(stores.size(), 2);
  // The numeric id 7 becomes the text "7". A JSON null and a field that is absent both become the
  // text "null", so code reading these maps can't tell the two apart.
  EXPECT_EQ(stores[0], (QVariantMap{{"id", "7"}, {"name", "Store N"}, {"zone", "null"}}));
  EXPECT_EQ(stores[1], (QVariantMap{{"id", "null"}, {"name", "Store M"}, {"zone", "null"}}));
  EXPECT_EQ(names(awaitTask(readPharmacies("")), "region"), (QStringList{"Al-Ashar", "Al-Jazaer"}));
}

TEST_F(DrugStoreHomeTest, FailedRefillKeepsTheListWithTheCachesMessage) {
  const struct {
    const char* endpoint;
    std::function<QCoro::Task<>()> fill;
    std::function<QCoro::Task<QList<QVariantMap>>()> read;
    QString message;
  } caches[] = {
      {kDrugStores, [] { return fetchDrugStoreAndStoreInVesko(); },
       [] { return readDrugStores(""); }, "There are unknown issues"},
      {kPharmacies, [] { return fetchPharmacyAndStoreInVesko(); },
       [] { return readPharmacies(""); }, "There are no pharmacies in your zone"},
  };
  for (const auto& cache : caches) {
    snacks_.clear();
    // This read fills the cache while the backend still gives the fixture's good rows; the failing
    // answer is set only afterwards.
    const QList<QVariantMap> before = awaitTask(cache.read());
    ASSERT_FALSE(before.isEmpty());
    backend_.answerJson(cache.endpoint, QJsonObject{{"status", "fail"}});
    awaitTask(cache.fill());
    ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
    EXPECT_EQ(snacks_, QStringList{cache.message});
    // Had the failed fill erased the list, this read would download again, meet the failing answer
    // and differ from the rows read before.
    EXPECT_EQ(awaitTask(cache.read()), before) << cache.endpoint;
  }
}

TEST_F(DrugStoreHomeTest, AnEmptyListIsKeptAndAskedForNoMore) {
  backend_.answerJson(kDrugStores, successWith({}));
  EXPECT_TRUE(awaitTask(readDrugStores("")).isEmpty());
  EXPECT_TRUE(awaitTask(readDrugStores("")).isEmpty());
  EXPECT_EQ(backend_.requestsTo(kDrugStores).size(), 1);
  // An empty list is stored as a list, not left null. That difference marks the cache as filled
  // and keeps the second read from asking again.
  EXPECT_TRUE(stored("drugStoreName", "drugStoreList").getIf<vesko::List>() != nullptr);
}

TEST_F(DrugStoreHomeTest, AFailedFirstFillReadsEmptyAndTheNextReadFillsAgain) {
  backend_.answerStatus(kDrugStores, 500);
  EXPECT_TRUE(awaitTask(readDrugStores("")).isEmpty());
  ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
  EXPECT_EQ(snacks_.first(), "Server error. Please try again later.");
  backend_.answerJson(kDrugStores, successWith({drugStoreRow(1, "Store A", "Z")}));
  EXPECT_EQ(names(awaitTask(readDrugStores(""))), QStringList{"Store A"});
  // The failed fill stored nothing, so the second read counted as a first one and sent its own
  // request.
  EXPECT_EQ(backend_.requestsTo(kDrugStores).size(), 2);
}

TEST_F(DrugStoreHomeTest, AnAnswerOfAnotherShapeKeepsTheList) {
  const QList<QVariantMap> before = awaitTask(readDrugStores(""));
  backend_.answerJson(kDrugStores, QJsonObject{{"status", "success"}, {"data", "none"}});
  awaitTask(fetchDrugStoreAndStoreInVesko());
  ASSERT_TRUE(runUntil([&] { return !snacks_.isEmpty(); }));
  // A "success" whose data is no list gets the general error message, not the cache's own message
  // for another status.
  EXPECT_EQ(snacks_.first(), "An unexpected error occurred. Please try again later.");
  EXPECT_EQ(awaitTask(readDrugStores("")), before);
}

TEST_F(DrugStoreHomeTest, AFillNoLongerWantedWritesNothing) {
  bool wanted = true;
  Gate late;
  backend_.answer(
      kDrugStores,
      {.body = QJsonDocument(successWith({drugStoreRow(9, "Late", "Z")})).toJson(), .gate = &late});
  // Counted before the fill starts, so that the wait below ends only when this fill's request has
  // gone out.
  const qsizetype asked = backend_.requestsTo(kDrugStores).size();
  // The flag is captured by reference, so the fill sees the change made below while it waits for
  // its answer.
  auto fill = fetchDrugStoreAndStoreInVesko([&wanted] { return wanted; });
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kDrugStores).size() > asked; }));
  wanted = false;  // the form went meanwhile
  emit late.opened();
  awaitTask(std::move(fill));
  EXPECT_TRUE(stored("drugStoreName", "drugStoreList").isNull());
}

// The answer is in but still being read when the form goes: neither the cache nor a message
// changes, whatever the answer said.
TEST_F(DrugStoreHomeTest, AnAnswerReadAfterTheFormWentChangesNothing) {
  struct Case {
    const char* name;
    QJsonObject answer;
  };
  const QList<Case> cases{
      {"a list", successWith({drugStoreRow(9, "Late", "Z")})},
      {"another status", QJsonObject{{"status", "fail"}}},
      {"a list of another shape", QJsonObject{{"status", "success"}, {"data", "none"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool wanted = true;
    backend_.answerJson(kDrugStores, c.answer);
    // Requests add up over the cases, so each wait compares with the count at its own start; a
    // fixed number would already be met in the second case.
    const qsizetype asked = backend_.requestsTo(kDrugStores).size();
    // Has to exist before the fill starts, or the answer could be decoded before the flag drops.
    HeldDecoding held;
    auto fill = fetchDrugStoreAndStoreInVesko([&wanted] { return wanted; });
    // A new request together with an idle backend means that the answer has been delivered and
    // only its decoding is still held.
    ASSERT_TRUE(runUntil(
        [&] { return backend_.requestsTo(kDrugStores).size() > asked && !backend_.busy(); }));
    wanted = false;
    held.release();
    awaitTask(std::move(fill));
    // Gives a late snackbar time to appear; without this wait the check for no messages could pass
    // too early.
    runFor(20);
    EXPECT_TRUE(stored("drugStoreName", "drugStoreList").isNull());
    EXPECT_TRUE(snacks_.isEmpty()) << snacks_.join(" / ").toStdString();
  }
}

}  // namespace
