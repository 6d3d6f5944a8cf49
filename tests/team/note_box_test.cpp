// The user's own boxes when their files hold damage or what the notes
// cannot read, and the pictures a note refuses: what the notes and tasks
// screens say, what they show, and that the files keep what they held.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <vector>

#include "box_files.h"
#include "note_fixture.h"
#include "picture_files.h"
#include "request_reads.h"
#include "vesko/crc32.h"
#include "view/note_task/task_card.h"
#include "view/note_task/tasks_page_view.h"
#include "widgets/event_calendar.h"

namespace {

class NoteBoxTest : public NoteFixture {
 protected:
  // The names on the task cards the calendar shows, in order.
  static QStringList taskNames(TasksPageView* page) {
    QStringList names;
    for (QWidget* widget : page->calendar()->itemWidgets()) {
      if (auto* card = qobject_cast<TaskCard*>(widget)) {
        names << card->name();
      }
    }
    return names;
  }
  // "+", then one of its actions.
  static void press(NotesScreen* grid, const char* action) {
    grid->addButton()->mainButton()->click();
    grid->findChild<QToolButton*>(action)->click();
    runFor(100);
  }
};

// Three records, one frame each, some of them damaged: the screen shows every
// other record and says, once, how many could not be read.
TEST_F(NoteBoxTest, ADamagedBoxIsToldOnceWithItsCountAndItsScreenShowsEveryOtherRecord) {
  const struct {
    const char* things;
    std::vector<int> damagedFrames;
    QStringList shown;
    QString told;
  } cases[] = {{"notes", {1}, {"C", "A"}, "1 saved note could not be read."},
               {"notes", {0, 2}, {"B"}, "2 saved notes could not be read."},
               {"tasks", {0}, {"Task B", "Task C"}, "1 saved task could not be read."},
               {"tasks", {1}, {"Task A", "Task C"}, "1 saved task could not be read."}};
  for (const auto& c : cases) {
    const bool notes = QString::fromLatin1(c.things) == "notes";
    SCOPED_TRACE(c.told.toStdString());
    const char* name = notes ? NoteController::kBoxName : task_record::kBoxName;
    const QString path =
        QString::fromStdString(notes ? noteBox()->path() : task_record::openTaskBox()->path());
    std::vector<qint64> starts{0};
    for (int i = 0; i < 3; ++i) {
      const QString letter(QChar('A' + i));
      if (notes) {
        storeNote("note", letter.toStdString(), "", i);
      } else {
        task_record::openTaskBox()->add(
            task_record::make(i + 1, "Task " + letter, "",
                              QDateTime(QDate::currentDate(), QTime(23, i)), 0xFFF1CCB3));
      }
      starts.push_back(QFileInfo(path).size());
    }
    closeBoxIfOpen(name);
    const QByteArray whole = fileBytes(path);
    QByteArray damaged = whole;
    QByteArray kept;
    for (int k = 0; k < 3; ++k) {
      const bool hit =
          std::find(c.damagedFrames.begin(), c.damagedFrames.end(), k) != c.damagedFrames.end();
      if (hit) {
        damaged[(starts[k] + starts[k + 1]) / 2] ^= 0x08;
      } else {
        kept += whole.mid(starts[k], starts[k + 1] - starts[k]);
      }
    }
    ASSERT_TRUE(writeFileBytes(path, damaged));

    const auto openScreen = [&]() -> QWidget* {
      return notes ? static_cast<QWidget*>(openGrid())
                   : static_cast<QWidget*>(open<TasksPageView>("/tasks"));
    };
    const auto shown = [&](QWidget* screen) {
      return notes ? cardTexts(static_cast<NotesScreen*>(screen))
                   : taskNames(static_cast<TasksPageView*>(screen));
    };
    QWidget* screen = openScreen();
    ASSERT_TRUE(screen);
    // The copy's file by its name: the dialog shows no folder of the machine.
    const QString told = c.told + " A copy of the damaged file was kept as " +
                         QFileInfo(path).fileName() + ".damaged.";
    EXPECT_TRUE(dialogShows(told)) << dialogTexts().toStdString();
    EXPECT_FALSE(dialogTexts().contains(QFileInfo(path).absolutePath()));
    EXPECT_EQ(fileBytes(path + ".damaged"), damaged);
    EXPECT_EQ(fileBytes(path), kept) << "rewritten from the whole frames";
    backWith();
    ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == screen; }));
    EXPECT_EQ(shown(screen), c.shown);

    // Told once: the screen opened again says nothing.
    backWith();
    screen = openScreen();
    ASSERT_TRUE(screen);
    runFor(300);
    EXPECT_FALSE(navigator_->isDialogOnTop()) << dialogTexts().toStdString();
    EXPECT_EQ(shown(screen), c.shown);
    backWith();
    vesko::Vesko().deleteBoxFromDisk(name);
    EXPECT_FALSE(QFile::exists(path + ".damaged")) << "gone with its box";
  }
}

// Four notes, the second with a picture (kept as one number per byte, some megabytes of
// frame), its frame damaged: the three others are shown, and the dialog counts the notes that
// could not be read, not the frames.
TEST_F(NoteBoxTest, DamageInsideAPictureCostsOnlyItsNote) {
  const QString noise = home_.path() + "/noise.png";
  ASSERT_TRUE(picture_files::noise(noise, {400, 400}));
  const QByteArray png = fileBytes(noise);
  ASSERT_GT(png.size(), 300'000);
  const QString path = QString::fromStdString(noteBox()->path());
  const QString copy =
      " A copy of the damaged file was kept as " + QFileInfo(path).fileName() + ".damaged.";
  // Where the picture note's last frame lies in the file.
  struct Frame {
    qint64 start = 0;
    qint64 end = 0;
  };
  const struct {
    const char* damage;
    bool twoVersions;  // the picture note was stored twice, its later version is damaged
    std::function<void(QByteArray&, const Frame&)> apply;
    QStringList shown;
    QString told;
  } cases[] = {
      {"64 bytes in the middle of the picture",
       false,
       [](QByteArray& b, const Frame& f) {
         for (qint64 i = (f.start + f.end) / 2 - 32; i < (f.start + f.end) / 2 + 32; ++i) {
           b[i] = static_cast<char>(b[i] ^ 0x5A);
         }
       },
       {"Fourth", "Third", "First"},
       "1 saved note could not be read."},
      {"64 bytes over the start of its frame",
       false,
       [](QByteArray& b, const Frame& f) { b.replace(f.start, 64, QByteArray(64, '\xFF')); },
       {"Fourth", "Third", "First"},
       "Some saved notes could not be read."},
      {"the middle of its later version",
       true,
       [](QByteArray& b, const Frame& f) {
         b[(f.start + f.end) / 2] = static_cast<char>(b[(f.start + f.end) / 2] ^ 0x5A);
       },
       {"Fourth", "Third", "Picture", "First"},
       "1 saved note could not be read."},
  };
  const auto size = [&] { return QFileInfo(path).size(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    storeNote("note", "First", "", 1);
    auto picture = NoteController::newNote("image", png);
    picture->title = c.twoVersions ? "Picture" : "Second";
    picture->date = vesko::DateTime(1'770'000'000'000 + 2 * 60'000LL);
    Frame frame{size(), 0};
    noteBox()->put(vesko::Key(*picture->noteId), picture);
    if (c.twoVersions) {
      picture->title = "Picture, renamed";
      frame.start = size();
      noteBox()->put(vesko::Key(*picture->noteId), picture);
    }
    frame.end = size();
    storeNote("note", "Third", "", 3);
    storeNote("note", "Fourth", "", 4);
    closeBoxIfOpen(NoteController::kBoxName);
    QByteArray damaged = fileBytes(path);
    c.apply(damaged, frame);
    ASSERT_TRUE(writeFileBytes(path, damaged));

    NotesScreen* grid = openGrid();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(dialogShows(c.told + copy)) << dialogTexts().toStdString();
    backWith();
    ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == grid; }));
    QStringList titles;
    for (const QString& card : cardTexts(grid)) {
      titles << card.section(" | ", 0, 0);
    }
    EXPECT_EQ(titles, c.shown);
    backWith();
    vesko::Vesko().deleteBoxFromDisk(NoteController::kBoxName);
  }
}

TEST_F(NoteBoxTest, ANotesBoxThatCannotBeReadOpensEmptySaysSoAndRefusesNewNotes) {
  const QString path = QString::fromStdString(noteBox()->path());
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"a record of another type",
       [] {
         storeNote("note", "Kept");
         closeBoxIfOpen(NoteController::kBoxName);
         auto box = vesko::Vesko().openBox<vesko::Value>(NoteController::kBoxName);
         box->put(vesko::Key("stray"), vesko::Value("not a note"));
         box->close();
       }},
      {"a frame that cannot be decoded",
       [&path] {
         closeBoxIfOpen(NoteController::kBoxName);
         // A whole frame (its check sum holds) with the unused tag 13.
         std::vector<std::uint8_t> frame{12, 0, 0, 0, 1, 1, 'x', 13};
         const std::uint32_t crc = vesko::Crc32::compute(frame);
         for (int i = 0; i < 4; ++i) {
           frame.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
         }
         ASSERT_TRUE(writeFileBytes(path, QByteArray(reinterpret_cast<const char*>(frame.data()),
                                                     static_cast<qsizetype>(frame.size()))));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    const QByteArray before = fileBytes(path);
    NotesScreen* grid = openGrid();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(dialogShows("The saved notes cannot be read.")) << dialogTexts().toStdString();
    backWith();
    ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == grid; }));
    EXPECT_TRUE(grid->emptyText()->isVisibleTo(grid));
    EXPECT_EQ(grid->emptyText()->text(), "No Notes Yet");

    // A new note, of any kind, is refused before anything is typed or picked.
    for (const char* action : {"addPlainNote", "addListNote", "addImageNote"}) {
      press(grid, action);
      EXPECT_EQ(takeSnackbars(), QStringList{"Failed: The note cannot be saved."}) << action;
      EXPECT_EQ(navigator_->topPage(), grid) << action;
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + ".damaged"));
    backWith();
    vesko::Vesko().deleteBoxFromDisk(NoteController::kBoxName);
  }
}

TEST_F(NoteBoxTest, APictureThatIsNoImageOrTooLargeIsRefusedAndStoresNothing) {
  const QString text = home_.path() + "/shopping.txt";
  ASSERT_TRUE(writeFileBytes(text, "Milk and eggs\n"));
  const QString fake = home_.path() + "/fake.png";
  ASSERT_TRUE(writeFileBytes(fake, "not a picture at all"));
  const QString large = home_.path() + "/large.png";
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A sparse file: its size is what is refused, before a byte is read.
    ASSERT_TRUE(file.resize(30LL * 1024 * 1024));
  }
  const struct {
    QString path;
    QString told;
  } cases[] = {{text, "Failed: The file is not a readable image."},
               {fake, "Failed: The file is not a readable image."},
               {large, "Failed: The size of the image should be less than 20 MB."}};

  auto missing = NoteController::newNote("image");
  missing->image.reset();  // an image note whose picture has gone
  noteBox()->put(vesko::Key(*missing->noteId), missing);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  const QByteArray before = fileBytes(QString::fromStdString(noteBox()->path()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // From the grid: no note, no editor.
    FilePicker::answerNext(c.path);
    press(grid, "addImageNote");
    // The picture is read off the UI thread: its refusal comes later.
    runUntil([] { return OverlayHost::instance().hasSnackbar(); });
    EXPECT_EQ(takeSnackbars(), QStringList{c.told});
    EXPECT_EQ(navigator_->topPage(), grid);
    // From the editor of a note without its picture: the note stays as it was.
    grid->controller()->openNote(missing);
    NoteDetailScreen* screen = editor();
    ASSERT_TRUE(screen);
    FilePicker::answerNext(c.path);
    screen->pickButton()->click();
    runUntil([] { return OverlayHost::instance().hasSnackbar(); });
    EXPECT_EQ(takeSnackbars(), QStringList{c.told});
    EXPECT_FALSE(screen->controller()->imageBytes);
    EXPECT_TRUE(screen->pickButton()->isVisible());
    leave();
  }
  EXPECT_EQ(fileBytes(QString::fromStdString(noteBox()->path())), before);
  EXPECT_FALSE(missing->image);

  // The picker offers pictures only.
  press(grid, "addImageNote");
  QFileDialog* dialog = nullptr;
  ASSERT_TRUE(runUntil([&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if ((dialog = qobject_cast<QFileDialog*>(widget)) && dialog->isVisible()) {
        return true;
      }
    }
    return false;
  }));
  EXPECT_EQ(dialog->nameFilters(), QStringList{"Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"});
  dialog->reject();
  runFor(100);
  EXPECT_EQ(navigator_->topPage(), grid);
}

}  // namespace
