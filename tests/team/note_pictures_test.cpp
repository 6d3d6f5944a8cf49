// Pictures of notes: a camera-sized photo and a huge PNG show on their card
// and in the editor at the size they are shown; a picture whose data does
// not decode is refused at either pick and nothing is stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtMath>
#include <atomic>
#include <memory>

#include "held_decoding.h"
#include "huge_picture.h"
#include "note_fixture.h"
#include "picture_files.h"
#include "screen_reads.h"
#include "state/overlay.h"
#include "widgets/picture_decoder.h"
#include "window_clicks.h"

namespace {

class NotePicturesTest : public NoteFixture {
 protected:
  // A PNG of noise cut after half its bytes: its header reads, its data does not.
  QString cutPng() {
    const QString whole = home_.path() + "/whole.png";
    EXPECT_TRUE(picture_files::noise(whole, {64, 64}));
    QFile in(whole);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = home_.path() + "/cut.png";
    QFile out(cut);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    return cut;
  }
  static const QString kUnreadable;
};

const QString NotePicturesTest::kUnreadable = QStringLiteral("The file is not a readable image.");

TEST_F(NotePicturesTest, ACutPictureIsRefusedAtEitherPickAndNothingIsStored) {
  const QString cut = cutPng();
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  const std::size_t before = framesOnDisk().size();

  // From the grid's "Image": no editor opens.
  FilePicker::answerNext(cut);
  grid->addButton()->mainButton()->click();
  grid->findChild<QToolButton*>("addImageNote")->click();
  EXPECT_TRUE(runUntil([] { return snackMessage() == kUnreadable; }))
      << snackMessage().toStdString();
  EXPECT_FALSE(qobject_cast<NoteDetailScreen*>(navigator_->topPage()));
  EXPECT_FALSE(grid->controller()->pickedImage);
  OverlayHost::instance().clear();

  // From the editor of an image note without its picture: the note stays without one.
  auto note = NoteController::newNote("image");
  note->image.reset();
  grid->controller()->openNote(note);
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  FilePicker::answerNext(cut);
  QTest::mouseClick(screen->pickButton(), Qt::LeftButton);
  EXPECT_TRUE(runUntil([] { return snackMessage() == kUnreadable; }))
      << snackMessage().toStdString();
  EXPECT_FALSE(screen->controller()->imageBytes);
  EXPECT_FALSE(note->image);
  EXPECT_TRUE(screen->pickButton()->isVisible());
  EXPECT_EQ(framesOnDisk().size(), before);
}

TEST_F(NotePicturesTest, CameraSizedPicturesShowOnTheirCardAndInTheEditorAtTheirShownSize) {
  const QString jpeg = home_.path() + "/camera.jpg";
  ASSERT_TRUE(picture_files::colourJpeg(jpeg, {8000, 6000}));
  QFile jpegFile(jpeg);
  ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
  const struct {
    const char* name;
    QByteArray bytes;
    QSize natural;
  } cases[] = {
      {"an 8000 x 6000 camera JPEG", jpegFile.readAll(), {8000, 6000}},
      {"a 12000 x 12000 PNG", hugePalettePng(12000), {12000, 12000}},
  };
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto note = NoteController::newNote("image", c.bytes);
    note->title = c.name;
    noteBox()->put(vesko::Key(*note->noteId), note);
    grid->controller()->loadNotes();
    NoteCard* card = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
          for (NoteCard* each : grid->shownCards()) {
            if (each->note() && each->note()->noteId == note->noteId && !each->picture().isNull()) {
              card = each;
            }
          }
          return card != nullptr;
        },
        60000));
    EXPECT_FALSE(card->pictureFailed());
    const qreal ratio = card->devicePixelRatioF();
    // Covering the card's widest picture band (800 x 120), never larger.
    const QSize kept = card->picture().size();
    EXPECT_LE(kept.width(), qCeil(800 * ratio) + 1);
    EXPECT_TRUE(kept.width() <= qCeil(800 * ratio) + 1 && kept.height() >= qFloor(120 * ratio));
    EXPECT_NEAR(double(kept.width()) / kept.height(),
                double(c.natural.width()) / c.natural.height(), 0.02);

    grid->controller()->openNote(note);
    NoteDetailScreen* screen = editor();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(runUntil([&] { return !screen->picture()->pixmap().isNull(); }, 60000));
    const QPixmap shown = screen->picture()->pixmap();
    EXPECT_TRUE(screen->picture()->text().isEmpty());
    // Whole within the page's width and 240 high, in its own proportions.
    EXPECT_LE(shown.height(), qCeil(240 * ratio));
    EXPECT_LE(shown.width(), qCeil(screen->width() * ratio));
    EXPECT_NEAR(double(shown.width()) / shown.height(),
                double(c.natural.width()) / c.natural.height(), 0.02);
    leave();
    grid->controller()->deleteNote(note);
  }
}

// A big picture first showed 100 x 75 and grew to 320 x 240 once decoded:
// every field below moved down 160 px, a click aimed at the title landed on
// the picture and what was typed next went nowhere. The picture's box has its
// shown size from the picture's header before the picture comes.
TEST_F(NotePicturesTest, TheTitleStaysUnderThePointerWhileABigPictureDecodes) {
  const QString path = home_.path() + "/wide.jpg";
  ASSERT_TRUE(picture_files::colourJpeg(path, {4000, 3000}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  auto note = NoteController::newNote("image", file.readAll());
  note->title = "Shelf";
  noteBox()->put(vesko::Key(*note->noteId), note);
  NotesScreen* grid = openGrid();
  ASSERT_TRUE(grid);

  // Every picture waits, undecoded, until release().
  HeldDecoding held([](std::function<void()> work) { PictureDecoder::runInTurn(std::move(work)); });
  grid->controller()->openNote(note);
  NoteDetailScreen* screen = editor();
  ASSERT_TRUE(screen);
  QWidget* window = screen->window();
  ASSERT_TRUE(waitForAnimations(window)) << "the editor has come in";
  runFor(50);
  ASSERT_TRUE(screen->picture()->pixmap().isNull()) << "the picture is held";
  // A 4:3 picture in the page's width, at most 240 high.
  const int width = std::max(100, screen->findChild<QWidget*>("notePage")->width() - 16);
  EXPECT_EQ(screen->picture()->height(), std::min(240, width * 3 / 4));
  const QPoint title = titleEdit(screen)->mapTo(window, titleEdit(screen)->rect().center());

  held.release();
  // Every picture asked for so far is decoded once this has run.
  auto drained = std::make_shared<std::atomic_bool>(false);
  PictureDecoder::runInTurn([drained] { drained->store(true); });
  ASSERT_TRUE(
      runUntil([&] { return drained->load() && !screen->picture()->pixmap().isNull(); }, 30000));
  runFor(50);
  const QPixmap shown = screen->picture()->pixmap();
  EXPECT_EQ(qRound(shown.height() / shown.devicePixelRatio()), screen->picture()->height())
      << "the picture fills the box it was given";
  EXPECT_EQ(titleEdit(screen)->mapTo(window, titleEdit(screen)->rect().center()), title);

  // The click where the title was before the picture came reaches the title.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, title);
  runFor(20);
  ASSERT_EQ(QApplication::focusWidget(), titleEdit(screen));
  QTest::keyClicks(QApplication::focusWidget(), " top");
  EXPECT_EQ(titleEdit(screen)->text(), "Shelf top");
  leave();
}

}  // namespace
