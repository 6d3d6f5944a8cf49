// The personal notes end to end: the real bundle against the sandbox under a
// private X server. The demo representative opens ToDo, then Notes, makes a
// list note of three entries with one ticked, a plain note and an image note
// from a PNG, saves a colour on one note and cancels one on another, deletes
// a note, and quits right after typing into a last note: after a restart
// every note and every letter is there. Pictures of the grid in two and one
// columns, the unfolded "+", the editor in each layout and the colour dialog
// in both themes go to build/screenshots/. A box file damaged in one frame
// between two runs, among text notes or inside a picture: the second run
// tells the user how many notes could not be read, keeps the whole file aside
// and shows every other note.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <vector>

#include "e2e_session.h"
#include "file_bytes.h"
#include "picture_files.h"

namespace {

class NoteE2e : public BundleTest {
 protected:
  static bool openNotes(App& app) {
    if (!leadsTo(app, "tap ToDo", "/TaskAndNotesView")) {
      return false;
    }
    EXPECT_TRUE(app.settle());
    EXPECT_EQ(app.reply("tab Notes", "tab"), "Notes");
    return askUntil([&] { return app.reply("notecards", "notecards") != "none"; });
  }
  // "+", then one of its actions; true once the editor of that type is on top.
  static bool create(App& app, const char* action, const QString& type) {
    app.send("click addNoteButton");
    EXPECT_TRUE(app.settle());  // "+" has unfolded
    app.send(QStringLiteral("click ") + action);
    return askUntil([&] { return app.reply("noteeditor", "noteeditor").startsWith(type + " "); }) &&
           app.settle();
  }
  static void leave(App& app) {
    app.send("back");
    EXPECT_TRUE(askUntil([&] { return app.reply("noteeditor", "noteeditor") == "none"; }));
    EXPECT_TRUE(app.settle());
  }
  static QString cards(App& app) { return app.reply("notecards", "notecards"); }
  // The cards once `holds` is true of them (the last ones when never).
  static QString cardsWhen(App& app, const std::function<bool(const QString&)>& holds) {
    return answerWhen([&] { return cards(app); }, holds);
  }
  // A plain note titled `title` and holding `content`, made by taps on "+" and "Note".
  static bool writeNote(App& app, const QString& title, const QString& content) {
    app.send("tap addNoteButton");
    EXPECT_TRUE(app.settle());  // "+" has unfolded
    app.send("tap addPlainNote");
    if (!askUntil([&] { return app.reply("noteeditor", "noteeditor").startsWith("note "); })) {
      return false;
    }
    EXPECT_TRUE(app.settle());
    app.send("type noteTitle " + title);
    app.send("notetype noteContent " + content);
    leave(app);
    return true;
  }
  QString boxFile() const { return QDir(home_.path()).filePath("Documents/notebox.vesko"); }
};

// A note of a camera's 8000 x 6000 photo: picked, its picture shown in the
// editor and on its card (at the size each shows it), pictured in both themes.
TEST_F(NoteE2e, ANoteOfACameraSizedPhotoShowsItsPicture) {
  const QString photo = home_.path() + "/camera.jpg";
  ASSERT_TRUE(picture_files::colourJpeg(photo, {8000, 6000}));
  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
  EXPECT_EQ(app->reply("filepick " + photo, "pick ready"), "");
  ASSERT_TRUE(create(*app, "addImageNote", "image")) << app->err().toStdString();
  app->send("type noteTitle Camera");
  app->send("notetype noteContent The shelf at the pharmacy");
  const auto picture = [&] { return app->reply("notepicture Camera", "notepicture"); };
  QString shown = answerWhen(picture, [](const QString& s) { return !s.endsWith("editor none"); });
  EXPECT_FALSE(shown.endsWith("editor none")) << shown.toStdString();
  grabBoth(*app, "note_photo_editor");
  leave(*app);
  shown = answerWhen(picture, [](const QString& s) { return !s.startsWith("card none"); });
  EXPECT_FALSE(shown.startsWith("card none")) << shown.toStdString();
  grabBoth(*app, "note_photo_grid");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(NoteE2e, NotesAreMadeColouredDeletedAndKeptAcrossARestart) {
  QImage picture(240, 160, QImage::Format_RGB32);
  picture.fill(QColor(0x4D, 0x8F, 0xC9));
  const QString png = home_.path() + "/shelf.png";
  ASSERT_TRUE(picture.save(png));

  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
  EXPECT_EQ(cards(*app), "");

  // The unfolded "+".
  app->send("click addNoteButton");
  grabBoth(*app, "notes_plus");
  app->send("click addNoteButton");
  EXPECT_TRUE(app->settle());  // folded again

  // A list: a title, three entries, the second ticked; the card shows them sorted.
  ASSERT_TRUE(create(*app, "addListNote", "list")) << app->err().toStdString();
  app->send("type noteTitle Pharmacy run");
  for (const char* entry : {"Gloves", "Masks", "Syringes"}) {
    app->send(QStringLiteral("type noteItem ") + entry);
    app->send("click noteAddItem");
  }
  EXPECT_EQ(app->reply("notecheck Masks", "notechecked"), "Masks");
  grabBoth(*app, "note_editor_list");
  leave(*app);
  const QString list = "Pharmacy run | [ ] Gloves | [ ] Syringes | [x] Masks @none";
  EXPECT_EQ(answerOnce([&] { return cards(*app); }, list), list);

  ASSERT_TRUE(create(*app, "addPlainNote", "note"));
  app->send("type noteTitle Visit plan");
  app->send("notetype noteContent Ask Dr. Ali about the new samples.");
  grabBoth(*app, "note_editor_note");
  leave(*app);

  EXPECT_EQ(app->reply("filepick " + png, "pick ready"), "");
  ASSERT_TRUE(create(*app, "addImageNote", "image"));
  app->send("type noteTitle Shelf");
  app->send("notetype noteContent The new display");
  grabBoth(*app, "note_editor_image");
  leave(*app);
  const QString three = cardsWhen(*app, [](const QString& shown) {
    return shown.startsWith("Shelf | The new display @none || Visit plan | Ask Dr. Ali");
  });
  EXPECT_TRUE(three.startsWith("Shelf | The new display @none || Visit plan | Ask Dr. Ali"))
      << three.toStdString();

  // A colour saved, and one cancelled that does not stay.
  grabDialogBoth(*app, "note_color", "notemenu Visit plan Change Color", "Pick Color",
                 "click noteColorCancel");
  EXPECT_EQ(app->reply("notemenu Visit plan Change Color", "notemenu"), "Change Color");
  ASSERT_TRUE(app->dialogShows("Pick Color"));
  EXPECT_EQ(app->reply("notecolor #ffffcc80", "notecolor"), "#ffffcc80");
  app->send("click noteColorSave");
  EXPECT_TRUE(app->dialogGone("Pick Color"));
  EXPECT_EQ(app->reply("notemenu Pharmacy run Change Color", "notemenu"), "Change Color");
  ASSERT_TRUE(app->dialogShows("Pick Color"));
  EXPECT_EQ(app->reply("notecolor #ff4caf50", "notecolor"), "#ff4caf50");
  EXPECT_TRUE(cards(*app).contains("[x] Masks @ff4caf50"));  // shown while picked
  app->send("click noteColorCancel");
  EXPECT_TRUE(app->dialogGone("Pick Color"));
  QString shown = cardsWhen(*app, [](const QString& cards) {
    return cards.contains("Ask Dr. Ali about the new samples. @ffffcc80");
  });
  EXPECT_TRUE(shown.contains("Ask Dr. Ali about the new samples. @ffffcc80"))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains("[x] Masks @none")) << shown.toStdString();

  // The grid in two columns, then one, in both themes.
  EXPECT_EQ(app->reply("notecolumns", "notecolumns"), "2");
  grabBoth(*app, "notes_grid_two");
  const auto columns = [&] { return app->reply("notecolumns", "notecolumns"); };
  app->send("click noteColumns");
  EXPECT_EQ(answerOnce(columns, "1"), "1");
  grabBoth(*app, "notes_grid_one");
  app->send("click noteColumns");
  EXPECT_EQ(answerOnce(columns, "2"), "2");

  // A note deleted.
  ASSERT_TRUE(create(*app, "addPlainNote", "note"));
  app->send("type noteTitle Scratch");
  leave(*app);
  EXPECT_TRUE(cardsWhen(*app, [](const QString& shown) {
                return shown.startsWith("Scratch @none || Shelf");
              }).startsWith("Scratch @none || Shelf"));
  EXPECT_EQ(app->reply("notemenu Scratch Delete Note", "notemenu"), "Delete Note");
  EXPECT_FALSE(cardsWhen(*app, [](const QString& shown) {
                 return !shown.contains("Scratch");
               }).contains("Scratch"));

  // A last note, and the application quit right after its last keystroke.
  ASSERT_TRUE(create(*app, "addPlainNote", "note"));
  app->send("type noteTitle Last");
  app->send("notetype noteContent every letter counts");
  EXPECT_EQ(app->quit(), 0);

  app = startApp();
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
  shown = cards(*app);
  EXPECT_TRUE(shown.startsWith("Last | every letter counts @none || Shelf | The new display @none"))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains("Visit plan | Ask Dr. Ali about the new samples. @ffffcc80"));
  EXPECT_TRUE(shown.endsWith("Pharmacy run | [ ] Gloves | [ ] Syringes | [x] Masks @none"));
  // After a restart and in the dark theme.
  grabBoth(*app, "notes_grid_return");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(NoteE2e, ABoxFileDamagedInAMiddleFrameBetweenTwoRunsKeepsTheNotesAfterIt) {
  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
  for (const char* title : {"Alpha", "Beta", "Gamma"}) {
    ASSERT_TRUE(writeNote(*app, title, "on the shelf")) << title;
  }
  EXPECT_TRUE(cards(*app).startsWith("Gamma | on the shelf")) << cards(*app).toStdString();
  EXPECT_EQ(app->quit(), 0);

  // One bit flipped in the last frame of the note "Beta", as a failing disk does: a frame in
  // the middle of the file, every frame of "Gamma" after it. The frames of one note begin with
  // the same key (a text key: tag 1, its length, the note's id).
  QByteArray damaged = fileBytes(boxFile());
  struct Frame {
    qsizetype at;
    quint32 length;
    QByteArray key;
  };
  std::vector<Frame> frames;
  for (qsizetype at = 0; at + 6 <= damaged.size();) {
    const auto* p = reinterpret_cast<const uchar*>(damaged.constData() + at);
    const quint32 length = p[0] | p[1] << 8 | p[2] << 16 | static_cast<quint32>(p[3]) << 24;
    ASSERT_GE(length, 8u);
    frames.push_back({at, length, damaged.mid(at + 4, 2 + p[5])});
    at += length;
  }
  const auto keyOf = [&](const char* title) {
    for (const Frame& f : frames) {
      if (damaged.mid(f.at, f.length).contains(title)) {
        return f.key;
      }
    }
    return QByteArray();
  };
  const QByteArray beta = keyOf("Beta");
  const QByteArray gamma = keyOf("Gamma");
  ASSERT_FALSE(beta.isEmpty());
  const auto last =
      std::find_if(frames.rbegin(), frames.rend(), [&](const Frame& f) { return f.key == beta; });
  ASSERT_TRUE(std::any_of(last.base(), frames.end(), [&](const Frame& f) {
    return f.key == gamma;
  })) << "frames of a later note follow";
  damaged[last->at + last->length / 2] ^= 0x04;
  ASSERT_TRUE(writeFileBytes(boxFile(), damaged));

  const QString told =
      "1 saved note could not be read. A copy of the damaged file was kept as "
      "notebox.vesko.damaged.";
  // The second run, in each theme: the damaged file is put back for the dark one.
  for (const QString theme : {"light", "dark"}) {
    SCOPED_TRACE(theme.toStdString());
    app = startApp();
    ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
    setTheme(*app, theme);
    ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
    ASSERT_TRUE(app->dialogShows(told)) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    runFor(700);  // for the picture only: the dialog's header has drawn itself in
    EXPECT_TRUE(app->grab("notes_damaged_" + theme + ".png"));
    EXPECT_EQ(fileBytes(boxFile() + ".damaged"), damaged);
    // Rewritten, as a compaction does, from the frames that were read.
    const QByteArray rewritten = fileBytes(boxFile());
    EXPECT_LT(rewritten.size(), damaged.size());
    EXPECT_FALSE(rewritten.contains(damaged.mid(last->at, last->length)));
    EXPECT_TRUE(rewritten.contains("Gamma"));
    app->send("back");
    EXPECT_EQ(answerOnce([&] { return app->reply("dialog", "dialog"); }, "none"), "none");
    // "Gamma", written after the damage, and "Alpha" before it are whole; "Beta" lost only
    // its last change.
    const QString shown = cards(*app);
    EXPECT_TRUE(shown.startsWith("Gamma | on the shelf @none || ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" || Alpha | on the shelf @none")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Beta | on the shelf")) << shown.toStdString();
    if (theme == "light") {
      grabBoth(*app, "notes_after_damage");
    } else {
      app->send("theme light");
      app->waitFor("theme light");
    }
    EXPECT_EQ(app->quit(), 0);
    ASSERT_TRUE(writeFileBytes(boxFile(), damaged));
  }
}

// Four notes, the second with a picture (stored as one number per byte, at every keystroke),
// the box file damaged in the middle of that picture between two runs: the three others are
// all there, whole, and the dialog counts one note.
TEST_F(NoteE2e, APictureDamagedBetweenTwoRunsCostsOnlyItsNote) {
  const QSize side(300, 300);
  const QString png = home_.path() + "/display.png";
  ASSERT_TRUE(picture_files::noise(png, side));
  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
  ASSERT_TRUE(writeNote(*app, "Alpha", "on the shelf"));
  EXPECT_EQ(app->reply("filepick " + png, "pick ready"), "");
  ASSERT_TRUE(create(*app, "addImageNote", "image")) << app->err().toStdString();
  app->send("type noteTitle Display");
  app->send("notetype noteContent The new stand");
  leave(*app);
  for (const char* title : {"Gamma", "Delta"}) {
    ASSERT_TRUE(writeNote(*app, title, "on the shelf")) << title;
  }
  const QString before = cardsWhen(*app, [](const QString& shown) {
    return shown.startsWith("Delta | on the shelf @none || Gamma");
  });
  EXPECT_EQ(before.count(" || "), 3) << before.toStdString();
  EXPECT_EQ(app->quit(), 0);

  // 64 bytes changed in the middle of the picture note's last frame, with the frames of the two
  // later notes after it. A frame's key follows its length: a text key, tag 1, its length, the
  // note's id.
  QByteArray damaged = fileBytes(boxFile());
  qsizetype last = -1;
  quint32 lastLength = 0;
  for (qsizetype at = 0; at + 6 <= damaged.size();) {
    const auto* p = reinterpret_cast<const uchar*>(damaged.constData() + at);
    const quint32 length = p[0] | p[1] << 8 | p[2] << 16 | static_cast<quint32>(p[3]) << 24;
    ASSERT_GE(length, 8u);
    if (length > static_cast<quint32>(side.width() * side.height())) {
      last = at;  // only the picture note's frames are this large
      lastLength = length;
    }
    at += length;
  }
  ASSERT_GE(last, 0);
  ASSERT_LT(last + lastLength, damaged.size()) << "the later notes' frames follow";
  for (qsizetype i = last + lastLength / 2 - 32; i < last + lastLength / 2 + 32; ++i) {
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  }
  ASSERT_TRUE(writeFileBytes(boxFile(), damaged));

  app = startApp();
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  ASSERT_TRUE(openNotes(*app)) << app->err().toStdString();
  ASSERT_TRUE(
      app->dialogShows("1 saved note could not be read. A copy of the damaged file was "
                       "kept as notebox.vesko.damaged."))
      << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  runFor(700);  // for the picture only: the dialog's header has drawn itself in
  grabBoth(*app, "notes_picture_damaged");
  app->send("back");
  EXPECT_EQ(answerOnce([&] { return app->reply("dialog", "dialog"); }, "none"), "none");
  // The three others whole; the picture note as its keystroke before, or gone.
  const QString shown = cards(*app);
  EXPECT_TRUE(shown.startsWith("Delta | on the shelf @none || Gamma | on the shelf @none || "))
      << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(" || Alpha | on the shelf @none")) << shown.toStdString();
  EXPECT_LE(shown.count(" || "), 3) << shown.toStdString();
  EXPECT_EQ(fileBytes(boxFile() + ".damaged"), damaged);
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
