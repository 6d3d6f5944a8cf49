#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include "model/design/custom_drop_menu.h"
#include "text_draws.h"
#include "wait.h"
#include "window_clicks.h"

namespace {

QCoro::Task<QVariantList> slowItems(QString search) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(30);
  co_await timer;
  co_return QVariantList{search + "-a", search + "-b"};
}

QCoro::Task<QVariantList> failingItems(QString) {
  throw std::runtime_error("offline");
  co_return QVariantList{};
}

class LookDropMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_ = new QVBoxLayout(&window_);
    window_.resize(500, 600);
  }
  template <class Menu>
  Menu* add(Menu* menu) {
    layout_->addWidget(menu);
    window_.show();
    return menu;
  }

  QWidget window_;
  QVBoxLayout* layout_ = nullptr;
};

TEST_F(LookDropMenu, SearchFiltersOneSecondAfterTheLastKeystroke) {
  QVariant chosen;
  auto* menu = add(new CustomDropMenu({.items = {"Basra", "Baghdad", "Erbil"},
                                       .onChanged = [&](const QVariant& item) { chosen = item; },
                                       .showSearchBox = true}));
  menu->open();
  DropDownPanel* panel = menu->panel();
  ASSERT_NE(panel, nullptr);
  std::vector<std::pair<int, std::function<void()>>> scheduled;
  panel->setScheduler([&](int ms, std::function<void()> fn) { scheduled.push_back({ms, fn}); });
  QTest::keyClicks(panel->searchBox(), "ba");
  EXPECT_EQ(panel->model()->rowCount(), 3);  // nothing filtered before the pause
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].first, 1000);
  scheduled[0].second();  // the first keystroke's timer is stale
  EXPECT_EQ(panel->model()->rowCount(), 3);
  scheduled[1].second();
  EXPECT_EQ(panel->model()->rowCount(), 2);  // case is ignored
  QTest::keyClicks(panel->searchBox(), "x");
  scheduled.back().second();
  EXPECT_EQ(panel->listState(), DropDownPanel::ListState::empty);
  panel->applyFilter("erb");
  panel->activateRow(0);
  EXPECT_EQ(chosen, QVariant("Erbil"));
  EXPECT_EQ(menu->shownText(), "Erbil");
  EXPECT_TRUE(runUntil([&] { return !menu->isOpen(); }));
}

TEST_F(LookDropMenu, WithoutSearchBoxThereIsNoFiltering) {
  auto* menu = add(new CustomDropMenu({.items = {"A", "B"}}));
  menu->open();
  EXPECT_EQ(menu->panel()->searchBox(), nullptr);
  EXPECT_EQ(menu->panel()->model()->rowCount(), 2);
}

TEST_F(LookDropMenu, AsynchronousItemsShowLoadingThenTheListOrNoData) {
  auto* menu = add(new CustomDropMenu({.asyncItems = slowItems}));
  menu->open();
  EXPECT_EQ(menu->panel()->listState(), DropDownPanel::ListState::loading);
  ASSERT_TRUE(
      runUntil([&] { return menu->panel()->listState() == DropDownPanel::ListState::items; }));
  EXPECT_EQ(menu->panel()->model()->itemAt(0), QVariant("-a"));  // called with the search text

  auto* failing = add(new CustomDropMenu({.asyncItems = failingItems}));
  failing->open();
  ASSERT_TRUE(
      runUntil([&] { return failing->panel()->listState() == DropDownPanel::ListState::error; }));
}

TEST_F(LookDropMenu, ValidatorSeesNothingUntilAChoiceAndMultiReportsTheTickedList) {
  FormKey form;
  QVariant seen = "unset";
  auto* menu = add(new CustomDropMenu({.items = {"Q1", "Q2"},
                                       .validator =
                                           [&](const QVariant& item) {
                                             seen = item;
                                             return item.isValid()
                                                        ? std::nullopt
                                                        : std::optional<QString>("Choose");
                                           },
                                       .common = {.form = &form}}));
  EXPECT_FALSE(form.validate());
  EXPECT_FALSE(seen.isValid());
  EXPECT_EQ(menu->errorText(), "Choose");

  QVariantList ticked;
  auto* multi = add(
      new CustomDropMenuMulti({.items = {"MSL", "Manager", "CRM"},
                               .selectedItems = {"CRM"},
                               .onChanged = [&](const QVariantList& items) { ticked = items; }}));
  multi->open();
  multi->panel()->activateRow(0);
  EXPECT_EQ(ticked, (QVariantList{"MSL", "CRM"}));  // in list order
  EXPECT_EQ(multi->shownText(), "MSL, CRM");
  EXPECT_TRUE(multi->isOpen());  // ticking keeps the list open
}

// A row of the caller's own drew its text over the list's own drawing of it
// (the names of the MSL choosers showed twice), and a multiple choice with
// such rows showed no mark on its ticked entries: a row shows its mark
// itself, drawn once, and a tick builds it again with its mark.
TEST_F(LookDropMenu, RowsOfTheirOwnAreDrawnOnceAndShowTheirMark) {
  const auto row = [](const QVariant& item, bool marked) -> QWidget* {
    auto* label = new QLabel(item.toString());
    label->setProperty("marked", marked);
    return label;
  };
  const auto markOf = [](DropDownPanel* panel, int row) {
    return panel->listView()->indexWidget(panel->model()->index(row))->property("marked").toBool();
  };
  auto* single = add(new CustomDropMenu(
      {.items = {"Basra", "Erbil"}, .selectedItem = QVariant("Erbil"), .itemBuilder = row}));
  auto* multi = add(new CustomDropMenuMulti(
      {.items = {"MSL", "Manager", "CRM"}, .selectedItems = {"CRM"}, .itemBuilder = row}));

  runFor(10);  // the window's layout places the fields before a list opens under one
  single->open();
  DropDownPanel* panel = single->panel();
  runFor(10);
  EXPECT_FALSE(markOf(panel, 0));
  EXPECT_TRUE(markOf(panel, 1)) << "the current entry";
  const QStringList singleTexts = drawnTexts(panel);
  EXPECT_EQ(singleTexts.count("Basra"), 1) << singleTexts.join(" | ").toStdString();
  EXPECT_EQ(singleTexts.count("Erbil"), 1);
  single->closeMenu();

  multi->open();
  panel = multi->panel();
  runFor(10);
  EXPECT_EQ((QList<bool>{markOf(panel, 0), markOf(panel, 1), markOf(panel, 2)}),
            (QList<bool>{false, false, true}));
  QListView* list = panel->listView();
  clickInWindow(list->indexWidget(panel->model()->index(0)));
  runFor(10);
  EXPECT_EQ(multi->selectedItems(), (QVariantList{"MSL", "CRM"}));
  EXPECT_EQ((QList<bool>{markOf(panel, 0), markOf(panel, 1), markOf(panel, 2)}),
            (QList<bool>{true, false, true}));
  EXPECT_EQ(drawnTexts(panel).count("MSL"), 1);
  multi->closeMenu();
}

}  // namespace
