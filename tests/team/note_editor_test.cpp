// The note editor opened from the grid: what each change stores (read back
// from the box file), the save window of a note with a picture on a test
// clock, the checklist's order, the text direction and the app bar.
#include <gtest/gtest.h>

#include <QMetaObject>

#include "note_fixture.h"

namespace {

// Drives the note editor through its real widgets and judges it by the frames decoded from the box
// file, so a change that reached just the shared note object would not pass. A test opens the
// grid, enters the editor through one of the grid's add actions or a stored note, sends key
// presses or clicks, and counts frames before and after. The fixture's editor() puts the
// controller on clock_, so a save window runs out when a test advances that clock, not with real
// time. Leaving the editor comes before the grid's cards are compared with what was stored.
class NoteEditorTest : public NoteFixture {};

TEST_F(NoteEditorTest, APlainNoteStoresEachChangeWhileItHasATitle) {
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);

  // Opened and left untouched: nothing is written, no card appears.
  NoteDetailScreen* screen = create(grid, "addPlainNote");
  ASSERT_TRUE(screen);
  EXPECT_EQ(title(screen), "Untitled");
  EXPECT_EQ(titleEdit(screen)->text(), "Untitled");
  leave();
  EXPECT_TRUE(framesOnDisk().empty());
  EXPECT_EQ(noteBox()->length(), 0u);
  EXPECT_EQ(grid->emptyText()->text(), "No Notes Yet");

  screen = create(grid, "addPlainNote");
  ASSERT_TRUE(screen);
  typeInto(contentEdit(screen), "a");
  // Asserted rather than expected, because lastOnDisk() returns null for an empty file and the
  // next lines dereference it.
  ASSERT_EQ(framesOnDisk().size(), 1u);
  EXPECT_EQ(lastOnDisk()->title, "Untitled");
  EXPECT_EQ(lastOnDisk()->content, "a");

  // Every keystroke of a note without a picture is a frame of its own.
  typeInto(contentEdit(screen), "bcd");
  // One frame from "a" plus one each for "b", "c" and "d" makes four.
  EXPECT_EQ(framesOnDisk().size(), 4u);
  EXPECT_EQ(lastOnDisk()->content, "abcd");

  // With the title cleared nothing is stored; a letter in the title stores both.
  titleEdit(screen)->selectAll();
  // Select-all and one Backspace empty the title in a single edit. Deleting letter by letter would
  // pass through "Untitle", "Untitl" and so on, each a title under which a frame could be stored.
  QTest::keyClick(titleEdit(screen), Qt::Key_Backspace);
  typeInto(contentEdit(screen), "e");
  EXPECT_EQ(framesOnDisk().size(), 4u);
  // The "e" typed under the empty title was held back, not lost: this one key takes the count from
  // 4 to 5, and that frame carries both "N" and "abcde".
  typeInto(titleEdit(screen), "N");
  ASSERT_EQ(framesOnDisk().size(), 5u);
  EXPECT_EQ(lastOnDisk()->title, "N");
  EXPECT_EQ(lastOnDisk()->content, "abcde");
  // The app bar keeps the title the editor opened with.
  EXPECT_EQ(title(screen), "Untitled");
  leave();
  EXPECT_EQ(cardTexts(grid), QStringList{"N | abcde"});
}

TEST_F(NoteEditorTest, ANoteWithAPictureIsWrittenOncePerSaveWindow) {
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  FilePicker::answerNext(picturePath());
  NoteDetailScreen* screen = create(grid, "addImageNote");
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->picture()->isVisible());
  EXPECT_FALSE(screen->pickButton()->isVisible());
  EXPECT_TRUE(framesOnDisk().empty());

  // Twenty keystrokes within the window: one frame, at its end.
  for (int i = 0; i < 20; ++i) {
    // The keys fall at 0, 20, ... 380 ms and the loop ends at 400 ms with the file still empty.
    // The further 100 ms bring the clock to 500, by which time the single frame must be there.
    typeInto(contentEdit(screen), "x");
    clock_.advance(20);
  }
  EXPECT_TRUE(framesOnDisk().empty());
  clock_.advance(100);
  ASSERT_EQ(framesOnDisk().size(), 1u);
  EXPECT_EQ(lastOnDisk()->content, QString(20, 'x').toStdString());
  EXPECT_EQ(lastOnDisk()->getImage(), screen->controller()->imageBytes);
  // The grid was reloaded with the written note.
  EXPECT_EQ(screen->controller()->hasPendingSave(), false);

  // Clearing the title right after typing stores the typed text first.
  typeInto(contentEdit(screen), "y");
  titleEdit(screen)->selectAll();
  QTest::keyClick(titleEdit(screen), Qt::Key_Backspace);
  // The pending "y" has to be written while the old title still stands, since an empty title
  // blocks storing. Hence frame two has "Untitled" and 21 characters.
  ASSERT_EQ(framesOnDisk().size(), 2u);
  EXPECT_EQ(lastOnDisk()->title, "Untitled");
  EXPECT_EQ(lastOnDisk()->content, QString(20, 'x').toStdString() + "y");
  // Runs out the window opened by "y": its callback must neither repeat the frame nor store the
  // note with its empty title.
  clock_.advance(500);
  EXPECT_EQ(framesOnDisk().size(), 2u);

  // Leaving with a save pending writes it.
  typeInto(titleEdit(screen), "Trip");
  typeInto(contentEdit(screen), "z");
  // The clock has not moved since "Trip" was begun, so five keystrokes in two fields are still
  // waiting and leave() turns them into one frame.
  EXPECT_EQ(framesOnDisk().size(), 2u);
  leave();
  ASSERT_EQ(framesOnDisk().size(), 3u);
  EXPECT_EQ(lastOnDisk()->title, "Trip");
  EXPECT_EQ(lastOnDisk()->content, QString(20, 'x').toStdString() + "yz");
  clock_.advance(1000);  // the window that was open ends with nothing left to write
  EXPECT_EQ(framesOnDisk().size(), 3u);
}

TEST_F(NoteEditorTest, AnImageNoteLeftInsideItsSaveWindowShowsInTheGridAcrossTabs) {
  auto* screen = open<TaskAndNotesView>("/TaskAndNotesView");
  ASSERT_TRUE(screen);
  tapTab(screen, 1);
  ASSERT_TRUE(notesTab(screen));
  FilePicker::answerNext(picturePath());
  NoteDetailScreen* note = create(notesTab(screen), "addImageNote");
  ASSERT_TRUE(note);
  typeInto(contentEdit(note), "shelf");
  // Without a save still pending here, the frame found after leave() would say nothing about
  // leaving early.
  ASSERT_TRUE(note->controller()->hasPendingSave());
  leave();  // within the window
  ASSERT_EQ(framesOnDisk().size(), 1u);
  EXPECT_EQ(cardTexts(notesTab(screen)), QStringList{"Untitled | shelf"});
  tapTab(screen, 0);
  tapTab(screen, 1);
  // The grid is fetched again through notesTab() after the switch instead of being kept in a
  // pointer, so the check holds for whichever grid page is then on top.
  EXPECT_EQ(cardTexts(notesTab(screen)), QStringList{"Untitled | shelf"});
}

// Qt labels and buttons take a single "&" as a mnemonic marker and do not draw it, so text with an
// ampersand is checked in the fields, on disk and on the cards.
TEST_F(NoteEditorTest, TheNoteFieldsAndTheSearchKeepTheAmpersand) {
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  NoteDetailScreen* screen = create(grid, "addPlainNote");
  ASSERT_TRUE(screen);
  titleEdit(screen)->selectAll();
  QTest::keyClick(titleEdit(screen), Qt::Key_Backspace);
  typeInto(titleEdit(screen), "Milk & eggs");
  typeInto(contentEdit(screen), "Bread & butter");
  EXPECT_EQ(lastOnDisk()->title, "Milk & eggs");
  EXPECT_EQ(lastOnDisk()->content, "Bread & butter");
  leave();

  screen = create(grid, "addListNote");
  ASSERT_TRUE(screen);
  typeInto(screen->itemField()->lineEdit(), "Salt & pepper");
  screen->addItemButton()->click();
  ASSERT_EQ(lastOnDisk()->getChecklistItems().size(), 1u);
  EXPECT_EQ(lastOnDisk()->getChecklistItems()[0].text, "Salt & pepper");
  leave();

  // The query spans the ampersand: "k & e" occurs in "Milk & eggs" but not in "Salt & pepper", so
  // the list note must drop out.
  typeInto(grid->searchField()->lineEdit(), "k & e");
  EXPECT_EQ(grid->searchField()->lineEdit()->text(), "k & e");
  EXPECT_EQ(cardTexts(grid), QStringList{"Milk & eggs | Bread & butter"});
}

TEST_F(NoteEditorTest, ClosingTheApplicationWritesAPendingSave) {
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  FilePicker::answerNext(picturePath());
  NoteDetailScreen* screen = create(grid, "addImageNote");
  ASSERT_TRUE(screen);
  typeInto(contentEdit(screen), "last words");
  EXPECT_TRUE(framesOnDisk().empty());
  // The signal is raised by name because application code cannot emit it directly, and the direct
  // connection type makes the call synchronous. The clock stays still, so the frame can come from
  // the quit handling alone.
  QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
  ASSERT_EQ(framesOnDisk().size(), 1u);
  EXPECT_EQ(lastOnDisk()->content, "last words");
}

TEST_F(NoteEditorTest, ThePictureButtonAndACancelledOrUnreadablePick) {
  auto note = NoteController::newNote("image");
  note->image.reset();  // an image note whose picture has gone
  noteBox()->put(vesko::Key(*note->noteId), note);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  grid->controller()->openNote(note);
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->picture()->isVisible());
  ASSERT_TRUE(screen->pickButton()->isVisible());
  // The put above has already written a frame, so the checks below count from here rather than
  // from zero.
  const std::size_t before = framesOnDisk().size();

  for (const QString& answer : {QString(), home_.path() + "/missing.png"}) {
    // An empty string in the list stands for a cancelled pick; the other answer names a file that
    // was never created.
    answer.isEmpty() ? FilePicker::cancelNext() : FilePicker::answerNext(answer);
    screen->pickButton()->click();
    // Nothing visible marks a failed pick, so the loop gives it a fixed time before checking that
    // nothing changed.
    runFor(50);
    EXPECT_FALSE(screen->controller()->imageBytes) << answer.toStdString();
    EXPECT_EQ(framesOnDisk().size(), before);
  }
  // A picked picture is written at once.
  FilePicker::answerNext(picturePath(16));
  screen->pickButton()->click();
  ASSERT_TRUE(runUntil([&] { return screen->picture()->isVisible(); }));
  // The test clock has not been advanced, so a picture waiting for a save window would leave the
  // count at its old value.
  ASSERT_EQ(framesOnDisk().size(), before + 1);
  EXPECT_TRUE(lastOnDisk()->image);
}

TEST_F(NoteEditorTest, TheChecklistKeepsUntickedEntriesFirstInTheirOrder) {
  auto note = storeNote("list", "Shopping");
  // The ticked entry is deliberately stored first. Opening must show it as stored, "A+ B"; the
  // entries are regrouped at the first change.
  note->checklist = vesko::List{vesko::Map{{"text", "A"}, {"isChecked", true}},
                                vesko::Map{{"text", "B"}, {"isChecked", false}}};
  noteBox()->put(vesko::Key(*note->noteId), note);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  EXPECT_EQ(cardTexts(grid), QStringList{"Shopping | [x] A | [ ] B"});
  grid->shownCards().front()->tapped();
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  // Reads the rows afresh on each call and marks a ticked entry with "+", so "C A B+" means B
  // alone is ticked.
  const auto order = [&] {
    QStringList texts;
    for (QWidget* row : screen->checklistRows()) {
      texts << row->findChild<QLabel*>("noteItemText")->text() +
                   (row->findChild<QCheckBox*>()->isChecked() ? "+" : "");
    }
    return texts.join(" ");
  };
  // Finds a row by its text at the moment of use, as an entry's position shifts with every tick;
  // null if no row has that text.
  const auto rowOf = [&](const QString& text) -> QWidget* {
    for (QWidget* row : screen->checklistRows()) {
      if (row->findChild<QLabel*>("noteItemText")->text() == text) {
        return row;
      }
    }
    return nullptr;
  };
  EXPECT_EQ(order(), "A+ B");

  // An empty field adds nothing, by Enter or by "+".
  const std::size_t before = framesOnDisk().size();
  QTest::keyClick(screen->itemField()->lineEdit(), Qt::Key_Return);
  screen->addItemButton()->click();
  EXPECT_EQ(order(), "A+ B");
  EXPECT_EQ(framesOnDisk().size(), before);

  typeInto(screen->itemField()->lineEdit(), "C");
  QTest::keyClick(screen->itemField()->lineEdit(), Qt::Key_Return);
  // Adding C regroups the list: unticked B and C come first, ticked A goes last.
  EXPECT_EQ(order(), "B C A+");
  EXPECT_EQ(screen->itemField()->lineEdit()->text(), "");
  rowOf("A")->findChild<QCheckBox*>()->click();
  EXPECT_EQ(order(), "B C A");
  // Ticking B moves it behind the unticked entries, giving "C A B+". D, added next, goes after the
  // last unticked entry but before B: "C A D B+".
  rowOf("B")->findChild<QCheckBox*>()->click();
  EXPECT_EQ(order(), "C A B+");
  typeInto(screen->itemField()->lineEdit(), "D");
  screen->addItemButton()->click();
  EXPECT_EQ(order(), "C A D B+");
  const std::vector<ChecklistItem> onDisk = lastOnDisk()->getChecklistItems();
  ASSERT_EQ(onDisk.size(), 4u);
  EXPECT_EQ(onDisk[0].text + onDisk[1].text + onDisk[2].text + onDisk[3].text, "CADB");
  EXPECT_TRUE(onDisk[3].isChecked);
  leave();
  EXPECT_EQ(cardTexts(grid), QStringList{"Shopping | [ ] C | [ ] A | [ ] D | [x] B"});
}

TEST_F(NoteEditorTest, DeletingTheOnlyEntryStoresAnEmptyChecklist) {
  auto note = storeNote("list", "One");
  note->checklist = vesko::List{vesko::Map{{"text", "only"}, {"isChecked", false}}};
  noteBox()->put(vesko::Key(*note->noteId), note);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  grid->controller()->openNote(note);
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->checklistRows().size(), 1);
  screen->checklistRows().front()->findChild<QToolButton*>("noteItemDelete")->click();
  EXPECT_TRUE(screen->checklistRows().isEmpty());
  // An emptied checklist must be stored as present with no entries, which differs from a note that
  // has no checklist at all; the first check also guards the dereference after it.
  ASSERT_TRUE(lastOnDisk()->checklist);
  EXPECT_TRUE(lastOnDisk()->checklist->empty());
  leave();
  // With no entries the card is expected to show this text alone, without the title "One".
  EXPECT_EQ(cardTexts(grid), QStringList{"No items"});
}

TEST_F(NoteEditorTest, TextDirectionFollowsArabicLettersAndTheBarKeepsTheOpeningTitle) {
  // A single Arabic word among Latin ones is enough for right-to-left; Latin letters with digits,
  // and an empty title, give left-to-right.
  const struct {
    const char* title;
    Qt::LayoutDirection direction;
  } cases[] = {
      {"Visit \u0645\u0633\u062A\u0634\u0641\u0649 today", Qt::RightToLeft},
      {"Room 12 at 9", Qt::LeftToRight},
      {"", Qt::LeftToRight},
  };
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  NoteDetailScreen* screen = create(grid, "addPlainNote");
  ASSERT_TRUE(screen);
  for (const auto& each : cases) {
    // All cases share one editor, so the title is cleared first. The order matters too: the second
    // case shows the direction turning back after the Arabic one.
    titleEdit(screen)->selectAll();
    QTest::keyClick(titleEdit(screen), Qt::Key_Backspace);
    typeInto(titleEdit(screen), QString::fromUtf8(each.title));
    EXPECT_EQ(screen->titleField()->textDirection(), each.direction) << each.title;
    EXPECT_EQ(titleEdit(screen)->layoutDirection(), each.direction) << each.title;
  }
  EXPECT_EQ(title(screen), "Untitled");
  leave();

  // A stored note with an empty title opens as "No Title".
  auto untitled = storeNote("note", "", "text");
  // storeNote() puts the note straight into the box, past the grid's controller, so the grid loads
  // again before opening it.
  grid->controller()->loadNotes();
  grid->controller()->openNote(untitled);
  screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_EQ(title(screen), "No Title");
  EXPECT_TRUE(screen->appBar()->actionWidgets().isEmpty());
}

}  // namespace
