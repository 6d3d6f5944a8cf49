// The pharmacy registration: the name and number checks, the region choice
// and the registration's answers.
#include <gtest/gtest.h>

#include "control/drug_store/pharmacy_form_con.h"
#include "drug_store_fixture.h"
#include "view/drug_store/pharmacy_form_view.h"

namespace {

// Spelled as code points so the test does not depend on how an editor orders right-to-left text.
// The list's last word is these same letters followed by " /".
const QString kPharmacyWord = QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0629");

// Drives the form through its widgets against the faked backend. The helpers look the view up anew
// on each call and keep no pointer to it.
class PharmacyFormTest : public DrugStoreTest {
 protected:
  static constexpr const char* kRegions = "/API/drug_store/get_all_region.php";
  static constexpr const char* kInsertPharmacy = "/API/drug_store/insert_pharmacy.php";

  void SetUp() override {
    DrugStoreTest::SetUp();
    prefs().setString("rule", "2");
    // The null region in the middle is offered as "No Info" and keeps its place. The rows are the
    // same whatever zone is asked for, so a test that cares about the zone has to look at the
    // request body.
    backend_.answerJson(
        kRegions,
        QJsonObject{
            {"status", "success"},
            {"data",
             QJsonArray{
                 QJsonObject{{"pharmacy_region", "Al-Ashar"}, {"pharmacy_zone", "البصرة"}},
                 QJsonObject{{"pharmacy_region", QJsonValue::Null}, {"pharmacy_zone", "البصرة"}},
                 QJsonObject{{"pharmacy_region", "Al-Zubair"}, {"pharmacy_zone", "البصرة"}}}}});
  }

  // Home is put underneath first, so that closing the form leads back to a known route. With an
  // outcome the test can also see that the route closed.
  PharmacyFormView* openPharmacy(std::shared_ptr<RouteOutcome> outcome = {}) {
    navigator_->replaceAll("/DrugStoreHome");
    if (outcome) {
      return openRecording<PharmacyFormView>("/PharmacyFormView", std::move(outcome));
    }
    return open<PharmacyFormView>("/PharmacyFormView");
  }
  // Null while no form is open. The helpers built on it dereference it at once, so a test first
  // asserts that openPharmacy gave a view.
  PharmacyFormView* view() const { return navigator_->findChild<PharmacyFormView*>(); }
  PharmacyFormCon* pharmacyCon() const { return view()->controller().get(); }
  QLineEdit* edit(const char* name) const {
    return view()->findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  // The error text and text direction belong to the form field around the line edit, so this
  // climbs the parents until it meets one. It gives null when the edit is missing or has no such
  // parent.
  CustomTextFormField* fieldOf(const char* name) const {
    QWidget* at = edit(name);
    while (at && !qobject_cast<CustomTextFormField*>(at)) {
      at = at->parentWidget();
    }
    return qobject_cast<CustomTextFormField*>(at);
  }
  DropMenuField* menu(const char* name) const {
    return view()->findChild<DropMenuField*>(QString::fromLatin1(name));
  }
  // The region entries the choice lists now.
  QStringList regionEntries() {
    // Opening the menu is what asks for the regions. Without a panel the loop does not run and the
    // list stays empty, which is how the failing answers are recognised.
    DropDownPanel* panel = openMenu(menu("pharmacyRegion"));
    QStringList shown;
    for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
      shown << panel->model()->index(row).data().toString();
    }
    menu("pharmacyRegion")->closeMenu();
    return shown;
  }
  // The zone comes before the region, because the regions are asked for the chosen zone. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void fill(const QString& name) {
    typeKeys(edit("pharmacyName"), name);
    ASSERT_TRUE(chooseShown(menu("pharmacyZone"), "البصرة"));
    ASSERT_TRUE(chooseShown(menu("pharmacyRegion"), "Al-Zubair"));
    typeKeys(edit("pharmacyNo"), "07801234567");
    typeKeys(edit("pharmacyAdress"), "Near the clock tower");
  }
  void insert() { pressBusy(view()->insertButton()); }
};

TEST(PharmacyNameCheckTest, NamesTheFirstWordOfTheListThatTheNameHolds) {
  const QStringList& words = PharmacyFormCon::invalidWords();
  // An assertion and not an expectation, since the lines below index up to words[10].
  ASSERT_EQ(words.size(), 11);
  EXPECT_EQ(words[0], QString::fromUtf16(u"\u0635\u002E"));
  EXPECT_EQ(words[6], QString::fromUtf16(u"\u0635\u0020\u002F"));
  EXPECT_EQ(words[10], QString::fromUtf16(u"\u0635\u064A\u062F\u0644\u064A\u0629\u0020\u002F"));
  // Word n, inside a name, is named as word named[n]: a longer spelling holds
  // a shorter one that stands earlier in the list.
  const int named[] = {1, 2, 2, 4, 4, 6, 7, 4, 4, 2, 2};
  // The entries of named count from 1, hence the - 1. For i = 10 the name holds the last word,
  // named[10] is 2, and the message has to quote words[1].
  for (int i = 0; i < words.size(); ++i) {
    const QString name = QStringLiteral("Dar ") + words[i] + QStringLiteral(" Al-Noor");
    EXPECT_EQ(PharmacyFormCon::checkName(name),
              QStringLiteral("Text contains invalid word: \"%1\"").arg(words[named[i] - 1]))
        << "word " << i + 1;
  }
  // An empty optional means that the name is accepted. Blanks around a real name do no harm; only
  // a name of nothing but blanks counts as missing.
  const struct {
    QString name;
    std::optional<QString> message;
  } cases[] = {
      {"", "Please enter Name of pharmacy"},
      {" \t  ", "Please enter Name of pharmacy"},  // checked as it is sent, trimmed
      {QString::fromUtf16(u"\u0627\u0644\u0646\u0648\u0631 \u0635."),
       QString::fromUtf16(u"Text contains invalid word: \"\u0635.\"")},
      {QString::fromUtf16(u"\u0627\u0644\u0646\u0648\u0631"), std::nullopt},
      {"  Al Noor  ", std::nullopt},
      {QString::fromUtf16(u"\u0635 Noor"), std::nullopt},  // a lone letter is no abbreviation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PharmacyFormCon::checkName(c.name), c.message) << c.name.toStdString();
  }
  EXPECT_EQ(PharmacyFormCon::checkAddress("   "), "Please enter Pharmacy Adress");
  EXPECT_EQ(PharmacyFormCon::checkAddress(" Near the clock tower"), std::nullopt);
}

TEST_F(PharmacyFormTest, NameAndNumberAreCheckedAsTheyAreTyped) {
  ASSERT_NE(openPharmacy(), nullptr);
  EXPECT_EQ(title(view()), "Pharmacy Insert");
  EXPECT_EQ(fieldOf("pharmacyName")->textDirection(), Qt::RightToLeft);
  EXPECT_EQ(fieldOf("pharmacyName")->errorText(), "") << "nothing typed yet";
  typeKeys(edit("pharmacyName"), "Dar " + kPharmacyWord + " /");
  EXPECT_EQ(fieldOf("pharmacyName")->errorText(),
            "Text contains invalid word: \"" + kPharmacyWord + "\"");
  // An emptied field is not the same as an untouched one: the name is just as empty as at the
  // start, but now the message shows.
  typeKeys(edit("pharmacyName"), "");
  EXPECT_EQ(fieldOf("pharmacyName")->errorText(), "Please enter Name of pharmacy");
  typeKeys(edit("pharmacyName"), "Al Noor");
  EXPECT_EQ(fieldOf("pharmacyName")->errorText(), "");

  // The field filters as well as checks. Arabic-Indic digits become 0 to 9 and a letter is
  // dropped, so "0780x" shows four digits and fails on length. A twelfth digit is kept and
  // reported, not cut off.
  const struct {
    QString typed;
    QString shown;
    QString error;
  } numbers[] = {
      {"0780123456", "0780123456", "Phone No. must be 11 digits"},
      {"07801234567", "07801234567", ""},
      {"078012345678", "078012345678", "Phone No. must be 11 digits"},
      {QString::fromUtf16(u"\u0660\u0667\u0668\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667"),
       "07801234567", ""},
      {"0780x", "0780", "Phone No. must be 11 digits"},
      {"", "", "Please enter Pharmacy No"},
  };
  for (const auto& c : numbers) {
    typeKeys(edit("pharmacyNo"), c.typed);
    EXPECT_EQ(edit("pharmacyNo")->text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(fieldOf("pharmacyNo")->errorText(), c.error) << c.typed.toStdString();
  }
  // Zone, region and address wait for the press.
  EXPECT_EQ(fieldOf("pharmacyAdress")->errorText(), "");
}

TEST_F(PharmacyFormTest, TheRegionsAreAskedAfreshForTheChosenZone) {
  ASSERT_NE(openPharmacy(), nullptr);
  // Before a zone is chosen, the request carries an empty one.
  EXPECT_EQ(regionEntries(), (QStringList{"Al-Ashar", "No Info", "Al-Zubair"}));
  ASSERT_TRUE(chooseShown(menu("pharmacyZone"), "النجف"));
  EXPECT_EQ(regionEntries().size(), 3);
  // "Al-" keeps Al-Ashar and Al-Zubair and leaves out "No Info", hence 2 of the 3 entries.
  EXPECT_EQ(awaitTask(pharmacyCon()->getRegionData("Al-")).size(), 2);
  EXPECT_EQ(awaitTask(pharmacyCon()->getRegionData("al-")).size(), 0) << "case-sensitive";
  // Only the first two bodies are compared, one for each opening of the menu above; whatever the
  // direct getRegionData calls send is left out.
  EXPECT_EQ(bodiesTo(kRegions).mid(0, 2),
            (QStringList{"dbName=drug_store&zone=", "dbName=drug_store&zone=النجف"}));
  // A refusal, an unreadable answer and a server error all offer nothing.
  for (const auto& answer :
       {FakeBackend::Answer{.body = R"({"status":"fail"})"}, FakeBackend::Answer{.body = "<html>"},
        FakeBackend::Answer{.status = 500, .body = "{}"}}) {
    // Three regions were on offer before this loop, so an empty list also shows that an earlier
    // answer is not offered again.
    backend_.answer(kRegions, answer);
    EXPECT_EQ(regionEntries(), QStringList());
  }
}

TEST_F(PharmacyFormTest, TheRegistrationSendsTheFieldsInOrderAndCloses) {
  auto outcome = std::make_shared<RouteOutcome>();
  ASSERT_NE(openPharmacy(outcome), nullptr);
  // The press checks the fields that typing had not checked yet, so the untouched address now has
  // its message, and no request goes out.
  insert();  // nothing filled in
  EXPECT_TRUE(runUntil([&] { return snacks_.contains("Please fill all fields"); }));
  EXPECT_EQ(fieldOf("pharmacyAdress")->errorText(), "Please enter Pharmacy Adress");
  EXPECT_TRUE(backend_.requestsTo(kInsertPharmacy).isEmpty());

  backend_.answerJson(kInsertPharmacy, QJsonObject{{"status", "success"}});
  // A name of blanks is no name.
  fill("   ");
  insert();
  // The snack of the first press is still in the list, so contains would pass at once. Only a
  // count of 2 proves that this press was refused too.
  EXPECT_TRUE(runUntil([&] { return snacks_.count("Please fill all fields") == 2; }));
  EXPECT_EQ(fieldOf("pharmacyName")->errorText(), "Please enter Name of pharmacy");
  EXPECT_TRUE(backend_.requestsTo(kInsertPharmacy).isEmpty());
  typeKeys(edit("pharmacyName"), "  Al Noor  ");
  insert();
  // The list has a single entry, so the refused presses sent nothing. The name goes out trimmed,
  // and the address is put together as zone / region / typed address, which makes zone and region
  // appear twice in the body.
  EXPECT_EQ(bodiesTo(kInsertPharmacy),
            QStringList{"dbName=drug_store&pharmacyName=Al Noor&pharmacyRegion=Al-Zubair"
                        "&pharmacyZone=البصرة&pharmacyNo=07801234567"
                        "&pharmacyAdress=البصرة / Al-Zubair / Near the clock tower"});
  // The success dialog is looked for after the form's route has closed, so it has to outlive the
  // form.
  EXPECT_TRUE(runUntil([&] { return outcome->closed; }));
  EXPECT_TRUE(dialogShows("The pharmacy has been successfully inserted"));
  EXPECT_TRUE(dialogTexts().contains("Success"));
}

TEST_F(PharmacyFormTest, ARefusalOrAFailureKeepsTheFormFilled) {
  // Each case fills in either dialog or snack; an empty dialog sends the loop to the snack branch.
  const struct {
    const char* what;
    FakeBackend::Answer answer;
    QString dialog;
    QString snack;
  } cases[] = {
      {"a refusal",
       {.body = R"({"status":"fail","message":"Al Noor is registered in this zone already"})"},
       "Al Noor is registered in this zone already",
       ""},
      {"a server error",
       {.status = 500, .body = "{}"},
       "",
       "Server error. Please try again later."},
      {"an unreadable answer",
       {.body = "Fatal error"},
       "",
       "An unexpected error occurred. Please try again later."},
      {"an answer that is no object",
       {.body = "[1]"},
       "",
       "An unexpected error occurred. Please try again later."},
  };
  ASSERT_NE(openPharmacy(), nullptr);
  fill("Al Noor");
  for (const auto& c : cases) {
    // Two cases expect the same snack. Without the clearing, the second would pass on the text
    // left by the first.
    snacks_.clear();
    backend_.answer(kInsertPharmacy, c.answer);
    insert();
    if (!c.dialog.isEmpty()) {
      EXPECT_TRUE(dialogShows(c.dialog)) << c.what << ": " << dialogTexts().toStdString();
      EXPECT_TRUE(dialogTexts().contains("Attention !!")) << c.what;
      // The dialog has to be gone before the next round, because the checks below expect the form
      // itself on top and the next press needs it there.
      navigator_->back();
      runUntil([&] { return !navigator_->isDialogOnTop(); });
    } else {
      EXPECT_TRUE(runUntil([&] { return snacks_.contains(c.snack); }))
          << c.what << ": " << snacks_.join(" / ").toStdString();
      EXPECT_FALSE(navigator_->isDialogOnTop()) << c.what;
    }
    // The same view object must still be on top, so a form that was closed and opened again would
    // not pass.
    EXPECT_EQ(navigator_->topPage(), view()) << c.what;
    EXPECT_EQ(edit("pharmacyName")->text(), "Al Noor") << c.what;
    EXPECT_EQ(pharmacyCon()->regionController.text(), "Al-Zubair") << c.what;
  }
}

}  // namespace

namespace {

// The answer is held back for 400 ms, which leaves time to go back to home while the registration
// is still under way.
TEST_F(PharmacyFormTest, ARegistrationAnsweredAfterTheScreenHasGoneClosesNothingElse) {
  ASSERT_NE(openPharmacy(), nullptr);
  fill("Al Noor");
  backend_.answer(kInsertPharmacy, {.body = R"({"status":"success"})", .delayMs = 400});
  view()->insertButton()->button()->press();
  // Leaving before the request has gone out would test nothing, so the test waits for it first.
  ASSERT_TRUE(requestsReach(kInsertPharmacy, 1));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DrugStoreHome"; }));
  // Past the late answer.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // An idle backend does not mean that the answer has been handled. The extra 100 ms let a late
  // close or dialog happen before the test states that there was none.
  runFor(100);
  // A late close would take away whatever page is on top by then, so home must still be current.
  EXPECT_EQ(navigator_->currentRoute(), "/DrugStoreHome");
  EXPECT_FALSE(navigator_->isDialogOnTop()) << dialogTexts().toStdString();
}

}  // namespace
