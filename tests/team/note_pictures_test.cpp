// Pictures of notes: a camera-sized photo and a huge PNG show on their card
// and in the editor at the size they are shown; a picture whose data does
// not decode is refused at either pick and nothing is stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtMath>

#include "huge_picture.h"
#include "note_fixture.h"
#include "picture_files.h"
#include "screen_reads.h"
#include "state/overlay.h"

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

}  // namespace
