// bench_note_pictures: a note of an 8000 x 6000 camera JPEG and one of a
// 12000 x 12000 PNG (576 MB apiece at 32 bits a pixel), each stored in the
// box, then shown on its card in the notes grid and in the note editor.
// For each: whether both show the picture, how far the peak resident memory
// rises from before the grid opens until both show it (goal under 64 MiB),
// and the longest stretch of the UI thread meanwhile (goal under 50 ms).
// Each note runs in a process of its own, so that one's freed memory does not
// hide the other's rise. Exits 1 when a goal is missed.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../peak_memory.h"
#include "control/notes_and_task/note_controller.h"
#include "control/notes_and_task/note_form_controller.h"
#include "huge_picture.h"
#include "model/theme/apptheme.h"
#include "picture_files.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/note_task/note_card.h"
#include "view/note_task/note_detail_screen.h"
#include "view/note_task/notes_screen.h"

namespace {

constexpr double kGoalMb = 64.0;
constexpr double kGoalMs = 50.0;
constexpr int kWaitMs = 120000;

// Runs the event loop until `done` holds or `ms` have passed.
template <typename Done>
bool runUntil(Done done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) {
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a case: each case in a fresh process of this program.
  if (argc < 3 || std::strcmp(argv[1], "--case") != 0) {
    QCoreApplication runner(argc, argv);
    bool passed = true;
    for (const char* which : {"0", "1"}) {
      QProcess one;
      one.setProcessChannelMode(QProcess::ForwardedChannels);
      one.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), which});
      passed &= one.waitForFinished(-1) && one.exitStatus() == QProcess::NormalExit &&
                one.exitCode() == 0;
    }
    return passed ? 0 : 1;
  }
  const int only = std::atoi(argv[2]);
  drawOffscreenByDefault();
  StepTimedApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  Services::instance().put(benchService(home.path()));
  vesko::Vesko().init(QDir(home.path()).filePath("store").toStdString());
  vesko::Vesko().registerAdapter(std::make_shared<NotesModelAdapter>(1));
  vesko::Vesko().registerAdapter(std::make_shared<NoteAdapter>(4));
  vesko::Vesko().registerAdapter(std::make_shared<ChecklistItemAdapter>(5));
  std::shared_ptr<NoteBox> box = NoteController::openNoteBox();

  const QString jpegPath = home.filePath("camera.jpg");
  QByteArray jpeg;
  if (only == 0 && picture_files::colourJpeg(jpegPath, {8000, 6000})) {
    QFile file(jpegPath);
    if (file.open(QIODevice::ReadOnly)) {
      jpeg = file.readAll();
    }
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"a note of an 8000 x 6000 camera JPEG", jpeg},
      {"a note of a 12000 x 12000 PNG", only == 1 ? hugePalettePng(12000) : QByteArray()},
  };
  bool pass = true;
  for (int index = 0; index < 2; ++index) {
    if (index != only) {
      continue;
    }
    const auto& c = cases[index];
    std::printf("bench_note_pictures: %s, %lld bytes\n", c.name,
                static_cast<long long>(c.bytes.size()));
    auto note = NoteController::newNote("image", c.bytes);
    note->title = c.name;
    box->put(vesko::Key(*note->noteId), note);

    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(1000, 720);
    window->show();
    QApplication::processEvents();

    const bool peakKnown = resetPeak();
    const qint64 before = statusKb("VmRSS:");
    application.startWatch();
    auto* grid = new NotesScreen(window.get());
    layout->addWidget(grid);
    const bool onCard = runUntil(
        [&] {
          for (NoteCard* card : grid->shownCards()) {
            if (card->note() == note && !card->picture().isNull()) {
              return true;
            }
          }
          return false;
        },
        kWaitMs);
    auto* editor = new NoteDetailScreen(note, window.get());
    layout->addWidget(editor);
    grid->hide();
    const bool inEditor = runUntil([&] { return !editor->picture()->pixmap().isNull(); }, kWaitMs);
    application.stopWatch();
    const qint64 peak = statusKb("VmHWM:");
    const bool measured = peakKnown && before >= 0 && peak >= 0;
    const double riseMb = measured ? (peak - before) / 1024.0 : 0;
    const bool shown = onCard && inEditor;
    std::printf("bench_note_pictures: card %s, editor %s; longest stretch in %s\n",
                onCard ? "shown" : "NOT SHOWN", inEditor ? "shown" : "NOT SHOWN",
                application.longestWhat().toStdString().c_str());
    pass &= bench::printGoal(std::string(c.name) + ", shown on its card and in the editor",
                             shown ? "shown" : "not shown", "shown", shown);
    pass &= bench::printGoal(
        std::string(c.name) + ", rise of the peak memory",
        measured ? bench::format("%.1f MiB", riseMb) : std::string("unknown (no fresh peak)"),
        bench::format("< %.0f MiB", kGoalMb), !measured || riseMb < kGoalMb);
    pass &= bench::printTimeGoal(std::string(c.name) + ", longest UI-thread stretch",
                                 application.longestMs(), kGoalMs);
    window.reset();
    Services::instance().remove<NoteFormController>();
    Services::instance().remove<NoteController>();
    box->delete_(vesko::Key(*note->noteId));
    QApplication::processEvents();
  }
  Services::instance().reset();
  return pass ? 0 : 1;
}
