// bench_notes: the personal notes with a record store in a temporary folder.
//   - a keystroke in the content of a note with a 2 MB picture while its save
//     window is open (no save): goal one frame (16 ms);
//   - a ten-second burst at ten keystrokes a second on a test clock: the box
//     file may grow by at most (10 s / 0.5 s + 2) note frames; printed in
//     bytes per keystroke beside one save per keystroke in the same run;
//   - one save of that note against writing the same bytes to a plain file:
//     goal three times the plain write;
//   - the notes grid of 500 notes, in two columns, reflowing on a resize of
//     its window with the layout and paint: goal one frame.
// Exits 1 when a goal is missed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "control/my_service.h"
#include "control/notes_and_task/note_controller.h"
#include "control/notes_and_task/note_form_controller.h"
#include "model/theme/apptheme.h"
#include "services/preferences.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/note_task/notes_screen.h"
#include "widgets/staggered_layout.h"

namespace {

constexpr int kPictureBytes = 2 * 1024 * 1024;
constexpr int kBurstKeys = 100;  // ten seconds at ten a second
constexpr int kKeyGapMs = 100;
constexpr int kGridNotes = 500;
// Saves of the whole note, one a keystroke: each writes about 16 MB.
constexpr int kEverySaves = 8;

double elapsedMs(const QElapsedTimer& clock) {
  return clock.nsecsElapsed() / 1e6;
}

// Time that moves only when the benchmark moves it.
struct BenchClock {
  struct Due {
    qint64 at;
    std::function<void()> fn;
  };
  qint64 now = 0;
  std::vector<Due> due;
  Scheduler scheduler() {
    return [this](int ms, std::function<void()> fn) { due.push_back({now + ms, std::move(fn)}); };
  }
  void advance(int ms) {
    now += ms;
    for (std::size_t i = 0; i < due.size();) {
      if (due[i].at <= now) {
        auto fn = std::move(due[i].fn);
        due.erase(due.begin() + static_cast<std::ptrdiff_t>(i));
        fn();
        i = 0;
      } else {
        ++i;
      }
    }
  }
};

qint64 fileBytes(const std::shared_ptr<NoteBox>& box) {
  return QFileInfo(QString::fromStdString(box->path())).size();
}

std::shared_ptr<Note> pictureNote() {
  QByteArray picture(kPictureBytes, Qt::Uninitialized);
  QRandomGenerator generator(7);
  for (char& byte : picture) {
    byte = static_cast<char>(generator.bounded(256));
  }
  auto note = NoteController::newNote("image", picture);
  note->title = "Shelf";
  return note;
}

// An editor controller on the note, registered as its screen would register it.
std::shared_ptr<NoteFormController> openEditor(std::shared_ptr<Note> note, BenchClock& clock) {
  Services::instance().remove<NoteFormController>();
  auto editor = Services::instance().put(std::make_shared<NoteFormController>(std::move(note)));
  editor->scheduler = clock.scheduler();
  return editor;
}

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  auto service = benchService(home.path());
  Services::instance().put(service);
  vesko::Vesko().init(QDir(home.path()).filePath("store").toStdString());
  vesko::Vesko().registerAdapter(std::make_shared<NotesModelAdapter>(1));
  vesko::Vesko().registerAdapter(std::make_shared<NoteAdapter>(4));
  vesko::Vesko().registerAdapter(std::make_shared<ChecklistItemAdapter>(5));
  std::shared_ptr<NoteBox> box = NoteController::openNoteBox();
  int status = 0;

  // The notes of the grid: short ones of a few sizes, their lists of entries too.
  for (int i = 0; i < kGridNotes; ++i) {
    auto note = NoteController::newNote(i % 5 == 0 ? "list" : "note");
    note->title = QStringLiteral("Note %1").arg(i).toStdString();
    note->content = QString("Ask about the samples and the stock. ").repeated(i % 7).toStdString();
    if (i % 5 == 0) {
      note->checklist = vesko::List{vesko::Map{{"text", "Gloves"}, {"isChecked", false}},
                                    vesko::Map{{"text", "Masks"}, {"isChecked", true}}};
    }
    note->date = vesko::DateTime(1'770'000'000'000 + i * 60'000LL);
    box->put(vesko::Key(*note->noteId), note);
  }
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new NotesScreen(&window);
  layout->addWidget(grid);
  window.resize(1000, 720);

  // One save per keystroke: what the box file grows by on a note with a picture.
  BenchClock clock;
  auto note = pictureNote();
  auto editor = openEditor(note, clock);
  // Hidden, as the grid is under the editor.
  const qint64 beforeFirst = fileBytes(box);
  editor->contentController.setText("a");  // the first save of the note
  clock.advance(1000);
  const qint64 frameBytes = fileBytes(box) - beforeFirst;
  QElapsedTimer timer;
  // Each save beside an append of the same bytes to a plain file that keeps
  // growing as the box file does, so both meet the same page cache.
  const QByteArray same(static_cast<qsizetype>(frameBytes), 'x');
  QFile plainFile(home.path() + "/plain.bin");
  if (!plainFile.open(QIODevice::WriteOnly | QIODevice::Append)) {
    std::printf("the plain file cannot be written\n");
    return 1;
  }
  std::vector<double> saves;
  std::vector<double> plain;
  for (int i = 0; i < kEverySaves; ++i) {
    editor->contentController.setText(editor->contentController.text() + "s");
    timer.start();
    editor->onChange(NoteFormController::Timing::now);
    saves.push_back(elapsedMs(timer));
    timer.start();
    if (plainFile.write(same) != same.size() || !plainFile.flush()) {
      std::printf("the plain file cannot be written\n");
      return 1;
    }
    plain.push_back(elapsedMs(timer));
  }
  plainFile.close();
  QFile::remove(plainFile.fileName());
  clock.advance(1000);
  const qint64 everyKeyStart = fileBytes(box);
  for (int i = 0; i < kEverySaves; ++i) {
    editor->contentController.setText(editor->contentController.text() + "e");
    editor->onChange(NoteFormController::Timing::now);
  }
  const double everyKeyBytes = double(fileBytes(box) - everyKeyStart) / kEverySaves;

  // The same burst as typed: coalesced into the save window.
  clock.advance(1000);
  const qint64 burstStart = fileBytes(box);
  std::vector<double> keystrokes;
  for (int i = 0; i < kBurstKeys; ++i) {
    const QString text = editor->contentController.text() + "k";
    const bool opensWindow = !editor->hasPendingSave();
    timer.start();
    editor->contentController.setText(text);  // the field's change
    const double ms = elapsedMs(timer);
    if (!opensWindow) {
      keystrokes.push_back(ms);  // inside an open window: nothing is written
    }
    clock.advance(kKeyGapMs);
  }
  clock.advance(1000);
  editor->flushPending();
  const qint64 burstGrowth = fileBytes(box) - burstStart;
  const qint64 allowed = (10'000 / NoteFormController::kSaveWindowMs + 2) * frameBytes;
  std::printf("a note frame: %lld bytes\n", static_cast<long long>(frameBytes));
  std::printf(
      "typing 10 s at 10 keys/s: %.0f bytes per keystroke coalesced, %.0f bytes per "
      "keystroke with one save each\n",
      double(burstGrowth) / kBurstKeys, everyKeyBytes);
  std::printf("burst growth %lld bytes (goal <= %lld): %s\n", static_cast<long long>(burstGrowth),
              static_cast<long long>(allowed), burstGrowth <= allowed ? "PASS" : "FAIL");
  status |= burstGrowth <= allowed ? 0 : 1;
  status |= reportAgainstGoal("a keystroke without a save", keystrokes, kFrameMs);

  std::sort(plain.begin(), plain.end());
  const double plainMs = plain[plain.size() / 2];
  std::printf("appending the same bytes to a plain file (median of %zu): %.2f ms\n", plain.size(),
              plainMs);
  status |= reportAgainstGoal("one save of the note", saves, 3 * plainMs);
  Services::instance().remove<NoteFormController>();

  // The grid reflowing on a resize.
  window.show();
  QApplication::processEvents();
  grid->refresh();
  QApplication::processEvents();
  window.repaint();
  std::vector<double> reflows;
  for (int round = 0; round < 40; ++round) {
    const QSize size = window.size() == QSize(1000, 720) ? QSize(760, 700) : QSize(1000, 720);
    timer.start();
    window.resize(size);
    while (grid->size() != size) {
      QApplication::processEvents();
    }
    QApplication::processEvents();
    window.repaint();
    reflows.push_back(elapsedMs(timer));
  }
  std::printf("%zu cards in %d columns\n", grid->shownCards().size(), grid->columnCount());
  status |= reportAgainstGoal("the grid of 500 notes reflowing on a resize", reflows, kFrameMs);
  Services::instance().reset();
  return status;
}
