// The invoice form's choices: the lists' empty views and reloads, the
// invoice numbers of the chosen drug stores, the invoice type and the period.
#include <gtest/gtest.h>

#include <memory>

#include <QAbstractItemModel>
#include <QJsonDocument>
#include <QListView>

#include "drug_store_fixture.h"
#include "gate.h"
#include "wait.h"
#include "widgets/date_range_picker.h"
#include "widgets/drop_down_panel.h"

namespace {

// Drives the drug-store form against a fake backend and checks what the user reads, what the
// controller holds and how often the backend was asked. Answers that differ from the fixture's
// defaults are set before the form opens or reloads, because that is when they are fetched.
// Panels, dialogs and answers change through the event loop, so each such step is waited for with
// runUntil before the next one. The helpers here read the panel of one drop-down menu.
class InvoiceForm : public DrugStoreTest {
 protected:
  // The texts of the open list's empty view, "" when it shows none.
  static QString emptyTexts(DropMenuField* menu) {
    // A missing panel, or one that does not become empty before runUntil gives up, yields no text,
    // so the caller sees a mismatch and not a crash.
    DropDownPanel* panel = menu->panel();
    if (!panel ||
        !runUntil([&] { return panel->listState() == DropDownPanel::ListState::empty; })) {
      return {};
    }
    // Labels are gathered before buttons, which fixes the order the expected texts use: "Pharmacy
    // Not Found | " and then the button. Hidden widgets are left out.
    QStringList texts;
    for (auto* label : panel->findChildren<QLabel*>("notFoundText")) {
      if (label->isVisible()) {
        texts << label->text();
      }
    }
    for (auto* button : panel->findChildren<QAbstractButton*>()) {
      if (button->isVisible()) {
        texts << button->text();
      }
    }
    return texts.join(" | ");
  }

  // Gives null when the panel or the button does not exist. The caller clicks the result at once,
  // so the menu has to be open and showing its empty view.
  QAbstractButton* reloadIn(DropMenuField* menu, const char* name) {
    return menu->panel() ? menu->panel()->findChild<QAbstractButton*>(name) : nullptr;
  }
};

TEST_F(InvoiceForm, EmptyListsOfferTheirReloadAsSpelled) {
  backend_.answerJson(kPharmacies, successWith({}));
  backend_.answerJson(kDrugStores, successWith({}));
  openForm();
  const struct {
    const char* menu;
    const char* reload;
    const char* endpoint;
    QString texts;
    QString waiting;
  } lists[] = {
      {"pharmacy", "reloadPharmacies", kPharmacies, "Pharmacy Not Found | Reload the lsit",
       "Please wait while loading Pharmacy list"},
      {"drugStores", "reloadDrugStores", kDrugStores, "Drug store Not Found | Reload the list",
       "Please wait while loading drug store list"},
  };
  for (const auto& list : lists) {
    auto* menu = inForm<DropMenuField>(list.menu);
    menu->open();
    EXPECT_EQ(emptyTexts(menu), list.texts) << list.menu;
    Gate reloaded;  // held until the waiting text has been seen
    // Set before the click, or the reload would get the empty answer again. One body with a store
    // row and a pharmacy row serves both rounds. The answer points to this round's gate, so the
    // gate has to be opened before the round ends.
    backend_.answer(list.endpoint,
                    {.body = QJsonDocument(successWith({drugStoreRow(5, "Store E", "Z"),
                                                        pharmacyRow(15, "Late", "Z", "R")}))
                                 .toJson(),
                     .gate = &reloaded});
    reloadIn(menu, list.reload)->click();
    EXPECT_TRUE(runUntil([&] { return !menu->isOpen(); })) << "the list closes first";
    // The form can hold several labels of this name, and findChild returns just the first, so a
    // visible one is preferred. With none visible the condition stays false.
    ASSERT_TRUE(runUntil([&] {
      auto* loading = form()->findChild<QLabel*>("loadingText");
      for (auto* each : form()->findChildren<QLabel*>("loadingText")) {
        if (each->isVisible()) {
          loading = each;
        }
      }
      return loading && loading->isVisible() && loading->text() == list.waiting;
    })) << list.menu;
    emit reloaded.opened();
    ASSERT_TRUE(runUntil([&] { return menu->isVisible(); })) << list.menu;
    // One request from the first load and one from the reload; a third would mean that a click
    // loaded the list twice.
    EXPECT_EQ(backend_.requestsTo(list.endpoint).size(), 2) << list.menu;
  }
}

TEST_F(InvoiceForm, ChoicesShowTheirLinesAndANewStoreClearsEveryNumber) {
  openForm();
  auto* pharmacy = inForm<DropMenuField>("pharmacy");
  ASSERT_TRUE(chooseShown(pharmacy, "Al-Shifa Pharmacy - Al-Ashar"));
  EXPECT_EQ(pharmacy->shownText(), "Al-Shifa Pharmacy - Al-Ashar");
  EXPECT_EQ(con()->pharmacyZoneController.text(), "البصرة");
  auto* stores = inForm<DropMenuField>("drugStores");
  for (const char* store : {"Store A - البصرة", "Store B - البصرة", "Store C - النجف"}) {
    ASSERT_TRUE(chooseShown(stores, store));
  }
  QList<QLineEdit*> numbers = form()->findChildren<QLineEdit*>("invoiceNumber");
  // Fields that are hidden inside the form are dropped, so the count equals the number of chosen
  // stores.
  numbers.removeIf([](QLineEdit* edit) { return !edit->isVisibleTo(edit->window()); });
  ASSERT_EQ(numbers.size(), 3);
  for (QLineEdit* number : numbers) {
    typeKeys(number, "١٢");  // Arabic-Indic digits become ASCII ones
  }
  EXPECT_EQ(con()->invoiceNumberControllers[2]->text(), "12");
  ASSERT_TRUE(chooseShown(stores, "Store D - بابل"));
  // The fields are looked up again after the event loop has run, since the earlier pointers may
  // belong to fields that were replaced.
  runFor(10);
  numbers = form()->findChildren<QLineEdit*>("invoiceNumber");
  numbers.removeIf([](QLineEdit* edit) { return !edit->isVisibleTo(edit->window()); });
  ASSERT_EQ(numbers.size(), 4);
  for (QLineEdit* number : numbers) {
    // The three fields that held "12" are empty too, although their stores stay chosen.
    EXPECT_EQ(number->text(), "");
  }
  EXPECT_EQ(con()->selectedDrugStoreIds, (QStringList{"1", "2", "3", "4"}));
  // The option lines read right to left.
  stores->open();
  ASSERT_TRUE(runUntil([&] { return stores->panel()->listView()->model()->rowCount() > 0; }));
  // The test owns the built row and deletes it at the end.
  std::unique_ptr<QWidget> line(stores->panel()->buildRow(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->objectName(), "optionLine");
  EXPECT_EQ(line->layoutDirection(), Qt::RightToLeft);
  stores->closeMenu();
}

TEST_F(InvoiceForm, ListModesTakeOneStoreAndAPeriodWithinTheirYears) {
  openForm();
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("invoiceType"), "Drug inventory list"));
  EXPECT_TRUE(con()->isList);
  EXPECT_FALSE(inForm<QWidget>("drugStores")->isVisible());
  ASSERT_TRUE(inForm<QWidget>("drugStore")->isVisible());
  ASSERT_TRUE(inForm<QWidget>("dateRange")->isVisible());
  QTest::mouseClick(inForm<QLineEdit>("dateRange"), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  auto* picker = navigator_->topPage()->findChild<DateRangePicker*>();
  ASSERT_NE(picker, nullptr);
  // Two refused clicks leave no pending start. Had both been taken as a range, the rangeStart
  // check below would find it.
  picker->clickDay(QDate(2024, 12, 30));
  picker->clickDay(QDate(2024, 12, 31));
  EXPECT_EQ(picker->pendingStart(), "") << "a day before 2025 cannot be chosen";
  picker->clickDay(QDate(2030, 1, 2));
  EXPECT_FALSE(picker->rangeStart().has_value()) << "nor one after 2030-01-01";
  // The first allowed day itself is accepted, so the lower limit is inclusive.
  picker->clickDay(QDate(2025, 1, 1));
  picker->clickDay(QDate(2025, 1, 5));
  picker->confirm();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(inForm<QLineEdit>("dateRange")->text(), "2025-01-01 To 2025-01-05");
  EXPECT_TRUE(inForm<QWidget>("dateRange")->isVisible()) << "the part stays after the dialog";

  // Closing the picker without a range keeps the period.
  QTest::mouseClick(inForm<QLineEdit>("dateRange"), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  navigator_->topPage()->findChild<DateRangePicker*>()->confirm();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(inForm<QLineEdit>("dateRange")->text(), "2025-01-01 To 2025-01-05");

  // Back to the invoice: its choices were kept.
  ASSERT_TRUE(chooseShown(inForm<DropMenuField>("invoiceType"), "Invoice"));
  EXPECT_FALSE(con()->isList);
  EXPECT_TRUE(inForm<QWidget>("drugStores")->isVisible());
}

TEST_F(InvoiceForm, ProductsThatCannotBeReadShowTheUnexpectedErrorWhileTheFormIsOpen) {
  const QString unexpected = "An unexpected error occurred. Please try again later.";
  // Each answer reports success but carries unusable data: none, a number, or a list with a string
  // in it. In the last one the good row "Alpha" is dropped as well, so one bad row spoils the
  // whole list.
  const struct {
    const char* name;
    QJsonObject answer;
  } answers[] = {
      {"no data", QJsonObject{{"status", "success"}}},
      {"data no list", QJsonObject{{"status", "success"}, {"data", 5}}},
      {"a row no object", successWith({productRow("Alpha", "20", 50), QJsonValue("Beta")})},
  };
  for (const auto& each : answers) {
    // Going home first makes each round open a new form, and the messages are cleared so that one
    // from the round before cannot end the wait.
    navigator_->replaceAll("/DrugStoreHome");
    backend_.answerJson(kItems, each.answer);
    runFor(20);
    snacks_.clear();
    detach(navigator_->open("/DrugStoreFormView"));
    ASSERT_TRUE(runUntil([&] { return snacks_.contains(unexpected); })) << each.name;
    EXPECT_TRUE(con()->products.productNames.isEmpty()) << each.name;
  }

  // An answer for a form that has gone tells nobody.
  navigator_->replaceAll("/DrugStoreHome");
  // The delay leaves 200 ms between the request and its answer, in which the form is closed.
  backend_.answer(
      kItems, {.body = QJsonDocument(QJsonObject{{"status", "success"}}).toJson(), .delayMs = 200});
  const auto before = backend_.requestsTo(kItems).size();
  detach(navigator_->open("/DrugStoreFormView"));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kItems).size() > before; }));
  runFor(20);
  snacks_.clear();
  navigator_->replaceAll("/DrugStoreHome");
  // Twice the delay, so the answer has had time to arrive; a shorter wait could pass just because
  // nothing had come yet.
  runFor(400);
  EXPECT_FALSE(snacks_.contains(unexpected));
}

}  // namespace
