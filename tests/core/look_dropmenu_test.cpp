#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>
#include <memory>
#include <vector>

#include <qcoro/qcorotimer.h>

#include "model/design/choice_row.h"
#include "model/design/custom_drop_menu.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "text_draws.h"
#include "theme_shots.h"
#include "view/drug_store/drug_store_form_parts.h"
#include "wait.h"
#include "widgets/drop_down_model.h"
#include "window_clicks.h"

namespace {

QCoro::Task<QVariantList> slowItems(QString search) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(30);
  co_await timer;
  co_return QVariantList{search + "-a", search + "-b"};
}

// `items` a moment later, as a loader gives the rows of a box or a cache.
QCoro::Task<QVariantList> laterItems(QVariantList items) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(20);
  co_await timer;
  co_return items;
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
// such rows showed no mark on its ticked entries. The caller's row is drawn
// as a picture of what it shows (the list draws no text of its own under
// it), built with its mark, and a tick builds it again with the new mark.
TEST_F(LookDropMenu, RowsOfTheirOwnAreDrawnOnceAndShowTheirMark) {
  QHash<QString, bool> lastMark;  // the mark of each item's latest row
  const auto row = [&lastMark](const QVariant& item, bool marked) -> QWidget* {
    lastMark[item.toString()] = marked;
    return new QLabel(item.toString());
  };
  const auto marks = [&lastMark](const QStringList& items) {
    QList<bool> shown;
    for (const QString& item : items) {
      shown << lastMark.value(item);
    }
    return shown;
  };
  auto* single = add(new CustomDropMenu(
      {.items = {"Basra", "Erbil"}, .selectedItem = QVariant("Erbil"), .itemBuilder = row}));
  auto* multi = add(new CustomDropMenuMulti(
      {.items = {"MSL", "Manager", "CRM"}, .selectedItems = {"CRM"}, .itemBuilder = row}));

  runFor(10);  // the window's layout places the fields before a list opens under one
  single->open();
  DropDownPanel* panel = single->panel();
  panel->listView()->viewport()->repaint();
  EXPECT_EQ(marks({"Basra", "Erbil"}), (QList<bool>{false, true})) << "the current entry";
  const QStringList singleTexts = drawnTexts(panel);
  EXPECT_EQ(singleTexts.count("Basra"), 0) << singleTexts.join(" | ").toStdString();
  EXPECT_EQ(singleTexts.count("Erbil"), 0);
  single->closeMenu();

  multi->open();
  panel = multi->panel();
  panel->listView()->viewport()->repaint();
  EXPECT_EQ(marks({"MSL", "Manager", "CRM"}), (QList<bool>{false, false, true}));
  QListView* list = panel->listView();
  clickInWindow(list->viewport(), list->visualRect(panel->model()->index(0)).center());
  runFor(10);
  EXPECT_EQ(multi->selectedItems(), (QVariantList{"MSL", "CRM"}));
  panel->listView()->viewport()->repaint();
  EXPECT_EQ(marks({"MSL", "Manager", "CRM"}), (QList<bool>{true, false, true}));
  EXPECT_EQ(drawnTexts(panel).count("MSL"), 0);
  multi->closeMenu();
}

QWidget* ownRow(const QVariant& item, bool) {
  auto* row = new QWidget;
  row->setAutoFillBackground(true);
  auto* lines = new QVBoxLayout(row);
  lines->addWidget(new QLabel(item.toString(), row));
  lines->addWidget(new QLabel(QStringLiteral("zone"), row));
  return row;
}

// The rows of the forms' own choosers: the people (leave leaders, MSL users,
// the daily report's leader) and the places (drug stores, pharmacies).
QWidget* personRow(const QVariant& item, bool selected) {
  return choiceRow(item.toString(), QStringLiteral("البصرة"), QStringLiteral("Team leader"),
                   selected);
}
QWidget* placeRow(const QVariant& item, bool selected) {
  return optionView(item.toString(), QStringLiteral("البصرة"), QStringLiteral("Al-Zubair"),
                    selected);
}

using RowBuilder = QWidget* (*)(const QVariant&, bool);

struct ChooserCase {
  const char* name;
  bool multi;
  RowBuilder rows;  // null: the list's own text rows
};

const ChooserCase kChoosers[] = {
    {"single, text rows", false, nullptr},      {"single, own rows", false, &ownRow},
    {"multiple, text rows", true, nullptr},     {"multiple, own rows", true, &ownRow},
    {"single, person rows", false, &personRow}, {"multiple, person rows", true, &personRow},
    {"single, place rows", false, &placeRow},   {"multiple, place rows", true, &placeRow},
};

class LookLongChooser : public LookDropMenu, public ::testing::WithParamInterface<ChooserCase> {
 protected:
  void SetUp() override {
    LookDropMenu::SetUp();
    layout_->addStretch(1);  // the field at the top, its list under it
  }
  void TearDown() override { Appearance::instance().setDark(false); }

  // Puts `field` at the top of the window in place of the one before.
  DropMenuField* place(DropMenuField* field) {
    delete field_.data();
    field_ = field;
    layout_->insertWidget(0, field);
    window_.show();
    return field;
  }

  // Opens a chooser of `items` by a click on its field; filtering follows
  // each keystroke at once.
  // With `loaded`, the rows come from a loader after the opening.
  DropDownPanel* openChooser(const QVariantList& items,
                             QVariantList chosen = {},
                             bool loaded = false) {
    const ChooserCase& c = GetParam();
    DropMenuField* field = nullptr;
    const RowBuilder builder = c.rows;
    std::function<QCoro::Task<QVariantList>(QString)> loader;
    if (loaded) {
      loader = [items](QString) { return laterItems(items); };
    }
    if (c.multi) {
      field = place(new CustomDropMenuMulti(
          {.items = loaded ? QVariantList() : items,
           .asyncItems = loader,
           .selectedItems = chosen,
           .itemBuilder = builder,
           .onChanged = [this](const QVariantList& ticked) { picked_ = ticked; },
           .showSearchBox = true}));
    } else {
      field =
          place(new CustomDropMenu({.items = loaded ? QVariantList() : items,
                                    .asyncItems = loader,
                                    .selectedItem = chosen.isEmpty() ? QVariant() : chosen.first(),
                                    .itemBuilder = builder,
                                    .onChanged = [this](const QVariant& item) { picked_ = {item}; },
                                    .showSearchBox = true}));
    }
    runFor(10);
    clickInWindow(field);
    runUntil([&] { return field->panel() != nullptr; });
    DropDownPanel* panel = field->panel();
    if (panel) {
      panel->setScheduler([](int, std::function<void()> fn) { fn(); });
      runUntil([panel] { return panel->listState() != DropDownPanel::ListState::loading; });
      runFor(10);
    }
    return panel;
  }

  static QPoint rowCentre(DropDownPanel* panel, int row) {
    return panel->listView()->visualRect(panel->model()->index(row)).center();
  }

  QVariantList picked_;
  QPointer<DropMenuField> field_;
};

// A chooser of 20,000 rows made a widget for every row at its opening and
// again at every keystroke (seconds to minutes): it keeps its widgets under
// 300 while it scrolls to the end and after each keystroke, and a click picks
// the row under the pointer.
TEST_P(LookLongChooser, TwentyThousandRowsKeepFewWidgetsAndAClickPicksTheRowUnderIt) {
  QVariantList items;
  for (int i = 0; i < 20000; ++i) {
    items << QStringLiteral("Rep %1 of zone %2").arg(i).arg(i % 19);
  }
  const qsizetype before = QApplication::allWidgets().size();
  DropDownPanel* panel = openChooser(items);
  ASSERT_NE(panel, nullptr);
  QListView* list = panel->listView();
  EXPECT_EQ(panel->model()->rowCount(), 20000);
  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int step = qMax(1, bar->maximum() / 40);
  for (int value = 0;; value += step) {
    bar->setValue(qMin(value, bar->maximum()));
    list->viewport()->repaint();
    EXPECT_LT(QApplication::allWidgets().size() - before, 300) << "at " << bar->value();
    if (bar->value() == bar->maximum()) {
      break;
    }
  }
  const QModelIndex last = list->indexAt(list->viewport()->rect().bottomLeft() + QPoint(20, -4));
  EXPECT_EQ(last.row(), 19999) << "the list reaches its end";

  int count = 20000;
  for (const char* typed : {"1", "19", "199", "1999"}) {
    QTest::keyClicks(panel->searchBox(), QString(typed).right(1));
    list->viewport()->repaint();
    EXPECT_EQ(panel->searchBox()->text(), typed);
    const int now = panel->model()->rowCount();
    EXPECT_LT(now, count) << typed;
    EXPECT_GT(now, 0) << typed;
    count = now;
    EXPECT_LT(QApplication::allWidgets().size() - before, 300) << typed;
  }
  // "1999" is in "Rep 1999 ...", "Rep 11999 ..." and "Rep 19990 ..." to "Rep 19999 ...",
  // shown from the first.
  EXPECT_EQ(panel->model()->rowCount(), 12);
  EXPECT_EQ(bar->value(), 0);
  ASSERT_GE(panel->model()->rowCount(), 2);
  const QVariant second = panel->model()->itemAt(1);
  clickInWindow(list->viewport(), rowCentre(panel, 1));
  runFor(10);
  EXPECT_EQ(picked_, QVariantList{second});
}

// A leave leader, an MSL representative or a training name picked far down
// a list of 5,000 was out of sight when the list opened again, at its top:
// the list opens with its pick (the first ticked row) in view.
TEST_P(LookLongChooser, AReopenedListOfFiveThousandShowsItsPick) {
  QVariantList items;
  for (int i = 0; i < 5000; ++i) {
    items << QStringLiteral("Rep %1 of zone %2").arg(i).arg(i % 19);
  }
  const bool multi = GetParam().multi;
  const auto inView = [](DropDownPanel* open, int row) {
    const QRect place = open->listView()->visualRect(open->model()->index(row));
    return open->listView()->viewport()->rect().contains(place);
  };
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "rows from a loader" : "fixed rows");
    picked_.clear();
    DropDownPanel* panel = openChooser(items, {}, loaded);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->model()->rowCount(), 5000);
    QListView* list = panel->listView();
    EXPECT_TRUE(inView(panel, 0)) << "nothing picked: the list opens at its top";
    // Picks made with the mouse where the rows are: 3,700 (and, ticked, 4,200 too).
    const std::vector<int> picks = multi ? std::vector<int>{4200, 3700} : std::vector<int>{3700};
    for (const int row : picks) {
      list->scrollTo(panel->model()->index(row), QAbstractItemView::PositionAtCenter);
      runFor(10);
      clickInWindow(list->viewport(), rowCentre(panel, row));
      runFor(10);
    }
    ASSERT_EQ(picked_.size(), static_cast<qsizetype>(picks.size()));
    if (multi) {
      QTest::keyClick(panel->searchBox(), Qt::Key_Escape);
    }
    ASSERT_TRUE(runUntil([&] { return field_ && !field_->isOpen(); }));
    runFor(10);

    clickInWindow(field_);
    ASSERT_TRUE(runUntil([&] {
      return field_->panel() && field_->panel()->listState() == DropDownPanel::ListState::items;
    }));
    panel = field_->panel();
    runFor(10);
    EXPECT_TRUE(inView(panel, 3700)) << "the pick is in view at the opening";
    EXPECT_GT(panel->listView()->verticalScrollBar()->value(), 0);
    // And it is the row that a click there picks again (a multiple choice unticks it).
    clickInWindow(panel->listView()->viewport(), rowCentre(panel, 3700));
    runFor(10);
    EXPECT_EQ(picked_, QVariantList{items.at(multi ? 4200 : 3700)});
    field_->closeMenu();
    runFor(10);
  }
}

// The chosen row of a single choice was tinted like a hovered one, and a
// caller's rows showed their choice only as a grey ground: every chosen or
// ticked row carries a tick box with the pointer away, in both themes, and a
// hovered row never shows one.
TEST_P(LookLongChooser, ChosenRowsCarryATickThatHoverNeverShows) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    Appearance::instance().setDark(dark);
    DropDownPanel* panel = openChooser({"Basra", "Baghdad", "Erbil", "Najaf"}, {"Erbil"});
    ASSERT_NE(panel, nullptr);
    const auto tickedAt = [panel](int row) {
      QTest::mouseMove(panel->window()->windowHandle(), QPoint(2, 2));
      runFor(10);
      const QImage drawn = panel->listView()->viewport()->grab().toImage();
      return drawn.pixelColor(panel->markRect(row).topLeft() + QPoint(9, 3)) == AppColor::peach;
    };
    EXPECT_TRUE(tickedAt(2));
    EXPECT_FALSE(tickedAt(0));
    // Hovered, an unchosen row shows its tint and no tick.
    QListView* list = panel->listView();
    QTest::mouseMove(list->viewport(), rowCentre(panel, 1));
    runFor(10);
    const QImage hovered = list->viewport()->grab().toImage();
    EXPECT_NE(hovered.pixelColor(panel->markRect(1).topLeft() + QPoint(9, 3)), AppColor::peach);
    if (GetParam().multi) {
      clickInWindow(list->viewport(), rowCentre(panel, 0));
      runFor(10);
      EXPECT_TRUE(tickedAt(0)) << "a tick shows at once";
      EXPECT_TRUE(tickedAt(2));
    }
    panel->close();
    runFor(10);
  }
}

// In the dark theme a chosen person or place lay on a light grey bar in the
// dark list, and a row not chosen on a grey of its own in the black list of
// a multiple choice: a chosen row lies on a ground a little lighter than the
// list's in the dark theme (light grey in the light one) with ink that reads
// on it, and the others on the list's own ground.
class LookChoiceGround : public LookLongChooser {};

TEST_P(LookChoiceGround, ChosenRowsLieOnAGroundThatReadsInEachTheme) {
  const struct {
    bool dark;
    QColor chosen;
    QColor ink;
  } themes[] = {{false, QColor(0xEE, 0xEE, 0xEE), Qt::black},
                {true, QColor(0x4A, 0x4A, 0x4A), Qt::white}};
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.dark ? "dark" : "light");
    Appearance::instance().setDark(theme.dark);
    DropDownPanel* panel = openChooser({"Basra", "Baghdad", "Erbil", "Najaf"}, {"Erbil"});
    ASSERT_NE(panel, nullptr);
    QTest::mouseMove(panel->window()->windowHandle(), QPoint(2, 2));
    runFor(10);
    const QColor list = !theme.dark        ? QColor(Qt::white)
                        : GetParam().multi ? QColor(Qt::black)
                                           : AppColor::darkCanvas;
    const QImage drawn = panel->listView()->viewport()->grab().toImage();
    const auto groundOf = [&](int row) {
      const QRect place = panel->listView()->visualRect(panel->model()->index(row));
      return drawn.pixelColor(place.left() + 6, place.top() + 2);
    };
    EXPECT_EQ(groundOf(2), theme.chosen);
    EXPECT_EQ(groundOf(1), list);
    EXPECT_EQ(groundOf(3), list);
    std::unique_ptr<QWidget> chosen(panel->buildRow(2));
    for (QLabel* label : chosen->findChildren<QLabel*>()) {
      if (label->font().bold()) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), theme.ink)
            << label->text().toStdString();
      }
    }
    if (theme.dark && GetParam().multi) {
      saveThemeShots(window_,
                     QStringLiteral("multiple_chooser_open_%1")
                         .arg(GetParam().rows == &personRow ? "people" : "places"),
                     [&] {
                       panel->close();
                       panel = openChooser({"Basra", "Baghdad", "Erbil", "Najaf"}, {"Erbil"});
                       QTest::mouseMove(panel->window()->windowHandle(), QPoint(2, 2));
                       runFor(10);
                     });
    }
    panel->close();
    runFor(10);
  }
}

// Rows take the height of the first ones, and a name set in a taller
// fallback font further down (the Arabic names after the Latin ones) was cut
// in half: a row that asks for more room, once drawn, gives every row that
// room.
TEST_F(LookDropMenu, ATallerRowFurtherDownGivesEveryRowItsHeight) {
  constexpr int kTall = 150;
  QVariantList items;
  for (int i = 0; i < 300; ++i) {
    items << i;
  }
  const auto row = [](const QVariant& item, bool) -> QWidget* {
    auto* widget = new QWidget;
    auto* lines = new QVBoxLayout(widget);
    const int count = item.toInt() == kTall ? 4 : 1;
    for (int line = 0; line < count; ++line) {
      lines->addWidget(new QLabel(QStringLiteral("Line %1").arg(line), widget));
    }
    return widget;
  };
  auto* menu = add(new CustomDropMenu({.items = items, .itemBuilder = row}));
  layout_->addStretch(1);
  runFor(10);
  menu->open();
  DropDownPanel* panel = menu->panel();
  ASSERT_NE(panel, nullptr);
  QListView* list = panel->listView();
  runFor(10);
  const int first = list->visualRect(panel->model()->index(0)).height();
  std::unique_ptr<QWidget> tall(row(kTall, false));
  ASSERT_GT(tall->sizeHint().height(), first) << "the fixture's tall row is taller";
  list->scrollTo(panel->model()->index(kTall), QAbstractItemView::PositionAtCenter);
  list->viewport()->repaint();
  EXPECT_TRUE(runUntil([&] {
    return list->visualRect(panel->model()->index(kTall)).height() >= tall->sizeHint().height();
  }));
  EXPECT_EQ(list->visualRect(panel->model()->index(0)).height(),
            list->visualRect(panel->model()->index(kTall)).height());
}

// Rows slow to build held the frame for every row in view: a frame builds a
// few and the rest while its time lasts, shows the others' text, and builds
// them in the frames after.
TEST_F(LookDropMenu, SlowRowsAreBuiltOverSeveralFramesShowingTheirTextMeanwhile) {
  QVariantList items;
  for (int i = 0; i < 100; ++i) {
    items << QStringLiteral("Row %1").arg(i);
  }
  QSet<QString> built;
  const auto row = [&built](const QVariant& item, bool) -> QWidget* {
    QThread::msleep(5);  // three of them spend the frame's time
    built.insert(item.toString());
    return new QLabel(item.toString());
  };
  auto* menu = add(new CustomDropMenu({.items = items, .itemBuilder = row}));
  layout_->addStretch(1);
  runFor(10);
  menu->open();
  DropDownPanel* panel = menu->panel();
  ASSERT_NE(panel, nullptr);
  QListView* list = panel->listView();
  const QModelIndex lastInView =
      list->indexAt(list->viewport()->rect().bottomLeft() + QPoint(20, -2));
  ASSERT_GE(lastInView.row(), 5) << "rows enough for several frames";
  built.clear();
  const QStringList texts = drawnTexts(list->viewport());
  EXPECT_LT(built.size(), lastInView.row() + 1) << "one frame builds only what its time allows";
  EXPECT_TRUE(texts.contains(lastInView.data().toString()))
      << "a row not built yet shows its text: " << texts.join(" | ").toStdString();
  EXPECT_TRUE(runUntil([&] {
    for (int i = 0; i <= lastInView.row(); ++i) {
      if (!built.contains(QStringLiteral("Row %1").arg(i))) {
        return false;
      }
    }
    return true;
  })) << "the frames after build the rest";
}

std::string chooserCaseName(const ::testing::TestParamInfo<ChooserCase>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Choosers,
                         LookLongChooser,
                         ::testing::ValuesIn(kChoosers),
                         chooserCaseName);

// The choosers whose rows have a ground of their own.
const ChooserCase kGroundedChoosers[] = {
    {"single, person rows", false, &personRow},
    {"multiple, person rows", true, &personRow},
    {"single, place rows", false, &placeRow},
    {"multiple, place rows", true, &placeRow},
};

INSTANTIATE_TEST_SUITE_P(Choosers,
                         LookChoiceGround,
                         ::testing::ValuesIn(kGroundedChoosers),
                         chooserCaseName);

std::vector<int> shownItems(const DropDownModel& model) {
  std::vector<int> shown;
  for (int row = 0; row < model.rowCount(); ++row) {
    shown.push_back(model.itemIndexAt(row));
  }
  return shown;
}

struct FilterCase {
  const char* name;
  QStringList texts;
  QStringList typed;  // one filter after the other
  std::vector<int> kept;
};

class DropDownFilter : public ::testing::TestWithParam<FilterCase> {};

// The texts are folded once into one string for all: a match is one within
// a single item's text, whatever stands before it.
TEST_P(DropDownFilter, KeepsTheItemsWhoseOwnTextHoldsTheFilter) {
  const FilterCase& c = GetParam();
  QVariantList items;
  for (const QString& text : c.texts) {
    items << text;
  }
  DropDownModel model;
  model.setItems(items);
  for (const QString& filter : c.typed) {
    model.applyFilter(filter);
  }
  EXPECT_EQ(shownItems(model), c.kept);
}

const FilterCase kFilters[] = {
    {"ignores case", {"Basra", "BAGHDAD", "Erbil"}, {"ba"}, {0, 1}},
    {"never across two items", {"ab", "cd", "abcd"}, {"bc"}, {2}},
    {"after a text folded in full", {"ΑΘΗΝΑ", "Basra", "αθηνα"}, {"αθη"}, {0, 2}},
    {"Latin after a Greek item", {"ΑΘΗΝΑ", "Basra"}, {"bas"}, {1}},
    {"Arabic", {"البصرة", "بغداد"}, {"بصر"}, {0}},
    {"empty texts", {"", "a", "", "ba"}, {"a"}, {1, 3}},
    {"narrowed then widened", {"Rep 1", "Rep 12", "Rep 2"}, {"1", "12", "1", ""}, {0, 1, 2}},
    {"a new filter that is no extension", {"Rep 1", "Rep 12", "Rep 2"}, {"12", "2"}, {1, 2}},
    {"no match", {"Basra"}, {"x"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Filters,
                         DropDownFilter,
                         ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// Texts folded a slice at a time before the first filter give the same
// matches as folded all at once, and new items start afresh.
TEST(DropDownFilterSlices, FoldingInSlicesKeepsTheSameMatches) {
  QVariantList items;
  for (int i = 0; i < 3000; ++i) {
    items << QStringLiteral("Rep %1").arg(i);
  }
  DropDownModel model;
  model.setItems(items);
  EXPECT_FALSE(model.foldSome(0)) << "a slice with no time folds only a few";
  while (!model.foldSome(100'000)) {
  }
  model.applyFilter(QStringLiteral("REP 299"));
  EXPECT_EQ(shownItems(model),
            (std::vector<int>{299, 2990, 2991, 2992, 2993, 2994, 2995, 2996, 2997, 2998, 2999}));
  model.setItems({QStringLiteral("Erbil"), QStringLiteral("Rep 299")});
  EXPECT_EQ(shownItems(model), (std::vector<int>{1})) << "the filter stays";
}

// Ticked items are found by their text and compared whole: items of one
// text are told apart, a ticked item twice ticks one row, and the ticked
// items come back in list order.
TEST(DropDownFilterTicks, TickedItemsAreFoundByTextAndComparedWhole) {
  const auto user = [](const char* id, const char* name) {
    return QVariant(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
  };
  const QVariantList items{user("1", "Ali"), user("2", "Sara"), user("3", "Ali"),
                           user("4", "Omar")};
  DropDownModel model;
  model.setItems(items, [](const QVariant& item) {
    return item.toMap().value(QStringLiteral("name")).toString();
  });
  model.setChecked({user("4", "Omar"), user("3", "Ali"), user("3", "Ali"), user("9", "Ali")});
  EXPECT_FALSE(model.isChecked(0));
  EXPECT_TRUE(model.isChecked(2));
  EXPECT_TRUE(model.isChecked(3));
  EXPECT_EQ(model.checkedItems(), (QVariantList{items.at(2), items.at(3)}));
  model.applyFilter(QStringLiteral("ali"));
  model.toggle(0);
  EXPECT_EQ(model.checkedItems(), (QVariantList{items.at(0), items.at(2), items.at(3)}));
}

}  // namespace
