// The notes grid: its columns and their preference, the staggered
// placement and its reflow, the search, the empty texts, the "+" button,
// the note menu with its colour dialog and deletion, and the controller
// kept across a switch of tabs.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "note_fixture.h"
#include "widgets/card_list.h"

namespace {

class NotesGridTest : public NoteFixture {
 protected:
  // Where a card lies in the grid's view.
  static QRect placeOf(NoteCard* card) {
    auto* list = qobject_cast<CardList*>(card->parentWidget()->parentWidget()->parentWidget());
    return QRect(card->mapTo(list, QPoint()), card->size());
  }
  // Right-clicks the card showing `title` and waits for the menu.
  RowMenu* menuOf(NotesScreen* grid, const QString& titleText) {
    for (NoteCard* card : grid->shownCards()) {
      if (card->shownTexts().value(0) == titleText) {
        QTest::mouseClick(card, Qt::RightButton, {}, QPoint(10, 10));
        RowMenu* menu = nullptr;
        runUntil([&] { return (menu = grid->noteMenu()) != nullptr; });
        return menu;
      }
    }
    return nullptr;
  }
  // Chooses the entry as a click does: the menu closes.
  static void choose(RowMenu* menu, const char* value) {
    ASSERT_TRUE(menu);
    menu->entry(value)->trigger();
    menu->close();
  }
  QColorDialog* colorPicker() const {
    return navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<QColorDialog*>()
                                       : nullptr;
  }
};

TEST_F(NotesGridTest, TheColumnButtonSwitchesAndStoresTheCountAndTheCardsReflow) {
  storeNote("note", "Short", "", 1);
  storeNote("note", "Long", QString("word ").repeated(400).toStdString(), 2);
  storeNote("note", "Third", "", 3);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  EXPECT_FALSE(prefs().getInt("axisCount"));
  EXPECT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->columnButton()->property("glyph").toString(), "list");
  // Newest first; the long note's column is taller, so the third card goes under the first.
  EXPECT_EQ(cardTexts(grid).value(0), "Third");
  runFor(50);
  const std::vector<NoteCard*> cards = grid->shownCards();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(placeOf(cards[0]).x(), placeOf(cards[2]).x());
  EXPECT_LT(placeOf(cards[0]).x(), placeOf(cards[1]).x());
  EXPECT_EQ(placeOf(cards[2]).y(), placeOf(cards[0]).bottom() + 11);

  grid->columnButton()->click();
  EXPECT_EQ(prefs().getInt("axisCount"), 1);
  EXPECT_EQ(grid->columnCount(), 1);
  EXPECT_EQ(grid->columnButton()->property("glyph").toString(), "grid");
  runFor(50);
  EXPECT_EQ(placeOf(cards[0]).x(), placeOf(cards[1]).x());
  // A narrower grid makes the long card taller.
  const int wide = cards[1]->height();
  host_.resize(500, 700);
  navigator_->resize(host_.size());
  runFor(50);
  EXPECT_GT(cards[1]->height(), wide);
  EXPECT_GT(grid->grid()->verticalScrollBar()->maximum(), 0);

  grid->columnButton()->click();
  EXPECT_EQ(prefs().getInt("axisCount"), 2);
  EXPECT_EQ(grid->columnCount(), 2);
}

TEST_F(NotesGridTest, TheSearchFindsTitleOrContentInAnyCase) {
  storeNote("note", "Weekly meeting", "agenda", 1);
  storeNote("note", "Groceries", "Buy MiLk and bread", 2);
  storeNote("list", "Pharmacy", "", 3);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  const struct {
    const char* text;
    QStringList titles;
  } cases[] = {
      {"EEK", {"Weekly meeting"}}, {"milk", {"Groceries"}},
      {"MILK", {"Groceries"}},     {"E", {"Groceries", "Weekly meeting"}},
      {"nothing like it", {}},     {"", {"No items", "Groceries", "Weekly meeting"}},
  };
  for (const auto& each : cases) {
    QLineEdit* field = grid->searchField()->lineEdit();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromUtf8(each.text));
    QStringList titles;
    for (NoteCard* card : grid->shownCards()) {
      titles << card->shownTexts().value(0);
    }
    EXPECT_EQ(titles, each.titles) << each.text;
    EXPECT_EQ(grid->emptyText()->isVisibleTo(grid), each.titles.isEmpty()) << each.text;
  }
  QTest::keyClicks(grid->searchField()->lineEdit(), "zzz");
  EXPECT_EQ(grid->emptyText()->text(), "Notes Not Found");

  // A change stored by the editor shows every note again, the search text kept.
  grid->controller()->openNote(grid->controller()->allNotes.front());
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  typeInto(screen->itemField()->lineEdit(), "x");
  screen->addItemButton()->click();
  leave();
  EXPECT_EQ(grid->shownCards().size(), 3u);
  EXPECT_EQ(grid->searchField()->lineEdit()->text(), "zzz");
}

TEST_F(NotesGridTest, ThePlusButtonUnfoldsIntoItsThreeActions) {
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->emptyText()->text(), "No Notes Yet");
  UnfoldingButton* add = grid->addButton();
  EXPECT_FALSE(add->actionButton(0)->isVisible());
  const QPoint corner = add->geometry().bottomRight();
  add->mainButton()->click();
  EXPECT_TRUE(add->isUnfolded());
  waitForAnimations(add);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(add->actionButton(i)->isVisible());
    // Upwards, the first action at the top.
    EXPECT_LT(add->actionButton(i)->y(), add->mainButton()->y());
  }
  EXPECT_LT(add->actionButton(0)->y(), add->actionButton(2)->y());
  EXPECT_EQ(add->actionLabel(0)->text() + add->actionLabel(1)->text() + add->actionLabel(2)->text(),
            "ImageListNote");
  EXPECT_EQ(add->geometry().bottomRight(), corner);

  add->actionButton(1)->click();
  EXPECT_FALSE(add->isUnfolded());
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->itemField());
  EXPECT_FALSE(screen->contentField());
  EXPECT_EQ(screen->controller()->note->type, "list");
  ASSERT_TRUE(screen->controller()->note->checklist);
  EXPECT_TRUE(screen->controller()->note->checklist->empty());
  leave();

  // A cancelled pick makes no note and opens no editor.
  FilePicker::cancelNext();
  add->mainButton()->click();
  add->actionButton(0)->click();
  runFor(100);
  EXPECT_EQ(navigator_->topPage(), grid);
}

TEST_F(NotesGridTest, TheMenuChangesTheColourEditsAndDeletes) {
  auto kept = storeNote("note", "Keep", "", 1);
  auto gone = storeNote("note", "Gone", "", 2);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);

  RowMenu* menu = menuOf(grid, "Keep");
  ASSERT_TRUE(menu);
  EXPECT_EQ(entries(menu),
            (QStringList{"Change Color=color", "Edit Note=edit", "Delete Note=delete"}));
  choose(menu, "color");
  ASSERT_TRUE(dialogShows("Pick Color"));
  QColorDialog* picker = colorPicker();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->currentColor().rgba(), 0xFFFFFFFFu);  // the light theme's white
  // Each colour shows at once; "Cancel" puts back none.
  picker->setCurrentColor(QColor(0, 128, 0));
  EXPECT_EQ(kept->colorArgb, 0xFF008000);
  dialogButton("noteColorCancel")->click();
  EXPECT_TRUE(runUntil([&] { return !kept->colorArgb; }));
  EXPECT_FALSE(lastOnDisk()->colorArgb);

  const std::size_t before = framesOnDisk().size();
  choose(menuOf(grid, "Keep"), "color");
  ASSERT_TRUE(dialogShows("Pick Color"));
  colorPicker()->setCurrentColor(QColor(255, 0, 0));
  dialogButton("noteColorSave")->click();
  ASSERT_TRUE(runUntil([&] { return framesOnDisk().size() == before + 1; }));
  EXPECT_EQ(lastOnDisk()->colorArgb, 0xFFFF0000);
  EXPECT_EQ(lastOnDisk()->title, "Keep");

  // A stored colour that is cancelled later stays what was stored.
  choose(menuOf(grid, "Keep"), "color");
  ASSERT_TRUE(dialogShows("Pick Color"));
  EXPECT_EQ(colorPicker()->currentColor().rgba(), 0xFFFF0000u);
  colorPicker()->setCurrentColor(QColor(0, 0, 255));
  dialogButton("noteColorCancel")->click();
  EXPECT_TRUE(runUntil([&] { return kept->colorArgb == 0xFFFF0000; }));

  choose(menuOf(grid, "Gone"), "delete");
  EXPECT_EQ(cardTexts(grid), QStringList{"Keep"});
  EXPECT_FALSE(noteBox()->containsKey(vesko::Key(*gone->noteId)));
  EXPECT_EQ(framesOnDisk().back(), nullptr);

  choose(menuOf(grid, "Keep"), "edit");
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->controller()->note, kept);
  // The editor's page is in the note's colour.
  ASSERT_TRUE(runUntil([&] { return screen->height() > 100; }));
  // Until the page has come in, its fade shows it lighter.
  const auto corner = [screen] {
    const QImage page = screen->grab().toImage();
    return page.pixel(4, page.height() - 4);
  };
  runUntil([&] { return corner() == 0xFFFF0000u; });
  EXPECT_EQ(corner(), 0xFFFF0000u);
}

TEST_F(NotesGridTest, TheGridFollowsTheThemeAndKeepsItsControllerAcrossTabs) {
  storeNote("note", "Dark one", "", 1);
  auto* screen = open<TaskAndNotesView>("/TaskAndNotesView");
  ASSERT_TRUE(screen);
  tapTab(screen, 1);
  NotesScreen* grid = notesTab(screen);
  ASSERT_TRUE(grid);
  const std::shared_ptr<NoteController> first = grid->controller();
  QTest::keyClicks(grid->searchField()->lineEdit(), "dark");
  tapTab(screen, 0);
  tapTab(screen, 1);
  NotesScreen* again = nullptr;
  ASSERT_TRUE(runUntil([&] {
    again = qobject_cast<NotesScreen*>(screen->pages()->topPage());
    return again && again != grid;
  }));
  EXPECT_EQ(again->controller(), first);
  EXPECT_EQ(again->searchField()->lineEdit()->text(), "dark");
  EXPECT_EQ(cardTexts(again), QStringList{"Dark one"});

  // A card without a colour of its own takes the theme's: white, then dark grey.
  ASSERT_EQ(again->shownCards().size(), 1u);
  NoteCard* card = again->shownCards().front();
  const auto fill = [card] {
    const QImage shown = card->grab().toImage();
    return shown.pixel(shown.width() - 20, shown.height() - 5);
  };
  EXPECT_EQ(fill(), 0xFFFFFFFFu);
  Appearance::instance().setDark(true);
  EXPECT_EQ(fill(), 0xFF303030u);
}

// Twenty thousand notes: cards only in and near the view, each showing its
// note, and at the end the lowest card just above "+", in one column and two.
TEST_F(NotesGridTest, ManyNotesHaveCardsOnlyNearTheViewAndTheLastEndsJustAbovePlus) {
  constexpr int kNotes = 20000;
  for (int i = 0; i < kNotes; ++i) {
    storeNote("note", "Note " + std::to_string(i),
              std::string(static_cast<std::size_t>(i % 7) * 40, 'w'), i);
  }
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  CardList* list = grid->grid();
  ASSERT_EQ(list->count(), kNotes);
  QScrollBar* bar = list->verticalScrollBar();
  const QWidget* plus = grid->addButton()->mainButton();
  for (const int columns : {2, 1}) {
    if (grid->columnCount() != columns) {
      grid->columnButton()->click();
    }
    // The bar settles as the rows at the end are measured.
    for (const double at : {0.0, 0.5, 1.0, 1.0, 1.0}) {
      bar->setValue(static_cast<int>(at * bar->maximum()));
      runFor(10);
      EXPECT_LT(list->findChildren<QWidget*>().size(), 300) << columns << " at " << at;
      const std::vector<NoteCard*> cards = grid->shownCards();
      ASSERT_FALSE(cards.empty());
      const int first = list->rowsWithCards().first;
      for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->note(), grid->controller()->filteredNotes.at(first + i));
      }
    }
    int lowest = 0;
    for (NoteCard* card : grid->shownCards()) {
      lowest = std::max(lowest, card->mapTo(grid, QPoint(0, card->height())).y());
    }
    const int plusTop = plus->mapTo(grid, QPoint()).y();
    EXPECT_LE(lowest, plusTop) << columns;
    EXPECT_GE(lowest, plusTop - 16) << columns << ": one room under the button";
  }
}

}  // namespace
