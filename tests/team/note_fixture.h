#pragma once

// The personal notes on the application's own routes: the shared screen
// fixture with the note adapters registered, the box "noteBox", the notes
// grid opened on the root navigator, the editor it opens and a test clock
// for the editor's save window.
#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "control/notes_and_task/note_controller.h"
#include "control/notes_and_task/note_form_controller.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/row_menu.h"
#include "model/note_task/task_record.h"
#include "screen_fixture.h"
#include "state/file_picker.h"
#include "vesko/binary_reader.h"
#include "vesko/errors.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/note_task/note_card.h"
#include "view/note_task/note_detail_screen.h"
#include "view/note_task/notes_screen.h"
#include "view/note_task/task_and_notes_view.h"
#include "widgets/unfolding_button.h"

// Time that moves only when the test moves it.
class NoteTestClock {
 public:
  Scheduler scheduler() {
    return [this](int ms, std::function<void()> fn) { due_.push_back({now_ + ms, std::move(fn)}); };
  }
  // Moves on by `ms`, running what falls due, in order.
  void advance(int ms) {
    now_ += ms;
    for (bool ran = true; ran;) {
      ran = false;
      for (std::size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].at <= now_) {
          auto fn = std::move(due_[i].fn);
          due_.erase(due_.begin() + static_cast<std::ptrdiff_t>(i));
          fn();
          ran = true;
          break;
        }
      }
    }
  }

 private:
  struct Due {
    qint64 at;
    std::function<void()> fn;
  };
  qint64 now_ = 0;
  std::vector<Due> due_;
};

// The note adapters in the application's store, once per process.
inline void registerNoteAdapters() {
  for (auto adapter : std::initializer_list<std::shared_ptr<vesko::TypeAdapterBase>>{
           std::make_shared<NotesModelAdapter>(1), std::make_shared<NoteAdapter>(4),
           std::make_shared<ChecklistItemAdapter>(5)}) {
    try {
      vesko::Vesko().registerAnyAdapter(adapter);
    } catch (const vesko::VeskoError&) {
      // registered by an earlier test of this process
    }
  }
}

class NoteFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    registerNoteAdapters();
    FilePicker::clearAnswers();
  }
  void TearDown() override {
    FilePicker::clearAnswers();
    ScreenFixture::TearDown();
  }
  // The tasks tab of the same screen opens "task".
  std::vector<const char*> openedBoxes() const override {
    return {NoteController::kBoxName, task_record::kBoxName};
  }

  static std::shared_ptr<NoteBox> noteBox() { return NoteController::openNoteBox(); }
  // The box file's size: every write appends to it.
  static qint64 boxBytes() { return QFileInfo(QString::fromStdString(noteBox()->path())).size(); }
  // Stores a note made as the grid makes it, `minutes` after a fixed moment.
  static std::shared_ptr<Note> storeNote(const std::string& type,
                                         const std::string& title,
                                         const std::string& content = "",
                                         int minutes = 0) {
    auto note = NoteController::newNote(type);
    note->title = title;
    note->content = content;
    note->date = vesko::DateTime(1'770'000'000'000 + minutes * 60'000LL);
    noteBox()->put(vesko::Key(*note->noteId), note);
    return note;
  }
  // A small PNG in the home folder.
  QString picturePath(int side = 32) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0x3F, 0x7F, 0xBF));
    const QString path = home_.path() + QStringLiteral("/picture%1.png").arg(side);
    image.save(path);
    return path;
  }

  NotesScreen* openGrid() {
    NotesScreen* grid = open<NotesScreen>("/NotesScreen");
    runFor(50);
    return grid;
  }
  // A tap on a tab of the tasks-and-notes screen.
  static void tapTab(TaskAndNotesView* screen, int index) {
    QTest::mouseClick(screen->tabBar(), Qt::LeftButton, {},
                      screen->tabBar()->tabRect(index).center());
    runFor(50);
  }
  // The notes grid on top of that screen's tabs once it has come in, or null.
  static NotesScreen* notesTab(TaskAndNotesView* screen) {
    NotesScreen* grid = nullptr;
    runUntil([&] { return (grid = qobject_cast<NotesScreen*>(screen->pages()->topPage())); });
    return grid;
  }
  // The editor on top once it has come in, on the test clock.
  NoteDetailScreen* editor() {
    NoteDetailScreen* screen = nullptr;
    runUntil([&] { return (screen = qobject_cast<NoteDetailScreen*>(navigator_->topPage())); });
    if (screen) {
      screen->controller()->scheduler = clock_.scheduler();
      runUntil([screen] { return screen->titleField()->height() > 0; });
    }
    return screen;
  }
  // "+" unfolded, then one of its actions ("addPlainNote", "addListNote", "addImageNote").
  NoteDetailScreen* create(NotesScreen* grid, const char* action) {
    grid->addButton()->mainButton()->click();
    grid->findChild<QToolButton*>(action)->click();
    return editor();
  }
  // Leaves the editor by its back arrow.
  void leave() {
    navigator_->back();
    runUntil([&] { return !qobject_cast<NoteDetailScreen*>(navigator_->topPage()); });
  }
  // Key presses, one a character; Arabic letters too, which QTest cannot type.
  static void typeInto(QWidget* editor, const QString& text) {
    editor->setFocus();
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(editor, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(editor, &release);
    }
  }
  static QLineEdit* titleEdit(NoteDetailScreen* screen) { return screen->titleField()->lineEdit(); }
  static QPlainTextEdit* contentEdit(NoteDetailScreen* screen) {
    return qobject_cast<QPlainTextEdit*>(screen->contentField()->editor());
  }
  // The notes written to the box file, frame by frame in file order (null
  // for a deletion): what a restart would read, not the shared objects.
  static std::vector<std::shared_ptr<Note>> framesOnDisk() {
    QFile file(QString::fromStdString(noteBox()->path()));
    std::vector<std::shared_ptr<Note>> frames;
    if (!file.open(QIODevice::ReadOnly)) {
      return frames;
    }
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
      const std::uint32_t length = data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                   static_cast<std::uint32_t>(data[at + 3]) << 24;
      qsizetype value = at + 4;
      value += data[value] == 1 ? 2 + data[value + 1] : 5;  // a text key, else an integer one
      const qsizetype end = at + static_cast<qsizetype>(length) - 4;
      if (value >= end) {
        frames.push_back(nullptr);
      } else {
        vesko::BinaryReaderImpl reader(data + value, static_cast<std::size_t>(end - value),
                                       vesko::Vesko());
        frames.push_back(reader.read().asRecord<Note>());
      }
      at += length;
    }
    return frames;
  }
  // The last note written to the file, or null.
  static std::shared_ptr<Note> lastOnDisk() {
    const auto frames = framesOnDisk();
    return frames.empty() ? nullptr : frames.back();
  }
  // The stored note of that id, or null.
  static std::shared_ptr<Note> stored(const std::shared_ptr<Note>& note) {
    return noteBox()->get(vesko::Key(*note->noteId));
  }
  // What the grid's cards show, one "a | b" text per card.
  static QStringList cardTexts(NotesScreen* grid) {
    QStringList texts;
    for (NoteCard* card : grid->shownCards()) {
      texts << card->shownTexts().join(" | ");
    }
    return texts;
  }

  NoteTestClock clock_;
};
